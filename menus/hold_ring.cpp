#include "menus/hold_ring.h"

#include "platform/inspector.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"

namespace Menu {

void HoldRing::Start() {
    ShowRing(0);
}

void HoldRing::ShowRing(float fill) {
    wx::Image* r = ring.get();
    if (!r) return;
    r->fillAmount = fill;
    if (r->gameObject()->activeSelf() != (fill > 0)) r->gameObject()->SetActive(fill > 0);
}

void HoldRing::OnPointerDown(wx::PointerEventData& /*e*/) {
    if (!wanted || !wanted()) return;
    holding_ = true;
    held_ = 0;
}

void HoldRing::OnPointerUp(wx::PointerEventData& /*e*/) {
    Release();
}

void HoldRing::OnPointerExit(wx::PointerEventData& /*e*/) {
    // A finger that slides off is not holding the button any more.
    Release();
}

void HoldRing::OnDisable() {
    Release();
}

void HoldRing::Release() {
    holding_ = false;
    held_ = 0;
    ShowRing(0);
}

void HoldRing::Update() {
    if (!holding_) return;
    // Real time: the hold is the same length in a paused game.
    held_ += wx::Time::unscaledDeltaTime();
    if (held_ < holdSeconds) {
        ShowRing(held_ / holdSeconds);
        return;
    }
    Release();
    if (onHeld) onHeld();
}

void HoldRing::Inspect(wx::Inspector& ins) const {
    ins.Field("holding", holding_);
    ins.Field("progress", holding_ ? held_ / holdSeconds : 0.0f);
    ins.Field("wanted", wanted && wanted());
}

}  // namespace Menu
