#include "menus/progress_bar.h"

#include <charconv>
#include <string>

#include "menus/progress_bar_art.h"
#include "platform/effects/sprite_mask.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace {

std::string FloatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(f);
}

}  // namespace

void ProgressBar::Start() {
    SetAmountInstant(0);
}

float ProgressBar::amount() const {
    wx::GameObject* mask = contentMask.get();
    return mask ? mask->transform().localScale.x : 0.0f;
}

void ProgressBar::SetAmount(float f) {
    wx::Debug::Log("ProgressBar SetAmount: " + FloatText(f));
    f = wx::mathf::Clamp01(f);
    if (routineRunning) {
        StopAllRoutines();
        routineRunning = false;
    }
    // A hidden bar cannot animate; it still shows the right amount once it is shown.
    if (!gameObject()->activeInHierarchy() || !enabled()) {
        SetAmountInstant(f);
        return;
    }
    target_ = f;
    StartRoutine(Fill(f));
}

void ProgressBar::OnDisable() {
    if (!routineRunning) return;
    routineRunning = false;
    SetAmountInstant(target_);
}

void ProgressBar::SetAmountInstant(float f) {
    if (wx::GameObject* mask = contentMask.get())
        mask->transform().localScale.x = wx::mathf::Clamp01(f);
}

wx::Routine ProgressBar::Fill(float f) {
    wx::GameObject* mask = contentMask.get();
    if (!mask) co_return;
    routineRunning = true;
    wx::Vec2 from = mask->transform().localScale;
    wx::Vec2 to{f, from.y};
    float t = 0;
    while (t < fillTime) {
        if (!contentMask) {
            routineRunning = false;
            co_return;
        }
        mask->transform().localScale = wx::Vec2::Lerp(from, to, t / fillTime);
        t += wx::Time::deltaTime();
        co_await wx::NextFrame{};
    }
    routineRunning = false;
    if (contentMask) mask->transform().localScale = to;
}

void ProgressBar::Inspect(wx::Inspector& ins) const {
    ins.Field("fillTime", fillTime);
    ins.Field("amount", amount());
    ins.Field("routineRunning", routineRunning);
}

ProgressBar* ProgressBar::Create(const char* name, wx::GameObject* parent, wx::Vec2 size,
                                 wx::Color fill, int sortingOrder) {
    wx::SpriteMask::Install();
    wx::BuildScope scope;
    const float ppu = 100;
    wx::GameObject* root = wx::GameObject::Create(name, parent);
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
    maskRoot->transform().localScale = {0, 1};
    return bar;
}
