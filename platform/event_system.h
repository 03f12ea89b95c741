#pragma once
// Pointer events for objects: the topmost thing under the pointer (UI first, topmost first,
// then world colliders) receives them; the event goes to the first object on the way up its
// parents that has a handler for it, as a press on a button's label reaches the button.
// Enter and exit go to every object on the way up that the pointer entered or left, pressed
// or not (drop targets, tracing), and a lifted finger leaves whatever it was over.
// Each mouse button has a press of its own; the event says which button it is.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace wx {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };
    InputButton button = InputButton::Left;
    int pointerId = -1;            // the finger's id; -1 for the mouse
    Vec2 position;                 // screen pixels, y-up
    Vec2 pressPosition;            // where the press began
    Vec2 delta;                    // since the previous sample
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object being dragged
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> rawTarget;     // what the hit test found, before the walk up
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    // Higher is nearer the viewer; results of one raycaster are compared by it.
    double depth = 0;
    bool ui = false;  // found by the UI layer rather than among the world's colliders
};

// Finds what lies under a screen point. The UI layer and the world colliders each register one.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // Lower runs first: the UI (0) before the world (100).
    virtual int priority() const = 0;
    virtual void Raycast(Vec2 screen, std::vector<RaycastResult>& out) = 0;
};

class EventSystem {
public:
    static void AddRaycaster(PointerRaycaster* r);
    static void RemoveRaycaster(PointerRaycaster* r);
    // Dispatches this frame's pointer samples.
    static void Process();
    // The topmost object under a screen point (null: nothing).
    static GameObject* RaycastTop(Vec2 screen);
    // Everything under a screen point, topmost first: the UI's graphics, then the world's
    // colliders (so the reverse of the order they are drawn in).
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // Whether the pointer is over something a raycaster of `priority` below `maxPriority` hit.
    static bool IsPointerOverUI();
    static float dragThreshold;  // pixels before a press becomes a drag
    static void Reset();
};

}  // namespace wx
