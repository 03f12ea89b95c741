/*
 * Run goes through Instance, which builds a runner when needed, while Stop only looks at Current
 * and so creates nothing.
 */
#include "util/routine_runner.h"

namespace Quillon {

namespace {
wx::Ref<RoutineRunner>& Current() {
    static wx::Ref<RoutineRunner> runner;
    return runner;
}
}  // namespace

RoutineRunner* RoutineRunner::Instance() {
    wx::Ref<RoutineRunner>& r = Current();
    // A runner whose object is already marked for destruction counts as gone, and a new one
    // replaces it.
    if (RoutineRunner* live = r.get(); live && !live->gameObject()->destroyRequested()) return live;
    wx::GameObject* go = wx::GameObject::Create("RoutineRunner");
    wx::DontDestroyOnLoad(go);
    r = go->AddComponent<RoutineRunner>();
    return r.get();
}

wx::Component::RoutineId RoutineRunner::Run(wx::Routine r) {
    return Instance()->StartRoutine(std::move(r));
}

void RoutineRunner::Stop(wx::Component::RoutineId id) {
    if (RoutineRunner* live = Current().get()) live->StopRoutine(id);
}

}  // namespace Quillon
