#pragma once
// A clean runtime with the program's static state forgotten: scene names, pending merges, the
// side menu's character and the curtain's target are process-wide.
#include <string>

#include "core/back_key.h"
#include "core/desplegable_state.h"
#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "platform/scene.h"
#include "tests/support/test_runtime.h"

namespace coretest {

class CoreTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Forget();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        Forget();
    }
    static void Forget() {
        ManagerScenes::Reset();
        ManagerUser::ResetForTests();
        DesplegableState::selectedPlayer = 0;
        Transition::sceneToLoad = "Menu";
        BackKey::ResetForTests();
        Singleton<Main>::Quitting(false);
    }
    // A scene holding one named root object.
    static void RegisterEmpty(const std::string& name) {
        wx::SceneManager::Register(name,
                                   [name](wx::Scene) { wx::GameObject::Create(name + "Root"); });
    }
};

}  // namespace coretest
