#include "platform/event_system.h"

#include <algorithm>

#include "platform/input.h"

namespace wx {

float EventSystem::dragThreshold = 8.0f;

namespace {

struct EventState {
    std::vector<PointerRaycaster*> raycasters;
    PointerEventData data;
    bool pressed = false;
    bool overUI = false;
};

EventState& E() {
    static EventState s;
    return s;
}

template <class H>
GameObject* HandlerOnPath(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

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

GameObject* Hit(Vec2 p, bool* ui) {
    EventState& s = E();
    std::vector<RaycastResult> results;
    for (PointerRaycaster* r : s.raycasters) {
        results.clear();
        r->Raycast(p, results);
        if (results.empty()) continue;
        auto top = std::max_element(results.begin(), results.end(),
                                    [](auto& a, auto& b) { return a.depth < b.depth; });
        if (ui) *ui = r->priority() < 100;
        return top->gameObject;
    }
    if (ui) *ui = false;
    return nullptr;
}

void UpdateHover(PointerEventData& d, GameObject* hit) {
    GameObject* enterTarget = HandlerOnPath<IPointerEnterHandler>(hit);
    GameObject* exitTarget = HandlerOnPath<IPointerExitHandler>(hit);
    GameObject* old = d.pointerEnter.get();
    if (old == hit) return;
    if (old) {
        GameObject* oldExit = HandlerOnPath<IPointerExitHandler>(old);
        if (oldExit && oldExit != exitTarget)
            Execute<IPointerExitHandler>(oldExit, [&](auto& h) { h.OnPointerExit(d); });
        GameObject* oldEnter = HandlerOnPath<IPointerEnterHandler>(old);
        d.pointerEnter = hit;
        if (enterTarget && enterTarget != oldEnter)
            Execute<IPointerEnterHandler>(enterTarget, [&](auto& h) { h.OnPointerEnter(d); });
        return;
    }
    d.pointerEnter = hit;
    if (enterTarget)
        Execute<IPointerEnterHandler>(enterTarget, [&](auto& h) { h.OnPointerEnter(d); });
}

}  // namespace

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

bool EventSystem::IsPointerOverUI() {
    return E().overUI;
}

void EventSystem::Process() {
    EventState& s = E();
    PointerEventData& d = s.data;
    for (const PointerSample& sample : Input::pointerSamples()) {
        d.delta = sample.position - d.position;
        d.position = sample.position;
        d.used = false;
        GameObject* hit = Hit(sample.position, &s.overUI);
        d.rawTarget = hit;
        switch (sample.action) {
            case PointerAction::Down: {
                UpdateHover(d, hit);
                d.pressPosition = sample.position;
                d.delta = {};
                d.dragging = false;
                d.eligibleForClick = true;
                GameObject* down = HandlerOnPath<IPointerDownHandler>(hit);
                // Without a down handler the press still belongs to a click handler.
                d.pointerPress = down ? down : HandlerOnPath<IPointerClickHandler>(hit);
                d.pointerDrag = HandlerOnPath<IDragHandler>(hit);
                s.pressed = true;
                if (down) Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(d); });
                break;
            }
            case PointerAction::Move: {
                UpdateHover(d, hit);
                if (!s.pressed) break;
                GameObject* drag = d.pointerDrag.get();
                if (!drag) break;
                if (!d.dragging && Vec2::Distance(d.position, d.pressPosition) >= dragThreshold) {
                    d.dragging = true;
                    d.eligibleForClick = false;
                    Execute<IBeginDragHandler>(HandlerOnPath<IBeginDragHandler>(drag),
                                               [&](auto& h) { h.OnBeginDrag(d); });
                }
                if (d.dragging) Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(d); });
                break;
            }
            case PointerAction::Up: {
                if (!s.pressed) break;
                s.pressed = false;
                GameObject* press = d.pointerPress.get();
                if (press)
                    Execute<IPointerUpHandler>(HandlerOnPath<IPointerUpHandler>(press),
                                               [&](auto& h) { h.OnPointerUp(d); });
                GameObject* click = HandlerOnPath<IPointerClickHandler>(hit);
                GameObject* pressClick =
                    press ? HandlerOnPath<IPointerClickHandler>(press) : nullptr;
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
                break;
            }
        }
    }
}

void EventSystem::Reset() {
    EventState& s = E();
    s.data = PointerEventData{};
    s.pressed = false;
    s.overUI = false;
}

}  // namespace wx
