// Enter and exit as the pointer crosses colliders: hovering, holding a press, dragging.
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/object.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Pointer events are fed to Input with a frame after them, and the handlers append what they hear
// to this one list, so the tests compare the order across objects and not just the number of
// calls. SetUp empties the list and builds a camera and three cells, of which only the first also
// takes drags. Sweep supplies the gradual movement; a single jump would pass over cells without
// the pointer ever being on them.
std::vector<std::string> gLog;

class Crossed : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override {
        gLog.push_back("enter " + gameObject()->name);
    }
    void OnPointerExit(PointerEventData&) override { gLog.push_back("exit " + gameObject()->name); }
};

// Logs crossings like the other cells but also takes drags, so a press that starts on it becomes a
// drag.
class Dragged : public Crossed, public IDragHandler {
public:
    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
};

class HoverTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The list is global and would otherwise still hold the previous test's events.
        gLog.clear();
        GameObject::Create("Camera")->AddComponent<Camera>();
        // Three cells in a row, 2 units wide, with gaps: screen x 267..467, 567..767, 867..1067.
        for (int i = 0; i < 3; ++i) {
            GameObject* cell = GameObject::Create("Cell" + std::to_string(i));
            // The centres come out at x = -3, 0 and 3. With 100 pixels to a unit and world 0 at
            // screen x 667, the first cell's -4..-2 becomes 267..467.
            cell->transform().localPosition = {-3.0f + 3.0f * i, 0};
            cell->AddComponent<BoxCollider2D>()->size = {2, 2};
            if (i == 0) {
                dragged = cell->AddComponent<Dragged>();
            } else {
                cell->AddComponent<Crossed>();
            }
        }
        Step();
    }
    static Vec2 At(float x) { return {x, 375}; }
    // Moves in small steps, one frame each, as a finger does.
    void Sweep(float from, float to) {
        // Starts at 1 because the pointer is already at `from`, and ends exactly on `to`. The
        // longest sweep, 100 to 1200, moves 55 pixels a step, less than the 100-pixel gaps, so
        // every gap gets a frame of its own and each exit comes before the next enter.
        for (int i = 1; i <= 20; ++i) {
            Input::OnPointer(PointerAction::Move, At(from + (to - from) * i / 20));
            Step();
        }
    }
    Dragged* dragged = nullptr;
};

TEST_F(HoverTest, TheMouseEntersAndLeavesWithoutAPress) {
    Input::OnPointer(PointerAction::Move, At(100));
    Step();
    Sweep(100, 1200);
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter Cell0", "exit Cell0", "enter Cell1",
                                              "exit Cell1", "enter Cell2", "exit Cell2"}));
}

TEST_F(HoverTest, AHeldPressCrossesCellsAsItMoves) {
    Input::OnPointer(PointerAction::Move, At(650));
    Input::OnPointer(PointerAction::Down, At(650));
    Step();
    Sweep(650, 1200);
    Input::OnPointer(PointerAction::Up, At(1200));
    Step();
    // One enter for Cell1: the press lands where the pointer already is and adds no second one.
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"enter Cell1", "exit Cell1", "enter Cell2", "exit Cell2"}));
}

TEST_F(HoverTest, ADragLeavesAndReentersItsOwnCellAndCrossesTheOthers) {
    Input::OnPointer(PointerAction::Move, At(350));
    Input::OnPointer(PointerAction::Down, At(350));
    Step();
    Sweep(350, 950);  // out of Cell0, across Cell1, into Cell2
    Sweep(950, 350);  // and back home
    Input::OnPointer(PointerAction::Up, At(350));
    Step();
    // The way back mirrors the way out. The list ends on an enter because the button is released
    // at 350, still inside Cell0.
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter Cell0", "exit Cell0", "enter Cell1",
                                              "exit Cell1", "enter Cell2", "exit Cell2",
                                              "enter Cell1", "exit Cell1", "enter Cell0"}));
    // The two sweeps make 40 moves, so 30 leaves some room for moves made before the drag counts
    // as begun.
    EXPECT_GT(dragged->drags, 30) << "the drag went on the whole way";
}

TEST_F(HoverTest, ALiftedFingerLeavesWhatItWasOn) {
    Input::OnTouch(0, PointerAction::Down, At(650));
    Step();
    Input::OnTouch(0, PointerAction::Up, At(650));
    Step();
    // The finger lifts at the spot it touched, still over Cell1, yet an exit is due: a lifted
    // finger points at nothing, unlike a mouse at rest.
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter Cell1", "exit Cell1"}));
}

TEST_F(HoverTest, MovingOntoAChildNeitherLeavesNorReentersTheParent) {
    GameObject* parent = FindObject("Cell1");
    GameObject* child = GameObject::Create("Knob", parent);
    // Half a unit right of Cell1's centre is screen x 717, and the knob covers 692..742. So 600 is
    // on the cell alone and 717 is on both.
    child->transform().localPosition = {0.5f, 0};
    child->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    child->AddComponent<Crossed>();
    Step();
    Input::OnPointer(PointerAction::Move, At(600));
    Step();
    Input::OnPointer(PointerAction::Move, At(717));  // over the knob
    Step();
    Input::OnPointer(PointerAction::Move, At(600));
    Step();
    // Cell1 appears once: being over its child still counts as being over it.
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter Cell1", "enter Knob", "exit Knob"}));
}

// A piece that follows the finger and stops catching it while carried, so the cells below it
// see the pointer come and go (a drop target's way of knowing it is hovered).
class Carried : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override {
        // Only hit testing stops. The drag keeps coming to this component, which the final
        // position check relies on.
        gameObject()->GetComponent<Collider2D>()->SetEnabled(false);
    }
    void OnDrag(PointerEventData& e) override {
        transform().SetPosition(Camera::main()->ScreenToWorldPoint(e.position));
    }
    void OnEndDrag(PointerEventData&) override {
        // Without this the piece could not be hit, and so not picked up, a second time.
        gameObject()->GetComponent<Collider2D>()->SetEnabled(true);
    }
};

TEST_F(HoverTest, APieceCarriedOverTheCellsLetsThemSeeThePointer) {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform().localPosition = {0, -3};  // below the row: screen y 75
    piece->AddComponent<CircleCollider2D>()->radius = 0.5f;
    piece->AddComponent<Carried>();
    Step();
    Vec2 start{667, 75};
    Input::OnPointer(PointerAction::Move, start);
    Input::OnPointer(PointerAction::Down, start);
    Step();
    for (int i = 1; i <= 10; ++i) {  // up into Cell1, then right into Cell2
        // Rises 30 pixels a frame from 75 to 375. Cell1 begins at y 275, so the seventh step, at
        // 285, is the first one inside it.
        Input::OnPointer(PointerAction::Move, {667, 75 + 30.0f * i});
        Step();
    }
    Sweep(667, 967);
    Input::OnPointer(PointerAction::Up, At(967));
    Step();
    // The piece has no enter or exit handler, so the list shows just what the cells saw.
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter Cell1", "exit Cell1", "enter Cell2"}));
    // Screen x 967 is 300 pixels right of the centre, which is 3 units.
    EXPECT_NEAR(piece->transform().position().x, 3.0f, 0.01f) << "dropped on Cell2";
}

}  // namespace
