/*
 * Time since the last named animation began becomes a closed fraction, and that fraction sets how
 * far each drape stands from its closed position. Awake has to record those positions before the
 * first Place, because Place overwrites the same x values.
 */
#include "core/transition_curtain.h"

#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {
// How far the drapes overlap in the middle, so no seam shows when closed.
constexpr float kOverlap = 16;
}  // namespace

void TransitionCurtain::Awake() {
    if (auto* l = left.get()) leftBaseX_ = l->anchoredPosition.x;
    if (auto* r = right.get()) rightBaseX_ = r->anchoredPosition.x;
    Place();
}

void TransitionCurtain::SetAnimation(int track, const std::string& name, bool /*loop*/) {
    if (track != 0 || (name != "in" && name != "out")) {
        wx::Debug::LogWarning("TransitionCurtain: no animation '" + name + "' on track " +
                              std::to_string(track));
        return;
    }
    animation_ = name;
    time_ = 0;
    // Placed at once, so the drapes take the first pose without waiting for Update: open for "in",
    // closed for "out".
    Place();
}

void TransitionCurtain::Update() {
    if (animation_.empty()) return;
    time_ += wx::Time::deltaTime();
    Place();
}

void TransitionCurtain::Place() {
    float k = wx::mathf::SmoothStep(time_ / kDuration);
    if (animation_ == "in") {
        closed_ = k;
    } else if (animation_ == "out") {
        closed_ = 1 - k;
    } else {
        closed_ = 0;
    }
    float halfWidth = static_cast<float>(wx::Screen::kReferenceWidth) / 2;
    // The reference width stands in while there is no canvas or its width is still zero.
    if (auto* canvas = gameObject() ? gameObject()->GetComponentInParent<wx::Canvas>() : nullptr)
        if (canvas->rect().width > 0) halfWidth = canvas->rect().width / 2;
    // With a half width of 640, fully open moves each drape 656 outwards, half closed 328, and
    // closed 0.
    float travel = (halfWidth + kOverlap) * (1 - closed_);
    if (auto* l = left.get()) l->anchoredPosition.x = leftBaseX_ - travel;
    if (auto* r = right.get()) r->anchoredPosition.x = rightBaseX_ + travel;
}

void TransitionCurtain::DrawUI(wx::UIDrawContext&) {
    // The drapes are pictures of their own; this graphic only stands for the whole curtain.
}

void TransitionCurtain::Inspect(wx::Inspector& ins) const {
    ins.Field("animation", animation_);
    ins.Field("closed", closed_);
}
