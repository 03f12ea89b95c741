// A vertical scroll view driven by pointer drags: following the finger, gliding, its limits, and
// the buttons inside it.
#include "platform/ui/scroll_rect.h"

#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_mask_2d.h"
#include "tests/support/test_runtime.h"
#include "tests/ui/ui_fixture.h"

using namespace wx;
using namespace wxtest;

namespace {

class ScrollRectTest : public RuntimeTest {
protected:
    // A 400 x 300 view in the middle of the screen over a 400 x 1000 content that starts at the
    // top; a button sits in the content's first 100 units.
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject* canvas = MakeCanvas();
        Image* view = MakeImage("View", canvas, {0, 0}, {400, 300}, Color::White());
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = GameObject::Create("Content", view->gameObject());
        content = c->AddComponent<RectTransform>();
        content->Set({0.5f, 1}, {0, 0}, {400, 1000}, {0.5f, 1});
        scroll->content = content;
        Image* b = MakeImage("Button", c, {0, 0}, {200, 80}, Color::White());
        b->gameObject()->GetComponent<RectTransform>()->Set({0.5f, 1}, {0, -50}, {200, 80});
        button = b->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        Step();
    }
    // Screen y-up; the view's centre is (667, 375) and the button's centre (667, 475).
    void Drag(Vec2 from, Vec2 to, int frames) {
        Input::OnPointer(PointerAction::Down, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Input::OnPointer(PointerAction::Move,
                             Vec2::Lerp(from, to, static_cast<float>(i) / frames));
            Step();
        }
        Input::OnPointer(PointerAction::Up, to);
        Step();
    }
    float y() const { return content->anchoredPosition.y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, FollowsTheDragThenGlidesAndStops) {
    int changes = 0;
    scroll->onValueChanged.Add([&](Vec2) { ++changes; });
    Drag({667, 300}, {667, 450}, 10);
    float afterDrag = y();
    // The first few pixels only tell a drag from a tap.
    EXPECT_GT(afterDrag, 130);
    EXPECT_LE(afterDrag, 150);
    Steps(5);
    EXPECT_GT(y(), afterDrag + 20) << "keeps moving after the release";
    EXPECT_TRUE(StepUntil([&] { return scroll->velocity.y == 0; }, 600));
    float rest = y();
    Steps(30);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_LE(rest, 700) << "an elastic view springs back inside the content";
    EXPECT_GT(changes, 5);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - rest / 700, 1e-3);
}

TEST_F(ScrollRectTest, WithoutInertiaItStopsAtTheRelease) {
    scroll->inertia = false;
    Drag({667, 300}, {667, 400}, 10);
    float afterDrag = y();
    Steps(20);
    EXPECT_FLOAT_EQ(y(), afterDrag);
}

TEST_F(ScrollRectTest, ElasticOverscrollIsDampedAndSpringsBack) {
    Drag({667, 400}, {667, 200}, 10);  // pulls the top of the content down into the view
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -150) << "the pull is damped";
    EXPECT_TRUE(StepUntil([&] { return std::fabs(y()) < 0.01f && scroll->velocity.y == 0; }, 300));
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheContent) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({667, 400}, {667, 200}, 10);
    EXPECT_FLOAT_EQ(y(), 0);
    // A long fast fling to the end stops exactly at it.
    for (int i = 0; i < 4; ++i) {
        Drag({667, 240}, {667, 510}, 2);
        Steps(20);
    }
    Steps(200);
    EXPECT_FLOAT_EQ(y(), 700);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, AButtonInsideClicksOnlyWithoutADrag) {
    Drag({667, 475}, {667, 475}, 2);
    EXPECT_EQ(clicks, 1);
    Drag({667, 475}, {667, 530}, 5);
    EXPECT_EQ(clicks, 1) << "a drag that started on the button scrolls instead";
    EXPECT_GT(y(), 20);
}

TEST_F(ScrollRectTest, ContentScrolledOutOfTheViewCatchesNoPointer) {
    scroll->SetVerticalNormalizedPosition(1 - 50.0f / 700);
    Step();
    EXPECT_NEAR(y(), 50, 1e-3);
    // The button's centre is now on the view's top edge: its upper half is outside.
    Drag({667, 545}, {667, 545}, 1);
    EXPECT_EQ(clicks, 0);
    Drag({667, 505}, {667, 505}, 1);
    EXPECT_EQ(clicks, 1) << "its lower part, inside the view, still answers";
}

}  // namespace
