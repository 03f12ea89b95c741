#pragma once
// Simon's scene in a clean runtime, with helpers that play it as a child does: real presses
// on the buttons, frames stepped until the series has been shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/simon/controller.h"
#include "games/simon/simon_button.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/level_event_log.h"

namespace games {
void RegisterSimon();
}

namespace simontest {

using EventLog = coretest::LevelEventLog;

class SimonTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::PlayerPrefs::DeleteKey(Simon::Controller::kCompletedKey);
        wx::Random::InitState(9);
        games::RegisterSimon();
    }
    void TearDown() override {
        CoreTest::TearDown();
        wx::PlayerPrefs::DeleteKey(Simon::Controller::kCompletedKey);
    }

    Simon::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Simon");
        wx::GameObject* root = wx::FindObject("Simon");
        controller = root ? root->GetComponent<Simon::Controller>() : nullptr;
        return controller;
    }
    void Tap(wx::Vec2 world) {
        wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(world);
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    }
    void LoadAndPlay() {
        ASSERT_NE(Load(), nullptr);
        Steps(2);
        Tap(controller->playButton->transform().position());
    }
    Simon::SimonButton* Button(int id) const { return controller->buttons.at(id).get(); }
    // A press on the middle of button `id`.
    void Press(int id) { Tap(Button(id)->transform().position()); }
    // Frames until the series has been shown and the game waits for the child.
    bool WaitForPlayer() {
        return StepUntil([&] { return controller->waiting() && !controller->showingSeries(); },
                         1200);
    }
    // Repeats the whole series.
    void Repeat() {
        std::vector<int> s = controller->series();
        for (int id : s) Press(id);
    }
    // Frames until the series has grown to `n` steps and been shown.
    bool WaitForSeries(size_t n) {
        return StepUntil(
            [&] {
                return controller->series().size() == n && controller->waiting() &&
                       !controller->showingSeries();
            },
            1200);
    }
    int NotInSeriesAt(int index) const { return (controller->series().at(index) + 1) % 4; }

    Simon::Controller* controller = nullptr;
};

}  // namespace simontest
