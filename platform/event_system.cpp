/*
 * Turns the frame's pointer samples into handler calls on objects. Process hit tests each sample,
 * refreshes the data of every button and then calls Press, Drag, Release or UpdateHover as the
 * action requires. The handler for a press, drag or click is looked up from the object concerned
 * towards the root. Static state carries presses and the hovered object from one sample to the
 * next, so samples must be handled in order.
 */
#include "platform/event_system.h"

#include <algorithm>
#include <array>

#include "platform/input.h"

namespace wx {

float EventSystem::dragThreshold = 8.0f;

namespace {

constexpr int kButtons = 3;

struct EventState {
    std::vector<PointerRaycaster*> raycasters;
    // One press per mouse button; the primary finger presses as the left one.
    std::array<PointerEventData, kButtons> data;
    std::array<bool, kButtons> pressed{};
    Ref<GameObject> hover;
    bool overUI = false;
};

EventState& E() {
    static EventState s;
    return s;
}

// Finds the nearest object, from go upwards, with an enabled component that implements H. Inactive
// objects are stepped over rather than ending the walk, and a null go gives null.
template <class H>
GameObject* HandlerOnPath(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

// Calls every enabled component of the object that implements H, not just the first. Null is
// accepted, so callers can pass on a lookup that found nothing.
template <class H, class Fn>
void Execute(GameObject* go, Fn fn) {
    if (!go) return;
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

// Depths are compared only within one raycaster: a UI hit of depth 1 still comes before a collider
// of depth 50. With firstOnly the search ends at the first raycaster that hits anything.
void Collect(Vec2 p, std::vector<RaycastResult>& all, bool firstOnly) {
    std::vector<RaycastResult> results;
    for (PointerRaycaster* r : E().raycasters) {
        results.clear();
        r->Raycast(p, results);
        if (results.empty()) continue;
        std::stable_sort(results.begin(), results.end(),
                         [](auto& a, auto& b) { return a.depth > b.depth; });
        for (auto& h : results) h.ui = r->priority() < 100;
        if (firstOnly) {
            all.push_back(results.front());
            return;
        }
        all.insert(all.end(), results.begin(), results.end());
    }
}

GameObject* Hit(Vec2 p, bool* ui) {
    std::vector<RaycastResult> top;
    Collect(p, top, true);
    if (ui) *ui = !top.empty() && top.front().ui;
    return top.empty() ? nullptr : top.front().gameObject;
}

// The objects from `go` up to, not including, `stop`.
std::vector<Ref<GameObject>> Chain(GameObject* go, GameObject* stop) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* g = go; g && g != stop; g = g->parent()) out.push_back(g);
    return out;
}

// Leaves what the pointer is no longer over and enters what it now is, below the nearest
// object both share (moving within a button onto its label neither leaves nor enters it).
void UpdateHover(PointerEventData& d, GameObject* hit) {
    EventState& s = E();
    GameObject* old = s.hover.get();
    d.pointerEnter = hit;
    if (old == hit) return;
    // From a label to an icon in the same button, the button is the common object: only the label
    // is left and only the icon entered. With nothing in common, both chains run to the root.
    GameObject* common = nullptr;
    if (old && hit)
        for (GameObject* g = old; g && !common; g = g->parent())
            if (hit->transform().IsChildOf(&g->transform())) common = g;
    // Stored before the handlers run, so they already find the new state.
    s.hover = hit;
    for (auto& g : Chain(old, common))
        Execute<IPointerExitHandler>(g.get(), [&](auto& h) { h.OnPointerExit(d); });
    auto entered = Chain(hit, common);
    // Outermost first, as the pointer crosses into the parent before the child.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        Execute<IPointerEnterHandler>(it->get(), [&](auto& h) { h.OnPointerEnter(d); });
}

void Press(PointerEventData& d, bool& pressed, const PointerSample& sample, GameObject* hit) {
    d.pressPosition = sample.position;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    GameObject* down = HandlerOnPath<IPointerDownHandler>(hit);
    // Without a down handler the press still belongs to a click handler.
    d.pointerPress = down ? down : HandlerOnPath<IPointerClickHandler>(hit);
    d.pointerDrag = HandlerOnPath<IDragHandler>(hit);
    // Set even when nothing was hit, so the matching Up still goes through Release.
    pressed = true;
    if (down) Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(d); });
}

void Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    // Without a drag target the press stays eligible for a click however far it moves.
    if (!drag) return;
    // With a threshold of 8 and a press at (100, 100), the point (105, 105) is 7.07 away and does
    // nothing, while (106, 106) at 8.49 starts the drag and rules out the click. Once begun, the
    // drag goes on even back near the press point.
    if (!d.dragging && Vec2::Distance(d.position, d.pressPosition) >= EventSystem::dragThreshold) {
        d.dragging = true;
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(HandlerOnPath<IBeginDragHandler>(drag),
                                   [&](auto& h) { h.OnBeginDrag(d); });
    }
    if (d.dragging) Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(d); });
}

void Release(PointerEventData& d, bool& pressed, GameObject* hit) {
    pressed = false;
    GameObject* press = d.pointerPress.get();
    if (press)
        Execute<IPointerUpHandler>(HandlerOnPath<IPointerUpHandler>(press),
                                   [&](auto& h) { h.OnPointerUp(d); });
    // The click handlers are compared, not the objects hit: pressing a button's label and
    // releasing on its icon still clicks the button.
    GameObject* click = HandlerOnPath<IPointerClickHandler>(hit);
    GameObject* pressClick = press ? HandlerOnPath<IPointerClickHandler>(press) : nullptr;
    if (d.eligibleForClick && click && click == pressClick)
        Execute<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(d); });
    if (d.dragging) {
        if (GameObject* drag = d.pointerDrag.get())
            Execute<IEndDragHandler>(HandlerOnPath<IEndDragHandler>(drag),
                                     [&](auto& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
}

}  // namespace

// Adding the same raycaster twice has no effect. Sorting happens only here, and equal priorities
// keep their order of registration.
void EventSystem::AddRaycaster(PointerRaycaster* r) {
    auto& v = E().raycasters;
    if (std::find(v.begin(), v.end(), r) != v.end()) return;
    v.push_back(r);
    std::stable_sort(v.begin(), v.end(),
                     [](auto* a, auto* b) { return a->priority() < b->priority(); });
}

void EventSystem::RemoveRaycaster(PointerRaycaster* r) {
    std::erase(E().raycasters, r);
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
    return Hit(screen, nullptr);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> all;
    Collect(screen, all, false);
    return all;
}

// Holds the result of the last sample processed, so it stays as it was in a frame without samples.
bool EventSystem::IsPointerOverUI() {
    return E().overUI;
}

void EventSystem::Process() {
    EventState& s = E();
    for (const PointerSample& sample : Input::pointerSamples()) {
        GameObject* hit = Hit(sample.position, &s.overUI);
        for (int b = 0; b < kButtons; ++b) {
            PointerEventData& d = s.data[static_cast<size_t>(b)];
            d.button = static_cast<PointerEventData::InputButton>(b);
            d.delta = sample.position - d.position;
            d.position = sample.position;
            d.used = false;
            d.rawTarget = hit;
            d.pointerEnter = s.hover;
            if (sample.action != PointerAction::Move && sample.button == b)
                d.pointerId = sample.pointerId;
        }
        PointerEventData& hoverData = s.data[0];
        // Keeps the index within the arrays: button 5 becomes 2 and -1 becomes 0.
        auto b = static_cast<size_t>(std::clamp(sample.button, 0, kButtons - 1));
        switch (sample.action) {
            case PointerAction::Down:
                UpdateHover(hoverData, hit);
                s.data[b].pointerEnter = hit;
                Press(s.data[b], s.pressed[b], sample, hit);
                break;
            case PointerAction::Move:
                UpdateHover(hoverData, hit);
                for (size_t i = 0; i < kButtons; ++i) {
                    s.data[i].pointerEnter = hit;
                    if (s.pressed[i]) Drag(s.data[i]);
                }
                break;
            case PointerAction::Up:
                // An Up without a recorded press releases nothing. Release comes before the hover
                // change, so a tapped object gets its click before its exit.
                if (s.pressed[b]) Release(s.data[b], s.pressed[b], hit);
                // A finger has no place once lifted: it leaves what it was over.
                if (sample.touch) UpdateHover(hoverData, nullptr);
                break;
        }
    }
}

// Drops presses and hover without calling any up or exit handler; the raycasters stay registered.
void EventSystem::Reset() {
    EventState& s = E();
    s.data = {};
    s.pressed = {};
    s.hover = nullptr;
    s.overUI = false;
}

}  // namespace wx
