#pragma once
// The jigsaw's scene in a clean runtime, with helpers that drag the way a finger does: a press
// on a thumbnail's screen position, moves, a release over a slot.
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/puzzle/controller.h"
#include "games/puzzle/dragging_piece.h"
#include "games/puzzle/pieces_menu_item.h"
#include "games/puzzle/puzzle.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/core_fixture.h"

namespace games {
void RegisterPuzzle();
}

namespace puzzletest {

class PuzzleTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(11);
        wx::Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
        wx::Screen::SetSize(1334, 750);
        games::RegisterPuzzle();
    }

    // Builds the scene and runs its first frames: the board is cut and the list laid out.
    Puzzle::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Puzzle");
        controller = wx::FindObject("Jigsaw")->GetComponent<Puzzle::Controller>();
        Steps(3);
        return controller;
    }
    Puzzle::Puzzle* board() const { return controller->puzzle.get(); }
    Puzzle::PiecesMenuItem* Thumb(int id) const { return board()->menuItems.at(id).get(); }

    wx::Vec2 ThumbScreen(int id) const {
        // The UI's transforms are in screen pixels.
        return Thumb(id)->transform().position();
    }
    wx::Vec2 SlotScreen(int id) const {
        wx::GameObject* place = wx::FindObject("Table/Board/Places/Place" + std::to_string(id));
        return wx::Camera::main()->WorldToScreenPoint(place->transform().position());
    }
    void Press(wx::Vec2 p) {
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
    }
    void Move(wx::Vec2 p, int frames = 1) {
        wx::Input::OnPointer(wx::PointerAction::Move, p);
        Steps(frames);
    }
    void Release(wx::Vec2 p) {
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    }
    void Tap(wx::Vec2 p) {
        Press(p);
        Release(p);
    }
    // A finger's drag from thumbnail `id` to screen point `to`: sideways first, as picks up.
    void DragThumb(int id, wx::Vec2 to) {
        wx::Vec2 from = ThumbScreen(id);
        Press(from);
        Move({from.x - 30, from.y}, 4);
        for (int k = 1; k <= 4; ++k) Move(wx::Vec2::Lerp({from.x - 30, from.y}, to, k / 4.0f));
        Release(to);
        Steps(2);
    }

    Puzzle::Controller* controller = nullptr;
};

}  // namespace puzzletest
