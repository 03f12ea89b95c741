#pragma once
// Internal to the runtime: trigger contacts as Box2D reports them, summed per pair of
// colliders and handed to the components once each way, outside Box2D's callbacks.
class b2Contact;

namespace wx {

class TriggerEvents {
public:
    // From the contact listener (inside a step or a fixture's removal): only records.
    static void Note(b2Contact* c, int delta);
    // Reports what changed since the last flush. Handlers may switch colliders off, which
    // comes back here; the queue keeps the order and every pair settles.
    static void Flush();
    // Pairs whose colliders have left every world (their scene went away) go unreported.
    static void ForgetPairsOutsideWorlds();
};

}  // namespace wx
