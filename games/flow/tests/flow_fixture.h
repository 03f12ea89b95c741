/*
 * Gives Flow's tests a loaded scene and a simulated finger. A test calls Load first, since the
 * helpers that look up cells and level names go through the controller it stores. Cell coordinates
 * are turned into screen points, sent as pointer events and followed by a step so the game reacts
 * to them. The level set read in SetUp serves as the answer book: the name of the level on screen
 * finds its data there, and the solution in that data yields the strokes SolveLevel draws.
 */
#pragma once
// Flow's scene loaded in a clean runtime, with a finger that draws pipes the way a child does:
// a press on a cell's screen position, moves through the centres of the next cells, a release.
#include <string>
#include <utility>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/flow/cell.h"
#include "games/flow/controller.h"
#include "games/flow/level_file.h"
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
void RegisterFlow();
}

namespace flowtest {

using Path = std::vector<std::pair<int, int>>;

using EventLog = coretest::LevelEventLog;

class FlowTest : public coretest::CoreTest {
protected:
    // Wiping the preferences makes the tutorial count as not yet played, and the fixed seed makes
    // shuffles repeat from run to run. The resource root has to be set before the level file is
    // loaded by its relative path.
    void SetUp() override {
        CoreTest::SetUp();
        wx::PlayerPrefs::DeleteAll();
        wx::Random::InitState(5);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterFlow();
        set = Flow::LevelFile::Load("games/flow/assets/levels.json");
    }
    void TearDown() override {
        CoreTest::TearDown();
        wx::PlayerPrefs::DeleteAll();
    }

    // Replaces the stored controller on each call, so pointers taken from an earlier scene should
    // not be kept across it. The result is null when the scene has no such object.
    Flow::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Flow");
        wx::GameObject* go = wx::FindObject("Flow");
        controller = go ? go->GetComponent<Flow::Controller>() : nullptr;
        return controller;
    }

    // Cells already marked for destruction are passed over, so a cell of a level on its way out is
    // not taken for the live one at the same place.
    Flow::Cell* CellAt(int x, int y) const {
        for (Flow::Cell* c : controller->Cells())
            if (c->x == x && c->y == y && !c->gameObject()->destroyRequested()) return c;
        return nullptr;
    }
    std::string LevelName() const {
        wx::GameObject* l = controller->loadedLevel.get();
        return l ? l->name.substr(6) : std::string();  // after "Level "
    }
    // Points into set, so the result stays good when the game moves to another level. Null when no
    // listed grid bears the name.
    const Flow::LevelData* Data() const {
        std::string name = LevelName();
        for (const auto* list : {&set.tutorial, &set.levels})
            for (const auto& l : *list)
                if (l.name == name) return &l;
        return nullptr;
    }
    wx::Vec2 ScreenOf(int x, int y) const {
        Flow::Cell* c = CellAt(x, y);
        return c ? wx::Camera::main()->WorldToScreenPoint(c->transform().position())
                 : wx::Vec2{-100, -100};
    }
    // The pointer is moved to the cell before it goes down, and both events fall within the same
    // step.
    void Press(int x, int y) {
        wx::Input::OnPointer(wx::PointerAction::Move, ScreenOf(x, y));
        wx::Input::OnPointer(wx::PointerAction::Down, ScreenOf(x, y));
        Step();
    }
    void MoveTo(int x, int y) {
        wx::Input::OnPointer(wx::PointerAction::Move, ScreenOf(x, y));
        Step();
    }
    void Release() {
        wx::Input::OnPointer(wx::PointerAction::Up, wx::Input::mousePosition());
        Step();
    }
    // A path of one cell is a plain press and release; an empty path sends nothing.
    void Draw(const Path& path) {
        if (path.empty()) return;
        Press(path[0].first, path[0].second);
        for (size_t i = 1; i < path.size(); ++i) MoveTo(path[i].first, path[i].second);
        Release();
    }
    // Pipe `id` of the known solution, from one dot to the other.
    static Path SolutionPipe(const Flow::LevelData& l, int id) {
        // Follows neighbours of the same colour, leaving out the cell just left, until none
        // remains. This relies on the rules LevelFile::Check enforces: in a branching pipe the
        // last matching direction would win, and a ring would never end. A colour without dots
        // gives an empty path.
        Path out;
        const Flow::LevelData::Dot* from = nullptr;
        for (const auto& d : l.dots)
            if (d.id == id) {
                from = &d;
                break;
            }
        if (!from) return out;
        int px = -1, py = -1, x = from->x, y = from->y;
        while (true) {
            out.emplace_back(x, y);
            int nx = -1, ny = -1;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int ax = x + dx, ay = y + dy;
                if (ax < 0 || ay < 0 || ax >= l.width || ay >= l.height) continue;
                if (l.solution[ay][ax] != id || (ax == px && ay == py)) continue;
                nx = ax;
                ny = ay;
            }
            if (nx < 0) break;
            px = x;
            py = y;
            x = nx;
            y = ny;
        }
        return out;
    }
    // Draws every pipe of the level on screen and waits for the next one (or the end).
    void SolveLevel() {
        const Flow::LevelData* l = Data();
        ASSERT_NE(l, nullptr) << LevelName();
        // Remembered before drawing, because the wait below recognises the next level by a changed
        // index. The last level may have no successor, so gameFinished ends the wait too.
        int before = controller->currentLevel;
        for (int id = 0; id < l->colours(); ++id) Draw(SolutionPipe(*l, id));
        ASSERT_TRUE(controller->LevelCompleted());
        StepUntil([&] { return controller->currentLevel != before || controller->gameFinished; },
                  120);
    }

    Flow::Controller* controller = nullptr;
    Flow::LevelSet set;
};

}  // namespace flowtest
