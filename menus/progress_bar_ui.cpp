/*
 * Builds the same kind of bar from UI images and shows an amount through the fill amount of one of
 * them. Create nests the fill under a masked track, lays the gloss over both and adds the
 * component last. The base class drives Show with clamped, animated amounts and reads the current
 * one back through amount.
 */
#include "menus/progress_bar_ui.h"

#include "menus/progress_bar_art.h"
#include "platform/inspector.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"

// Takes the animated path, so an active bar whose image starts above 0 glides down to empty
// instead of jumping.
void ProgressBarUI::Start() {
    SetAmount(0);
}

float ProgressBarUI::amount() const {
    wx::Image* img = contentMask.get();
    return img ? img->fillAmount : 0.0f;
}

bool ProgressBarUI::Show(float f) {
    wx::Image* img = contentMask.get();
    if (!img) return false;
    img->fillAmount = f;
    return true;
}

ProgressBarUI* ProgressBarUI::Create(const char* name, wx::GameObject* parent, wx::Vec2 anchor,
                                     wx::Vec2 anchoredPosition, wx::Vec2 size, wx::Color fill) {
    wx::BuildScope scope;
    // Canvas units serve directly as picture pixels here, with no scale between them.
    float border = size.y * 0.16f;
    wx::Vec2 inner{size.x - 2 * border, size.y - 2 * border};

    wx::GameObject* root = wx::GameObject::Create(name, parent);
    root->AddComponent<wx::RectTransform>()->Set(anchor, anchoredPosition, size);
    auto* frame = root->AddComponent<wx::Image>();
    frame->sprite = ProgressBarArt::Frame(size.x, size.y, border);
    // The bar is display only: none of its images takes pointer hits, so it does not block
    // controls behind it.
    frame->raycastTarget = false;

    wx::GameObject* track = wx::GameObject::Create("Track", root);
    // Inset by the border on all four sides, the track comes out exactly `inner` in size, matching
    // its picture.
    track->AddComponent<wx::RectTransform>()->Stretch({0, 0}, {1, 1}, border, border, border,
                                                      border);
    auto* shape = track->AddComponent<wx::Image>();
    shape->sprite = ProgressBarArt::Fill(inner.x, inner.y);
    shape->raycastTarget = false;
    // The rounded shape still clips its children but is not drawn itself, so the frame's cream
    // track shows where the fill has not reached.
    track->AddComponent<wx::Mask>()->showMaskGraphic = false;

    wx::GameObject* fillGo = wx::GameObject::Create("Fill", track);
    fillGo->AddComponent<wx::RectTransform>()->Stretch();
    auto* content = fillGo->AddComponent<wx::Image>();
    content->sprite = ProgressBarArt::Block(inner.x, inner.y);
    content->color = fill;
    // fillAmount has an effect only on a Filled image; the rectangle keeps its full size and is
    // revealed along x.
    content->type = wx::Image::Type::Filled;
    content->fillMethod = wx::Image::FillMethod::Horizontal;
    content->fillAmount = 0;
    content->raycastTarget = false;

    // A child of the root and not of the track, so the mask does not clip it, and created after
    // the track so that it draws on top.
    wx::GameObject* shineGo = wx::GameObject::Create("Shine", root);
    shineGo->AddComponent<wx::RectTransform>()->Stretch({0, 0}, {1, 1}, border, border, border,
                                                        border);
    auto* shine = shineGo->AddComponent<wx::Image>();
    shine->sprite = ProgressBarArt::Shine(inner.x, inner.y);
    shine->raycastTarget = false;

    auto* bar = root->AddComponent<ProgressBarUI>();
    bar->contentMask = content;
    return bar;
}
