#pragma once
// The piano's scene in a clean runtime, with a song book of the test's own, and helpers that
// play it as a child does: real presses on the keys' screen positions, frames stepped until a
// note has fallen where the test wants it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "games/piano/controller.h"
#include "games/piano/key.h"
#include "games/piano/note.h"
#include "games/piano/note_zone.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/core_fixture.h"
#include "tests/support/level_event_log.h"

namespace games {
void RegisterPiano();
}

namespace pianotest {

using EventLog = coretest::LevelEventLog;

class PianoTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Random::InitState(5);
        dir_ =
            std::filesystem::temp_directory_path() /
            ("wheelix-piano-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::vector<std::string> roots = wx::Resources::roots();
        roots.push_back(dir_.string());
        wx::Resources::SetRoots(roots);
        games::RegisterPiano();
    }
    void TearDown() override {
        CoreTest::TearDown();
        ManagerUser::ResetForTests();
        std::filesystem::remove_all(dir_);
    }

    // A song book of its own for the next Load; empty keeps the shipped one.
    void SongBook(const std::string& json) {
        std::ofstream(dir_ / "book.json") << json;
        book_ = "book.json";
    }

    Piano::Controller* Load(const std::string& scene = "Piano") {
        wx::SceneManager::LoadSceneNow(scene);
        wx::GameObject* root = wx::FindObject("Piano");
        controller = root ? root->GetComponent<Piano::Controller>() : nullptr;
        if (controller && !book_.empty()) controller->songBook = book_;
        return controller;
    }
    // Loads, lets the keys settle and presses the play button.
    void LoadAndPlay(const std::string& scene = "Piano") {
        ASSERT_NE(Load(scene), nullptr);
        Steps(3);
        Tap(wx::FindObject("PlayButton/Button")->transform().position());
        Step();
    }

    void Tap(wx::Vec2 world) {
        wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(world);
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
    }
    Piano::Key* KeyAt(int id) const { return controller->keys.at(id).get(); }
    // Presses key `id` in the middle of its face (the press lands in the next frame).
    void PressKey(int id) { Tap(KeyAt(id)->transform().position()); }
    float ZoneY(int id) const { return controller->noteZones.at(id)->transform().position().y; }
    Piano::Note* Oldest() const {
        for (auto& n : controller->activeNotes)
            if (n) return n.get();
        return nullptr;
    }
    // Steps until the oldest note is at most `above` over its zone (negative: below it). A
    // press sent now is judged in the next frame before the notes move.
    bool FallTo(float above) {
        return StepUntil(
            [&] {
                Piano::Note* n = Oldest();
                return n && n->transform().position().y - ZoneY(n->id) <= above;
            },
            2000);
    }

    Piano::Controller* controller = nullptr;

private:
    std::filesystem::path dir_;
    std::string book_;
};

}  // namespace pianotest
