/*
 * Moves a content rectangle inside a view rectangle, by drag, by glide or spring, or from a
 * normalized position. Limits come from CalculateOffset, which measures both rectangles in the
 * view's space through Bounds, and moves end in SetContentAnchoredPosition, which holds back
 * locked axes. Drag events only place the content; LateUpdate turns the movement between frames
 * into a velocity and spends it once the drag has ended. OnBeginDrag has to come first, since
 * OnDrag works from the start points it stores.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/frame_demand.h"
#include "platform/inspector.h"
#include "platform/time.h"
#include "platform/ui/rect_transform.h"

namespace wx {

namespace {

// Turns a pull past the edge into a smaller one of the same sign that approaches viewSize but does
// not reach it. With over = 100 and viewSize = 500 the result is about 49.5. A view without size
// gives 0, which also avoids the division by zero.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize *
           (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target`, as the usual SmoothDamp.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A rational approximation of e^-x that stays between 0 and 1 for any positive step, so a long
    // frame cannot make the spring blow up.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step has passed the target from either side; the value then lands exactly on
    // it with no speed left, so the spring does not swing back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

// Maps the content's four corners into the view's space and takes the box around them, so scaled
// or rotated content is measured as it appears. Without content or view, both rectangles are equal
// and no correction follows.
void ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    view = v ? v->rect() : Rect{};
    if (!c || !v) {
        cb = view;
        return;
    }
    Affine toView = v->transform().worldToLocal() * c->transform().localToWorld();
    Rect r = c->rect();
    Vec2 p[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.xMax(), r.y}),
                 toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.x, r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    cb = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as the view's size, grown about its pivot, so it
    // rests where its pivot puts it.
    if (cb.width < view.width) {
        // For a view 500 wide and content 300 wide with pivot 0.5, grow is 200: the left edge
        // moves 100 to the left and the width becomes 500.
        float grow = view.width - cb.width;
        cb.x -= grow * c->pivot.x;
        cb.width = view.width;
    }
    if (cb.height < view.height) {
        float grow = view.height - cb.height;
        cb.y -= grow * c->pivot.y;
        cb.height = view.height;
    }
}

// Returns the correction needed after moving the content by `delta`, or zero while it still covers
// the view. For a view of 0 to 500 and content of 0 to 800, a delta of 30 opens a gap of 30 at the
// left, so offset.x is -30. The 0.001 margin ignores rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, cb;
    Bounds(view, cb);
    if (horizontal) {
        float minX = cb.x + delta.x, maxX = cb.xMax() + delta.x;
        float maxOffset = view.xMax() - maxX, minOffset = view.x - minX;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minY = cb.y + delta.y, maxY = cb.yMax() + delta.y;
        float maxOffset = view.yMax() - maxY, minOffset = view.y - minY;
        // The order of the two tests does not matter: Bounds makes the content at least as large
        // as the view, so it cannot leave a gap at both ends.
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // A locked axis keeps its present value, so callers may pass a full position without checking
    // the flags.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    Vec2 d = p - c->anchoredPosition;
    if (d.x == 0 && d.y == 0) return;
    c->anchoredPosition = p;
    // The transform moves too, so the change shows before the next layout (which takes it over).
    c->transform().localPosition += d;
}

Vec2 ScrollRect::LocalCursor(const PointerEventData& e) const {
    RectTransform* v = View();
    return v ? v->transform().worldToLocal().Apply(e.position) : e.position;
}

void ScrollRect::OnEnable() {
    // Starts the frame-to-frame comparison from the present position, not from one held before the
    // component was enabled.
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    // An end-of-drag event may not follow once the component is off, so the drag and the glide are
    // dropped here.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // Only the primary button scrolls, as in any list.
    if (!content || e.button != PointerEventData::InputButton::Left) return;
    pointerStart_ = LocalCursor(e);
    contentStart_ = content->anchoredPosition;
    velocity = {};
    dragging_ = true;
}

// Works from the start of the drag instead of adding up events, so the content finds the finger
// again after being held at an edge. CalculateOffset expects a move from the present position,
// hence the subtraction.
void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content || e.button != PointerEventData::InputButton::Left) return;
    Vec2 delta = (LocalCursor(e) - pointerStart_) * scrollSensitivity;
    Vec2 pos = contentStart_ + delta;
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition);
    pos += offset;
    // `pos` now sits exactly at the limit, and Elastic gives part of the pull back. Pulled 100
    // past the left edge of a 500 wide view, offset.x is -100 and the content ends about 49.5 past
    // the edge.
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        Bounds(view, cb);
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, because LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // A zero delta asks how far the content is out of its limits right now.
    Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vec2 pos = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? pos.x : pos.y;
            float off = axis == 0 ? offset.x : offset.y;
            // The spring starts with the glide's own speed, so a fling that runs past the edge
            // turns round without a jerk. Speeds below 1 are cut to zero so that the movement
            // ends.
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = v;
                p = SmoothDamp(p, p + off, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // Cuts the glide at the edge, measured from the present position because the content has
        // not moved yet.
        if (movementType == MovementType::Clamped)
            pos += CalculateOffset(pos - c->anchoredPosition);
        SetContentAnchoredPosition(pos);
        // A fling glides and a pulled edge springs back as the finger left them: smoothly
        // (the last fraction of a pixel of a spring is not worth frames).
        if (velocity.x != 0 || velocity.y != 0 || std::fabs(offset.x) + std::fabs(offset.y) > 0.5f)
            FrameDemand::Play();
    }
    // Blends towards the latest speed, with a weight of 0.16 for a frame of 0.016 s. One uneven
    // frame hardly shows, and holding still before the release lets the speed die away.
    if (dragging_ && inertia && dt > 0) {
        Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
        velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    // Has to follow the velocity step above, which needs the previous frame's position.
    prevPosition_ = c->anchoredPosition;
    CheckChanged();
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect view, cb;
    Bounds(view, cb);
    auto axis = [](float viewMin, float viewSize, float cMin, float cSize) {
        // Content that fits has no scroll range to divide by, so the answer is 0 or 1 only.
        // Otherwise, a view starting at 0 and 500 wide over content starting at -150 and 800 wide
        // gives 150 / 300 = 0.5.
        if (cSize <= viewSize + 0.001f) return viewMin > cMin + 0.001f ? 1.0f : 0.0f;
        return (viewMin - cMin) / (cSize - viewSize);
    };
    return {axis(view.x, view.width, cb.x, cb.width), axis(view.y, view.height, cb.y, cb.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view, cb;
    Bounds(view, cb);
    Vec2 pos = c->anchoredPosition;
    // Moving the content by d moves its bounds by d.
    pos.x += (view.x - (cb.width - view.width) * p.x) - cb.x;
    // The inverse of normalizedPosition: for 0.5 with a view of 500 at 0 and content of 800, the
    // content's start goes to -150. Values outside 0 to 1 are not clamped.
    pos.y += (view.y - (cb.height - view.height) * p.y) - cb.y;
    SetContentAnchoredPosition(pos);
    velocity = {};
    // Keeps this jump from being read as drag speed in the next LateUpdate.
    prevPosition_ = c->anchoredPosition;
    CheckChanged();
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    // Passes the other axis its present value; the velocity is still cleared on both axes.
    SetNormalizedPosition({v, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({normalizedPosition().x, v});
}

// Fires the event when the position has changed noticeably. The initial -1 marks that nothing is
// stored yet, so the first reading is kept without an event. The new value is stored before
// Invoke, so a listener that moves the content is compared with the latest position.
void ScrollRect::CheckChanged() {
    Vec2 n = normalizedPosition();
    if (std::fabs(n.x - lastNormalized_.x) > 1e-5f || std::fabs(n.y - lastNormalized_.y) > 1e-5f) {
        bool first = lastNormalized_.x < -0.5f;
        lastNormalized_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

void ScrollRect::Inspect(Inspector& ins) const {
    Vec2 n = normalizedPosition();
    ins.Field("horizontalNormalizedPosition", n.x);
    ins.Field("verticalNormalizedPosition", n.y);
    ins.Field("dragging", dragging_);
}

}  // namespace wx
