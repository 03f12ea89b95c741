/*
 * Turns pointer events into two flags, pressed and hovered, and derives the tint from them and
 * from whether the button may be used. Events retint at once; the per-frame update also picks up
 * changes made elsewhere, such as a canvas group being switched off.
 */
#include "platform/ui/button.h"

#include "platform/inspector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace wx {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, so a non-interactable group there or on an
    // ancestor disables it.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* group = g->GetComponent<CanvasGroup>())
            if (!group->interactable) return false;
    return true;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    ApplyTint();
}

void Button::Update() {
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed, and pressed over hovered.
    if (!IsInteractable()) {
        g->tintColor = disabledColor;
    } else if (pressed_) {
        g->tintColor = pressedColor;
    } else if (hovered_) {
        g->tintColor = highlightedColor;
    } else {
        g->tintColor = normalColor;
    }
}

namespace {
// Buttons answer the primary button (and fingers) only, as on every desktop.
bool Primary(const PointerEventData& e) {
    return e.button == PointerEventData::InputButton::Left;
}
}  // namespace

void Button::OnPointerDown(PointerEventData& e) {
    if (!Primary(e) || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
    onDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    if (!Primary(e)) return;
    bool was = pressed_;
    // Cleared without asking IsInteractable: a button disabled while held must still let go and
    // raise onUp.
    pressed_ = false;
    ApplyTint();
    if (was) onUp.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!Primary(e) || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Button::Inspect(Inspector& ins) const {
    ins.Field("interactable", interactable);
    ins.Field("pressed", pressed_);
}

}  // namespace wx
