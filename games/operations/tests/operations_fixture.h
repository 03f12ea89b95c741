/*
 * Prepares the runtime for tests of the sums game and offers helpers to load the scene, press for
 * balls and count them. SetUp registers the scene, then a test calls Load, which fills the
 * controller that Press relies on.
 */
#pragma once
// The sums game's scene in a clean runtime, and the level events of a play.
#include <algorithm>
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/operations/controller.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/level_event_log.h"

namespace games {
void RegisterOperations();
}

namespace operationstest {

using EventLog = coretest::LevelEventLog;

class OperationsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A fixed seed makes the random draws repeatable from run to run.
        wx::Random::InitState(5);
        // The figures live with the shared art.
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR, WHEELIX_SOURCE_DIR "/assets"});
        games::RegisterOperations();
    }

    Operations::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Operations");
        wx::GameObject* root = wx::FindObject("Operations");
        // Null when the scene has no such root, so a test can check the result.
        controller = root ? root->GetComponent<Operations::Controller>() : nullptr;
        return controller;
    }
    int BallsInBox() const {
        wx::GameObject* balls = wx::FindObject("Play/Balls");
        int n = 0;
        // Balls already marked for destruction may still be children, so they are left out.
        for (auto& c : balls->transform().children()) n += !c->destroyRequested();
        return n;
    }
    void Press(int times) {
        // Goes straight to the controller, past the button's finished check.
        for (int i = 0; i < times; ++i) controller->AddBall();
    }

    Operations::Controller* controller = nullptr;
};

}  // namespace operationstest
