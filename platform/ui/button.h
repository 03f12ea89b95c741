#pragma once
// A pressable UI element: tints its graphic while hovered or held, and raises onClick when a
// press is released over it.
#include "platform/event.h"
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to the Graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> onClick;
    Event<> onDown;
    Event<> onUp;

    bool pressed() const { return pressed_; }
    bool IsInteractable() const;

    void Awake() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Inspect(Inspector& ins) const override;

private:
    void ApplyTint();
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace wx
