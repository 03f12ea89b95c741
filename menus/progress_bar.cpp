#include "menus/progress_bar.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "menus/progress_bar_art.h"
#include "platform/effects/sprite_mask.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"

namespace {

// The shortest text that reads back as the same float, as std::to_chars writes it; printf
// rather than to_chars, which not every C++ library has for floats yet.
std::string FloatText(float f) {
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

}  // namespace

void ProgressBar::Start() {
    SetAmountInstant(0);
}

float ProgressBar::amount() const {
    wx::GameObject* mask = contentMask.get();
    return mask ? mask->transform().localScale.x : 0.0f;
}

void ProgressBar::OnSetAmount(float f) {
    wx::Debug::Log("ProgressBar SetAmount: " + FloatText(f));
}

bool ProgressBar::Show(float f) {
    wx::GameObject* mask = contentMask.get();
    // False tells the running fill routine to end instead of animating nothing.
    if (!mask) return false;
    mask->transform().localScale.x = f;
    return true;
}

ProgressBar* ProgressBar::Create(const char* name, wx::GameObject* parent, wx::Vec2 size,
                                 wx::Color fill, int sortingOrder) {
    wx::SpriteMask::Install();
    wx::BuildScope scope;
    const float ppu = 100;
    wx::GameObject* root = wx::GameObject::Create(name, parent);
    // The border is 16% of the height on all four sides: a 4 x 0.5 bar gets 0.08, leaving an inner
    // area of 3.84 x 0.34.
    float border = size.y * 0.16f;
    wx::Vec2 inner{size.x - 2 * border, size.y - 2 * border};

    auto* frame = wx::GameObject::Create("Frame", root)->AddComponent<wx::SpriteRenderer>();
    frame->sprite = ProgressBarArt::Frame(size.x * ppu, size.y * ppu, border * ppu);
    frame->size = size;
    frame->sortingOrder = sortingOrder;

    auto* content = wx::GameObject::Create("Fill", root)->AddComponent<wx::SpriteRenderer>();
    content->sprite = ProgressBarArt::Fill(inner.x * ppu, inner.y * ppu);
    content->size = inner;
    content->color = fill;
    content->sortingOrder = sortingOrder + 1;
    content->maskInteraction = wx::SpriteMaskInteraction::VisibleInsideMask;

    // Pinned at the left end of the track, so scaling it in x uncovers the fill from the left.
    wx::GameObject* maskRoot = wx::GameObject::Create("ContentMask", root);
    // The two offsets cancel at full scale. With an inner width of 3.84 the holder sits at -1.92
    // and the shape 1.92 to its right; at scale 0.5 the shape is centred at -0.96 and spans -1.92
    // to 0, the left half.
    maskRoot->transform().localPosition = {-inner.x / 2, 0};
    wx::GameObject* shape = wx::GameObject::Create("Shape", maskRoot);
    shape->transform().localPosition = {inner.x / 2, 0};
    auto* mask = shape->AddComponent<wx::SpriteMask>();
    mask->sprite = ProgressBarArt::Block(inner.x * ppu, inner.y * ppu);
    mask->size = inner;
    // Only this bar's fill: other bars and masked sprites nearby keep their own masks.
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = sortingOrder;
    mask->frontSortingOrder = sortingOrder + 1;

    auto* shine = wx::GameObject::Create("Shine", root)->AddComponent<wx::SpriteRenderer>();
    shine->sprite = ProgressBarArt::Shine(inner.x * ppu, inner.y * ppu);
    shine->size = inner;
    shine->sortingOrder = sortingOrder + 2;

    auto* bar = root->AddComponent<ProgressBar>();
    bar->contentMask = maskRoot;
    // Empty from the moment it is built, before Start has run.
    maskRoot->transform().localScale = {0, 1};
    return bar;
}
