#pragma once
// The tracing scene in a clean runtime, with a finger that presses and slides over it one frame
// at a time, as a child's does.
#include <functional>
#include <string>

#include "core/manager_user.h"
#include "games/tracing/controller.h"
#include "games/tracing/letters.h"
#include "games/tracing/pointers.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"

namespace games {
void RegisterTracing();
}

namespace tracingtest {

class TracingTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ManagerUser::ResetForTests();
        // A fixed seed makes the letters drawn by the controller repeat from run to run.
        wx::Random::InitState(9);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterTracing();
    }
    void TearDown() override {
        CoreTest::TearDown();
        // The profile is shared state, so a win recorded here would otherwise reach the next test.
        ManagerUser::ResetForTests();
    }

    Tracing::Controller* Load(const std::string& language = "en") {
        ManagerUser::UserInfo.Language = language;
        wx::SceneManager::LoadSceneNow("Tracing");
        wx::GameObject* go = wx::FindObject("Tracing");
        controller = go ? go->GetComponent<Tracing::Controller>() : nullptr;
        return controller;
    }
    // The scene with one letter only, the one named, on the board after the first frame.
    Tracing::Controller* LoadLetter(const std::string& language, const std::string& letter) {
        if (!Load(language)) return nullptr;
        std::erase_if(controller->items, [&](const wx::Template& t) { return t.name != letter; });
        if (controller->items.size() != 1) return nullptr;
        controller->iterations = 1;
        Step();
        return controller;
    }
    Tracing::Letters* Letter() const {
        wx::GameObject* go = controller->itemUsing();
        return go ? go->GetComponent<Tracing::Letters>() : nullptr;
    }

    wx::Vec2 PointerWorld(int i) const { return controller->PointerAt(i)->transform().position(); }
    wx::Vec2 Screen(wx::Vec2 world) const { return wx::Camera::main()->WorldToScreenPoint(world); }

    void Press(wx::Vec2 world) {
        finger = world;
        // The move comes first, so the finger is over the target before it goes down.
        wx::Input::OnPointer(wx::PointerAction::Move, Screen(world));
        wx::Input::OnPointer(wx::PointerAction::Down, Screen(world));
        Step();
    }
    void MoveTo(wx::Vec2 world) {
        finger = world;
        wx::Input::OnPointer(wx::PointerAction::Move, Screen(world));
        Step();
    }
    void Release() {
        wx::Input::OnPointer(wx::PointerAction::Up, Screen(finger));
        Step();
    }
    // Slides towards `world` a step a frame; stops early once `until` holds.
    template <class Pred>
    void SlideTo(wx::Vec2 world, Pred until, float step = 0.06f) {
        // Copied, as MoveTo overwrites finger on the way. A distance of 0.15 takes three moves of
        // 0.05.
        wx::Vec2 from = finger;
        float d = wx::Vec2::Distance(from, world);
        int steps = std::max(1, static_cast<int>(std::ceil(d / step)));
        for (int k = 1; k <= steps && !until(); ++k)
            MoveTo(from + (world - from) * (float(k) / steps));
    }
    void SlideTo(wx::Vec2 world) {
        SlideTo(world, [] { return false; });
    }
    // Traces the letter on screen: presses each start pointer, slides to each pointer in turn.
    void TraceLetter() {
        int letters = controller->counterLetters();
        // The guard ends a trace that gets nowhere, such as one redone over and over.
        for (int guard = 0; guard < 200 && controller->counterLetters() == letters; ++guard) {
            int i = controller->index();
            Tracing::Pointers* p = controller->PointerAt(i);
            ASSERT_NE(p, nullptr);
            if (p->pointerType == Tracing::PointerType::StartPointer) {
                Release();
                Press(PointerWorld(i));
                // One more frame for Update2 to turn the press into canPaint before the slide
                // starts.
                Step();
                continue;
            }
            SlideTo(PointerWorld(i), [&] { return controller->index() != i; });
        }
        Release();
    }

    // Traces the letter on screen as a teacher shows it: presses where each stroke begins and
    // slides along its middle line, a small step a frame, lifting at the stroke's end.
    // `eachFrame` looks at the board after every frame of it.
    void TraceAlongStrokes(const std::function<void()>& eachFrame = {}, float step = 0.06f) {
        Tracing::Letters* letter = Letter();
        ASSERT_NE(letter, nullptr);
        wx::Vec2 at = letter->transform().position();
        // A copy: the letter goes once it is finished.
        const std::vector<std::vector<wx::Vec2>> strokes = letter->strokes;
        ASSERT_FALSE(strokes.empty());
        for (const auto& line : strokes) {
            Press(at + line.front());
            Step();
            for (size_t i = 1; i < line.size(); ++i)
                SlideTo(
                    at + line[i],
                    [&] {
                        if (eachFrame) eachFrame();
                        return false;
                    },
                    step);
            Release();
        }
    }

    Tracing::Controller* controller = nullptr;
    wx::Vec2 finger{0, 0};
};

}  // namespace tracingtest
