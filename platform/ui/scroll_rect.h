#pragma once
// A scroll view: dragging moves `content` inside `viewport`; after a release it glides on and
// slows down (inertia), and beyond the content's ends it springs back (Elastic) or stops there
// (Clamped). A press that does not become a drag still reaches the buttons inside.
#include "platform/event.h"
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 1;      // pixels per drag pixel
    Vec2 velocity{0, 0};              // canvas units per second
    Event<Vec2> onValueChanged;       // the normalized position

    // 0 shows the start of the content (left, bottom), 1 its end (right, top).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Inspect(Inspector& ins) const override;

private:
    RectTransform* View() const;
    // Content and view rectangles in the view's space.
    void Bounds(Rect& view, Rect& contentBounds) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    Vec2 LocalCursor(const PointerEventData& e) const;
    void CheckChanged();

    bool dragging_ = false;
    Vec2 pointerStart_{}, contentStart_{}, prevPosition_{};
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace wx
