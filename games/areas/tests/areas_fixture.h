/*
 * Gives the painting tests a counter for the static level events and a fixture that resets shared
 * state, loads the scene and turns world positions into pointer input. Load has to succeed before
 * a tap helper is used, because they reach the game through the controller it stores. Each tap
 * goes through TapWorld and spends two steps of game time, which counts towards the delays the
 * tests measure.
 */
#pragma once
// The area painting scene in a clean runtime, with helpers that paint the way a child does:
// real taps on the pots and on each area's own tap point.
#include <algorithm>
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/areas/color_button.h"
#include "games/areas/controller.h"
#include "games/areas/painter.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"

namespace games {
void RegisterAreas();
}

namespace areastest {

// How often each level event was raised.
class EventCount {
public:
    // Each id returned by Add is kept beside its event, so the destructor can take back exactly
    // these handlers.
    EventCount() {
        subs_.emplace_back(&Level::OnAnswerWrong,
                           Level::OnAnswerWrong.Add([this](Level*) { ++wrong; }));
        subs_.emplace_back(&Level::OnAnswerGood,
                           Level::OnAnswerGood.Add([this](Level*) { ++good; }));
        subs_.emplace_back(&Level::OnEnd, Level::OnEnd.Add([this](Level*) { ++end; }));
        subs_.emplace_back(&Level::OnScore, Level::OnScore.Add([this](Level*) { ++score; }));
    }
    // The events are static and outlive this object. A handler left behind would write through a
    // dangling `this` the next time its event is raised.
    ~EventCount() {
        for (auto& [event, id] : subs_) event->Remove(id);
    }
    // A copy would remove the same ids a second time, while the handlers went on counting into the
    // first object.
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int wrong = 0, good = 0, end = 0, score = 0;

private:
    std::vector<std::pair<Level::LevelEvent*, int>> subs_;
};

class AreasTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ManagerUser::ResetForTests();
        // A fixed seed makes the random picture order repeat from run to run.
        wx::Random::InitState(5);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterAreas();
    }
    void TearDown() override {
        CoreTest::TearDown();
        ManagerUser::ResetForTests();
    }

    // Gives null when the object or its component is missing, so a test can assert on the result.
    // It takes no step itself.
    Areas::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Areas");
        wx::GameObject* go = wx::FindObject("Areas");
        controller = go ? go->GetComponent<Areas::Controller>() : nullptr;
        return controller;
    }

    void TapWorld(wx::Vec2 world) {
        // Input wants screen points, so the world point goes through the main camera, which exists
        // once the scene is loaded.
        wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(world);
        wx::Input::OnPointer(wx::PointerAction::Move, p);
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        // Press and release fall in separate steps, so the game meets each in a frame of its own.
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    }
    void TapPot(int i) { TapWorld(controller->colorButtons.at(i)->transform().position()); }
    void TapArea(const Areas::Painter* a) { TapWorld(a->TapWorld()); }
    Areas::ColorButton* Pot(int i) const {
        return controller->colorButtons.at(i)->gameObject()->GetComponent<Areas::ColorButton>();
    }
    // A palette entry whose colour differs from the right one of `a`.
    int WrongFor(const Areas::Painter* a) const {
        // Compares colours and not indexes, since two palette entries may look alike. The result
        // is -1 when all eight match.
        for (int i = 0; i < 8; ++i)
            if (controller->ColorAt(i) != controller->ColorAt(a->correctColor)) return i;
        return -1;
    }
    // Returns without waiting for the delayed judgement of the last area, so callers step on
    // before they check the counts.
    void PaintPicture() {
        for (Areas::Painter* a : controller->Areas()) {
            if (a->painted()) continue;
            TapPot(a->correctColor);
            TapArea(a);
        }
    }

    Areas::Controller* controller = nullptr;
};

}  // namespace areastest
