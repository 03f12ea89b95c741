// Fingers and mouse buttons: what the input layer reports and what pointer events carry.
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Records the events it receives, in order, as texts such as "down:left". Tests compare the whole
// list, so a missing, extra or reordered event fails them.
class Pressed : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
public:
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData& e) override { seen.push_back("down" + Name(e)); }
    void OnPointerUp(PointerEventData& e) override { seen.push_back("up" + Name(e)); }
    void OnPointerClick(PointerEventData& e) override { seen.push_back("click" + Name(e)); }

private:
    // The button's numeric value is the index into the names, so their order must stay 0 left, 1
    // right, 2 middle, the same numbers that Input::OnPointer takes.
    static std::string Name(const PointerEventData& e) {
        static const char* kNames[] = {":left", ":right", ":middle"};
        return kNames[static_cast<int>(e.button)];
    }
};

class TouchTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject::Create("Camera")->AddComponent<Camera>();
        // A target filling the left half of the screen.
        GameObject* go = GameObject::Create("Target");
        // At 100 pixels per unit the 1334 pixel wide screen is 13.34 units across. A box 6.67 wide
        // centred at -3.335 runs from -6.67 to 0, which is pixel x 0 to 667: taps at x = 300 land
        // on it, those at 900 or 1000 don't.
        go->transform().localPosition = {-3.335f, 0};
        go->AddComponent<BoxCollider2D>()->size = {6.67f, 7.5f};
        target = go->AddComponent<Pressed>();
        Step();
    }
    Pressed* target = nullptr;
};

TEST_F(TouchTest, ASecondFingerNeitherMovesNorPressesThePrimaryPointer) {
    Input::OnTouch(7, PointerAction::Down, {100, 100});
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));
    // The input state changes as soon as the touch is reported, while the handlers on objects are
    // called during Step.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    Input::OnTouch(9, PointerAction::Down, {1000, 500});
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100})) << "the second finger is not the pointer";
    // The Step above ended the first finger's "just pressed" frame, so a true here could only come
    // from the second finger.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::OnTouch(9, PointerAction::Move, {1100, 600});
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));
    Input::OnTouch(7, PointerAction::Move, {120, 100});
    EXPECT_EQ(Input::mousePosition(), (Vec2{120, 100})) << "the first finger still leads";
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step();
    // Finger 7 is still down, so there is its one press and neither an up nor a click.
    EXPECT_EQ(target->seen, (std::vector<std::string>{"down:left"}));
}

TEST_F(TouchTest, EachFingerHasItsIdPositionAndPhase) {
    Input::OnTouch(3, PointerAction::Down, {100, 100});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    Input::OnTouch(5, PointerAction::Down, {400, 300});
    // Finger 3 goes from (100, 100) to (110, 90) within this frame, hence the delta of (10, -10)
    // below.
    Input::OnTouch(3, PointerAction::Move, {110, 90});
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes a place in the list, not a finger id: finger 3 is at 0 and finger 5 at 1.
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 3);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(a.position, (Vec2{110, 90}));
    EXPECT_EQ(a.deltaPosition, (Vec2{10, -10}));
    EXPECT_EQ(b.fingerId, 5);
    EXPECT_EQ(b.phase, TouchPhase::Began);
    // A frame passes without news from either finger, which turns Moved into Stationary.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::OnTouch(3, PointerAction::Up, {110, 90});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "listed in the frame it lifts";
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The lifted finger leaves the list only with this Step, and finger 5 moves up from place 1 to
    // place 0.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    // 5 is the id of a finger that is down, but as a place it lies beyond the single entry left.
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled) << "out of range: an empty touch";
}

TEST_F(TouchTest, AfterThePrimaryLiftsTheNextNewFingerLeadsNotOneStillDown) {
    Input::OnTouch(1, PointerAction::Down, {100, 100});
    Input::OnTouch(2, PointerAction::Down, {900, 100});
    Step();
    Input::OnTouch(1, PointerAction::Up, {100, 100});
    Step();
    Input::OnTouch(2, PointerAction::Move, {950, 120});
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100})) << "the finger left behind stays secondary";
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    // Finger 2 is still down, yet the new finger 4 becomes the pointer, because the lead is given
    // out at the moment of touching down.
    Input::OnTouch(4, PointerAction::Down, {200, 200});
    EXPECT_EQ(Input::mousePosition(), (Vec2{200, 200}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 4 goes down and up within one frame; the press must not get lost, and the Step still
    // delivers down, up and click.
    Input::OnTouch(4, PointerAction::Up, {200, 200});
    Step();
    EXPECT_EQ(target->seen, (std::vector<std::string>{"down:left", "up:left", "click:left",
                                                      "down:left", "up:left", "click:left"}));
}

TEST_F(TouchTest, TheMouseKeepsWorkingAndAFingerCannotTakeItsPress) {
    Input::OnPointer(PointerAction::Move, {300, 300});
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 300}));
    Input::OnPointer(PointerAction::Down, {300, 300});
    // The mouse holds the press at this point, so the finger is listed as a touch without moving
    // the pointer.
    Input::OnTouch(1, PointerAction::Down, {1200, 700});
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 300}));
    EXPECT_EQ(Input::touchCount(), 1) << "the finger is still seen as a touch";
    Step();
    Input::OnPointer(PointerAction::Up, {300, 300});
    Step();
    EXPECT_EQ(target->seen, (std::vector<std::string>{"down:left", "up:left", "click:left"}));
}

TEST_F(TouchTest, RightAndMiddleButtonsHaveTheirOwnPressesAndEventsSayWhich) {
    Input::OnPointer(PointerAction::Down, {300, 300}, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The middle button goes down while the right one is still held, and both changes fall into
    // one frame. The events keep the order of the reports: down:middle, then up:right with its
    // click.
    Input::OnPointer(PointerAction::Down, {300, 300}, 2);
    Input::OnPointer(PointerAction::Up, {300, 300}, 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    Step();
    Input::OnPointer(PointerAction::Move, {1000, 300});  // off the target
    // The release is off the target, so the object that took the press still gets its up, but no
    // click follows.
    Input::OnPointer(PointerAction::Up, {1000, 300}, 2);
    Step();
    EXPECT_EQ(target->seen, (std::vector<std::string>{"down:right", "down:middle", "up:right",
                                                      "click:right", "up:middle"}));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_FALSE(Input::GetMouseButtonDown(3)) << "no such button";
}

TEST_F(TouchTest, ButtonsAnswerTheLeftButtonAndFingersOnly) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Button", canvas);
    go->AddComponent<RectTransform>()->Set({0, 0}, {100, 100}, {100, 100});
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Step();
    // The right and middle buttons press and release on the very point that the finger taps
    // afterwards, so only the kind of press can explain the difference in the count.
    for (int button : {1, 2}) {
        Input::OnPointer(PointerAction::Down, {100, 100}, button);
        Input::OnPointer(PointerAction::Up, {100, 100}, button);
        Step();
    }
    EXPECT_EQ(clicks, 0);
    // 0 is a valid finger id, and a finger counts as the left button.
    Input::OnTouch(0, PointerAction::Down, {100, 100});
    Input::OnTouch(0, PointerAction::Up, {100, 100});
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
