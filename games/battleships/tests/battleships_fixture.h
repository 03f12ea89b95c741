#pragma once
// Battleships' scene in a clean runtime, with a finger that drags ships and fires through real
// pointer input at the screen positions of the panel's entries and the boards' cells.
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/battleships/board.h"
#include "games/battleships/controller.h"
#include "games/battleships/panel.h"
#include "games/battleships/panel_entry.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"
#include "tests/support/level_event_log.h"

namespace games {
void RegisterBattleships();
}

namespace battleshipstest {

using EventLog = coretest::LevelEventLog;

class BattleshipsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(21);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterBattleships();
    }

    Battleships::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Battleships");
        wx::GameObject* go = wx::FindObject("Battleships");
        c = go ? go->GetComponent<Battleships::Controller>() : nullptr;
        return c;
    }
    // Past the opening second and the panel's arrival.
    void Open() {
        Load();
        Steps(90);
    }

    wx::Vec2 Screen(wx::Vec2 world) const { return wx::Camera::main()->WorldToScreenPoint(world); }
    wx::Vec2 EntryAt(int i) const {
        return Screen(c->piecesPanel->normalEntries[i]->transform().position());
    }
    wx::Vec2 CellAt(Battleships::Board* b, int x, int y) const {
        return Screen(b->GetCellPosition(x, y));
    }
    void Drag(wx::Vec2 from, wx::Vec2 to) {
        wx::Input::OnPointer(wx::PointerAction::Move, from);
        wx::Input::OnPointer(wx::PointerAction::Down, from);
        Step();
        for (int i = 1; i <= 6; ++i) {
            wx::Input::OnPointer(wx::PointerAction::Move, from + (to - from) * (i / 6.0f));
            Step();
        }
        wx::Input::OnPointer(wx::PointerAction::Up, to);
        Step();
    }
    void Tap(wx::Vec2 p) { Drag(p, p); }
    // Drags ship type `i` from the panel to cell (x, y) of the child's board.
    void PlaceShip(int i, int x, int y) { Drag(EntryAt(i), CellAt(c->firstBoard.get(), x, y)); }
    // All four ships down the left of the child's board, then the firing phase.
    void PlaceFleet() {
        PlaceShip(0, 0, 0);
        PlaceShip(1, 0, 2);
        PlaceShip(2, 0, 4);
        PlaceShip(3, 9, 0);
        Steps(100);
    }
    bool EntryShown(int i) const {
        return c->piecesPanel->normalEntries[i]->gameObject()->activeSelf();
    }
    void Fire(int x, int y) { Tap(CellAt(c->secondBoard.get(), x, y)); }

    Battleships::Controller* c = nullptr;
};

}  // namespace battleshipstest
