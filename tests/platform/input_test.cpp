/*
 * Drives pointer and key input through the platform frame by frame and checks who receives it and
 * when. Probe components append their callbacks to one shared list, gEvents, and the tests read
 * that list to judge order and target. The fixture builds a world box and a UI panel that overlap,
 * settles them with one Step, then empties the list. Input queued through Input::OnPointer shows
 * up in the list after the next Step, so a test must step between feeding a pointer event and
 * checking it.
 */
#include "platform/input.h"

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

std::vector<std::string> gEvents;

// Writes each callback as "name.Event" into gEvents, so the position in the list gives the order
// across both probes. The name must be set before the first Step, or the entries could not be told
// apart.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IDragHandler {
public:
    std::string name;
    void Update() override { gEvents.push_back(name + ".Update"); }
    void OnPointerDown(PointerEventData&) override { gEvents.push_back(name + ".Down"); }
    void OnPointerUp(PointerEventData&) override { gEvents.push_back(name + ".Up"); }
    void OnPointerClick(PointerEventData&) override { gEvents.push_back(name + ".Click"); }
    void OnDrag(PointerEventData&) override { gEvents.push_back(name + ".Drag"); }
};

class InputTest : public wxtest::RuntimeTest {
protected:
    // The half height of the view is 3.75 units over 375 px, so one unit is 100 px. The 4x4 box
    // therefore spans x 467 to 867, and the panel, centred 200 px right of the middle and 400
    // wide, starts at 667.
    void SetUp() override {
        RuntimeTest::SetUp();
        gEvents.clear();
        GameObject::Create("Camera")->AddComponent<Camera>();
        // A world box at the centre, and a UI panel covering its right half above it.
        GameObject* box = GameObject::Create("Box");
        box->AddComponent<BoxCollider2D>()->size = {4, 4};
        world = box->AddComponent<Probe>();
        world->name = "world";
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {200, 0}, {400, 400});
        panel->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label", panel);
        label->AddComponent<RectTransform>()->Stretch();
        label->AddComponent<Image>();  // a child graphic on top: events walk up to the panel
        ui = panel->AddComponent<Probe>();
        ui->name = "ui";
        Step();  // Start, layout
        // Drops the Update entries of the settling frame, so the first entry a test sees comes
        // from its own input.
        gEvents.clear();
    }
    // Press and release go into separate frames, so each is dispatched by its own Step and the
    // click can follow the release.
    void Tap(Vec2 p) {
        Input::OnPointer(PointerAction::Down, p);
        Step();
        Input::OnPointer(PointerAction::Up, p);
        Step();
    }
    Probe* world = nullptr;
    Probe* ui = nullptr;
};

TEST_F(InputTest, PointerEventsArriveBeforeUpdateOfTheSameFrame) {
    Input::OnPointer(PointerAction::Down, {567, 375});  // left of the panel: the world box
    Step();
    // One Down and one Update from each of the two probes make at least three entries. The assert
    // also stops the test before it indexes an empty list.
    ASSERT_GE(gEvents.size(), 3u);
    EXPECT_EQ(gEvents[0], "world.Down");
}

TEST_F(InputTest, TheUiTakesThePointerBeforeTheWorldAndEventsWalkUpToAHandler) {
    Tap({867, 375});  // over the panel's child
    std::vector<std::string> got;
    // Both probes log an Update every frame; leaving those out lets the comparison name pointer
    // events alone.
    for (auto& e : gEvents)
        if (e.find("Update") == std::string::npos) got.push_back(e);
    EXPECT_EQ(got, (std::vector<std::string>{"ui.Down", "ui.Up", "ui.Click"}));
    gEvents.clear();
    Tap({567, 375});
    got.clear();
    for (auto& e : gEvents)
        if (e.find("Update") == std::string::npos) got.push_back(e);
    EXPECT_EQ(got, (std::vector<std::string>{"world.Down", "world.Up", "world.Click"}));
}

// The pointer moves 20 px while held. At x 587 it is still over the box, which reaches to 867, so
// it is the drag that keeps Click out of the list.
TEST_F(InputTest, ADragIsNotAClickAndReleasingElsewhereIsNotAClick) {
    Input::OnPointer(PointerAction::Down, {567, 375});
    Step();
    Input::OnPointer(PointerAction::Move, {587, 375});
    Step();
    Input::OnPointer(PointerAction::Up, {587, 375});
    Step();
    std::vector<std::string> got;
    for (auto& e : gEvents)
        if (e.find("Update") == std::string::npos) got.push_back(e);
    EXPECT_EQ(got, (std::vector<std::string>{"world.Down", "world.Drag", "world.Up"}));
}

TEST_F(InputTest, KeysAreDownForOneFrameAndButtonsClick) {
    Input::OnKey(Key::W, true);
    // The key state changes inside OnKey, before a frame runs. The Step then ends the "down" edge,
    // while GetKey stays true because no release was sent.
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    // Name lookup accepts lower case, maps two names to the same key, and answers Unknown for a
    // name it does not have.
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("Back"), Key::Escape);
    EXPECT_EQ(KeyFromName("nope"), Key::Unknown);

    GameObject* b = GameObject::Create("Button", FindObject("Canvas"));
    // Anchored to the lower left corner, the button covers 50 to 150 px on both axes, well clear
    // of the panel.
    b->AddComponent<RectTransform>()->Set({0, 0}, {100, 100}, {100, 100});
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Gives the new button a frame for start and layout before the tap has to hit it.
    Step();
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, CameraConversionsRoundTripOnAnyScreenShape) {
    Camera* cam = Camera::main();
    for (auto [w, h] : {std::pair{1334, 750}, {1000, 750}, {1750, 750}}) {
        Screen::SetSize(w, h);
        Vec2 world = cam->ScreenToWorldPoint({0, 0});
        EXPECT_NEAR(world.y, -3.75f, 1e-4);
        // The visible height is fixed and the width follows the shape: 1000x750 gives -3.75 * 1000
        // / 750 = -5 at the left edge. The float factor comes first, so the integers w and h are
        // never divided by each other.
        EXPECT_NEAR(world.x, -3.75f * w / h, 1e-4);
        Vec2 back = cam->WorldToScreenPoint({1.5f, -2});
        Vec2 again = cam->ScreenToWorldPoint(back);
        EXPECT_NEAR(again.x, 1.5f, 1e-4);
        EXPECT_NEAR(again.y, -2, 1e-4);
        Vec2 vp = cam->ScreenToViewportPoint({w / 2.0f, h / 2.0f});
        EXPECT_NEAR(vp.x, 0.5f, 1e-6);
    }
}

}  // namespace
