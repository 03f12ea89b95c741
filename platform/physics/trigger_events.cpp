/*
 * Turns Box2D's contact begins and ends into one enter and one exit per pair of colliders. Note
 * adjusts the pair's count and queues its key; Flush later works through the queue, compares each
 * count with what was already reported, and calls the components on both sides. The pairs and the
 * queue live in one process-wide State.
 */
#include "platform/physics/trigger_events.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <deque>
#include <map>

#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace wx {

namespace {

// Contacts of two colliders, summed over their fixtures; reported once each way.
struct TriggerPair {
    Ref<Collider2D> a, b;
    int count = 0;
    bool reported = false;
};

struct State {
    std::map<uint64_t, TriggerPair> pairs;
    // A key may be queued several times, or outlive its pair; Flush copes with both.
    std::deque<uint64_t> dirty;
};

State& S() {
    static State* s = new State;  // outlives the components that call in at exit
    return *s;
}

uint64_t PairKey(int a, int b) {
    // Ordering the ids gives both directions one key: (7, 3) and (3, 7) both become 3 in the high
    // half and 7 in the low. The casts through uint32_t keep a negative id from spilling into the
    // other half.
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

void TriggerEvents::Note(b2Contact* c, int delta) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // Pairs of solid fixtures are not triggers; one sensor is enough.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    ColliderRecord* ra = RecordOf(fa);
    ColliderRecord* rb = RecordOf(fb);
    Collider2D* ca = ra ? ra->collider.get() : nullptr;
    Collider2D* cb = rb ? rb->collider.get() : nullptr;
    if (!ca || !cb || ca == cb) return;
    State& s = S();
    uint64_t key = PairKey(ca->GetInstanceID(), cb->GetInstanceID());
    auto [it, fresh] = s.pairs.try_emplace(key);
    if (fresh) {
        it->second.a = ca;
        it->second.b = cb;
    }
    // A collider with two fixtures entering a sensor counts 1, 2 and leaves as 1, 0, so only the
    // first and last matter. The floor at 0 covers an end whose pair was already forgotten.
    it->second.count = std::max(0, it->second.count + delta);
    s.dirty.push_back(key);
}

namespace {

// Still in its scene, active and not on its way out. A scene being unloaded takes its roots
// out of its list first, so its objects hear nothing while they are torn down.
bool Alive(const GameObject* g) {
    const GameObject* root = g;
    for (; g; g = g->parent()) {
        if (g->destroyRequested() || !g->activeSelf()) return false;
        root = g;
    }
    Scene scene = root->scene();
    if (!scene.IsValid()) return false;
    auto roots = scene.GetRootGameObjects();
    return std::find(roots.begin(), roots.end(), root) != roots.end();
}

// Tells every component of the collider's object, and of its body's object, about `other`.
void Deliver(bool enter, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    if (!self || !other) return;
    std::vector<GameObject*> targets{self->gameObject()};
    // A body on the collider's own object is not added again, so its components hear the event
    // once.
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != targets[0])
        targets.push_back(rb->gameObject());
    std::vector<Ref<GameObject>> objects(targets.begin(), targets.end());
    for (auto& ref : objects) {
        GameObject* g = ref.get();
        if (!g || !Alive(g)) continue;
        // Handlers may add or remove components, so the loop runs over a copy of references, each
        // checked again before its call.
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components()) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            Collider2D* o = other.get();
            if (!o) return;
            if (!c || !c->isActiveAndEnabled()) continue;
            if (enter) {
                c->OnTriggerEnter2D(o);
            } else {
                c->OnTriggerExit2D(o);
            }
        }
    }
}

}  // namespace

void TriggerEvents::Flush() {
    State& s = S();
    while (!s.dirty.empty()) {
        uint64_t key = s.dirty.front();
        s.dirty.pop_front();
        auto it = s.pairs.find(key);
        if (it == s.pairs.end()) continue;
        TriggerPair& p = it->second;
        if (!p.a || !p.b) {
            s.pairs.erase(it);
            continue;
        }
        // Only the net change counts. A reported pair that parts and touches again before the
        // flush has count 1 and matches neither branch; an unreported one that came and went is
        // dropped silently.
        if (p.count > 0 && !p.reported) {
            // Marked before the handlers run, and the references copied, because a handler may
            // flush again or erase this pair; `p` is not used after delivery.
            p.reported = true;
            Ref<Collider2D> a = p.a, b = p.b;
            Deliver(true, a, b);
            Deliver(true, b, a);
        } else if (p.count == 0) {
            bool was = p.reported;
            Ref<Collider2D> a = p.a, b = p.b;
            // Erased before delivery, so a contact begun by a handler starts a fresh pair.
            s.pairs.erase(it);
            if (was) {
                Deliver(false, a, b);
                Deliver(false, b, a);
            }
        }
    }
}

void TriggerEvents::ForgetPairsOutsideWorlds() {
    // No exit is sent for these pairs. Their keys may still be queued, and Flush skips a key it
    // cannot find.
    std::erase_if(S().pairs, [](auto& kv) {
        auto live = [](const Ref<Collider2D>& c) {
            auto* r = c ? static_cast<ColliderRecord*>(c->physicsData) : nullptr;
            return r && r->world;
        };
        return !live(kv.second.a) || !live(kv.second.b);
    });
}

}  // namespace wx
