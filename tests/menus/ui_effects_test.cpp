// The small effects scenes put on their objects: the endless strip, the mask's frames, the
// spinning border, the tap forwarders, the animation played whenever an object is shown and the
// camera that renders the scene into a picture for a screen effect.
#include <cmath>
#include <string>
#include <vector>

#include "menus/action_on_click.h"
#include "menus/action_on_click_ui.h"
#include "menus/border_rotation.h"
#include "menus/mask_animator.h"
#include "menus/on_enable_animation.h"
#include "menus/parallax.h"
#include "menus/screen_effects_camera.h"
#include "platform/anim/animator.h"
#include "platform/camera.h"
#include "platform/effects/render_texture.h"
#include "platform/effects/sprite_mask.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"
#include "platform/ui/raw_image.h"
#include "tests/support/test_runtime.h"

namespace {

using Menu::Parallax;

// Twice as wide as high, like the 10 by 5 world size that Strip gives it, so the tile is not
// distorted. The mask test uses the same picture for its three frames and tells them apart by
// sprite, not by looks.
const char* kTile =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect width="100" height="50" fill="#9fcdf7"/></svg>)";

// The scrolling switch and the speed scale are static and so shared by all strips. They are set at
// both ends of a test, so one that stops or slows the strips does not affect the next.
class UiEffectsTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Parallax::isMoving = true;
        Parallax::speedScale = 1;
    }
    void TearDown() override {
        Parallax::isMoving = true;
        Parallax::speedScale = 1;
        RuntimeTest::TearDown();
    }
    // A strip tile 10 world units wide.
    Parallax* Strip(const char* name, float speed) {
        wx::GameObject* go = wx::CreateSpriteObject(name, wx::Sprite::FromSvg(name, kTile), nullptr,
                                                    {0, 0}, {10, 5});
        auto* p = go->AddComponent<Parallax>();
        // Set before any frame has run, so the component starts with this speed.
        p->speed = speed;
        return p;
    }
    static float X(wx::GameObject* go) { return go->transform().localPosition.x; }
};

// Watches one strip and the copy it makes of itself through four swaps, at full and at half speed.
// The two must stay one tile width, 10 units, apart while they change places.
TEST_F(UiEffectsTest, TheStripLeapfrogsOneTileBehindAndStaysSeamless) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Parallax::speedScale = scale;
        Parallax* p = Strip("Sky", 2);
        Step();
        ASSERT_TRUE(p->ready());
        wx::GameObject* me = p->gameObject();
        wx::GameObject* copy = p->other();
        ASSERT_NE(copy, nullptr);
        // The original moves both tiles. A copy with its own Parallax would move a second time and
        // could make a further copy.
        EXPECT_EQ(copy->GetComponent<Parallax>(), nullptr) << "the copy does not scroll itself";
        EXPECT_NE(copy->GetComponent<wx::SpriteRenderer>(), nullptr);
        EXPECT_NEAR(X(me) - X(copy), 10, 0.05f);
        // Every 10 / speed seconds (longer at a lower scale) the right tile jumps behind the left.
        const int framesPerSwap = static_cast<int>(std::lround(10 / 2.0 / scale * 60));
        const float before = X(me);
        // At 60 frames a second a tile of 10 units at speed 2 takes 300 frames, or 600 at half
        // scale. Looking 10 frames before and 10 after the expected swap leaves room for rounding
        // in the exact frame.
        Steps(framesPerSwap - 10);
        EXPECT_GT(X(me), before);
        EXPECT_GT(X(me), X(copy)) << "before the swap this object leads";
        Steps(20);
        EXPECT_LT(X(me), X(copy)) << "after it the copy leads";
        EXPECT_NEAR(std::fabs(X(me) - X(copy)), 10, 0.05f) << "no gap, no overlap";
        // The tiles take turns: over more swaps the pair stays together, each jumping in turn.
        for (int swap = 2; swap <= 4; ++swap) {
            SCOPED_TRACE(swap);
            // The samples sit about 10 frames past a swap, so one whole period later exactly one
            // more swap has happened and the lead must have changed hands.
            const bool meLeadsBefore = X(me) > X(copy);
            Steps(framesPerSwap);
            EXPECT_NE(X(me) > X(copy), meLeadsBefore);
            EXPECT_NEAR(std::fabs(X(me) - X(copy)), 10, 0.05f);
        }
        Parallax::isMoving = false;
        const float still = X(copy);
        // Long enough to tell: in 30 frames a moving strip would cover 1 unit, or 0.5 at half
        // scale.
        Steps(30);
        EXPECT_FLOAT_EQ(X(copy), still);
        // Put back by hand, since SetUp does not run again between the two rounds and the next
        // strip has to move.
        Parallax::isMoving = true;
        wx::Destroy(me);
        // The copy is an object in its own right and is destroyed as well, so the second round
        // begins without tiles from the first.
        wx::Destroy(copy);
        Step();
    }
}

TEST_F(UiEffectsTest, ARelativeLayerTakesItsSpeedFromItsReferenceWhicheverStartsFirst) {
    Parallax* far = Strip("Far", 2);
    Parallax* near = Strip("Near", 7);
    near->type = Parallax::Type::Relative;
    near->relativeTo = far;
    // Called with no Step before it, so neither layer has started; Init has to bring the reference
    // up itself, which the check of far->ready() confirms. The near layer was given 7 so that one
    // still going by its own speed would show.
    near->Init();  // before its reference has started
    EXPECT_TRUE(far->ready());
    EXPECT_NEAR(near->speedAbs(), 2.4f, 1e-5f);
}

// Three ways to end after the last frame: stay on frame 2, start again at frame 0, or destroy the
// root object, and the mask under it.
TEST_F(UiEffectsTest, TheMaskStepsThroughItsFramesAndThenHoldsLoopsOrGoes) {
    struct Row {
        bool loop, selfDestroy;
        int frameAfter;
        bool rootGone;
    };
    for (const Row& r :
         {Row{false, false, 2, false}, Row{true, false, 0, false}, Row{false, true, 2, true}}) {
        SCOPED_TRACE(::testing::Message() << r.loop << r.selfDestroy);
        wx::GameObject* root = wx::GameObject::Create("Root");
        wx::GameObject* go = wx::GameObject::Create("Mask", root);
        auto* mask = go->AddComponent<wx::SpriteMask>();
        auto* anim = go->AddComponent<Menu::MaskAnimator>();
        for (int i = 0; i < 3; ++i)
            anim->sprites.push_back(wx::Sprite::FromSvg("f" + std::to_string(i), kTile));
        anim->loop = r.loop;
        anim->selfDestroy = r.selfDestroy;
        anim->rootObject = root;
        anim->frameDuration = 0.1f;
        // Gives the component a frame to start before the animation is asked for.
        Step();
        anim->StartAnimation();
        EXPECT_EQ(mask->sprite, anim->sprites[0]);
        Steps(14);  // 0.23 s: the third frame
        EXPECT_EQ(anim->frame(), 2);
        // Twenty frames in all, 0.33 s: past the 0.3 s that three frames take, but short of 0.4,
        // so a looping mask is still on frame 0.
        Steps(6);  // past the last frame's time
        if (r.rootGone) {
            EXPECT_EQ(wx::FindObject("Root"), nullptr);
            // The mask and its animator went with the root, so their pointers must not be used
            // below, nor the root destroyed again.
            continue;
        }
        EXPECT_EQ(anim->frame(), r.frameAfter);
        EXPECT_EQ(mask->sprite, anim->sprites[r.frameAfter]);
        // The name is used again in each row, and the last row looks it up to see that it is gone;
        // a root left over from an earlier row would be found instead.
        wx::Destroy(root);
        Step();
    }
}

TEST_F(UiEffectsTest, TheBorderTurnsBySpeedTimesTheFrameTime) {
    wx::GameObject* go = wx::GameObject::Create("Border");
    go->AddComponent<Menu::BorderRotation>()->speed = 90;
    Steps(30);
    // Half a second at 90 degrees a second. The tolerance is just over the 1.5 degrees of a single
    // frame, so it does not matter whether the first frame already turns the border.
    EXPECT_NEAR(go->transform().localRotation, 45, 1.6f);
}

TEST_F(UiEffectsTest, TheForwardersRunTheirActions) {
    wx::GameObject* go = wx::GameObject::Create("Button");
    int down = 0, click = 0;
    auto* a = go->AddComponent<Menu::ActionOnClick>();
    a->function = {[&] { ++down; }, [&] { down += 10; }};
    auto* b = go->AddComponent<Menu::ActionOnClickUI>();
    b->function = [&] { ++click; };
    wx::PointerEventData e;
    a->OnPointerDown(e);
    b->OnPointerClick(e);
    b->function = nullptr;
    b->OnPointerClick(e);  // nothing bound: nothing happens
    // 1 from the first action and 10 from the second: 11 shows that both ran, and ran once.
    EXPECT_EQ(down, 11);
    EXPECT_EQ(click, 1);
}

// A panel that pops in plays its animation from the start each time it is shown, even when it
// was hidden halfway through; without a name it leaves the animator as it is.
TEST_F(UiEffectsTest, AnObjectShownAgainPlaysItsAnimationFromTheStart) {
    auto frames = [](const std::string& prefix, int n) {
        std::vector<wx::SpritePtr> out;
        for (int i = 0; i < n; ++i)
            out.push_back(wx::Sprite::FromSvg(prefix + std::to_string(i), kTile));
        return out;
    };
    for (const char* name : {"Pop", ""}) {
        SCOPED_TRACE(*name ? name : "no name");
        wx::GameObject* go = wx::GameObject::Create("Panel");
        auto* sr = go->AddComponent<wx::SpriteRenderer>();
        auto* animator = go->AddComponent<wx::Animator>();
        animator->AddFrameState("Idle", frames("idle", 2), 10, true);
        animator->AddFrameState("Pop", frames("pop", 3), 10, false);
        go->SetActive(false);
        go->AddComponent<Menu::OnEnableAnimation>()->animationName = name;
        const std::string first = *name ? "pop0" : "idle";
        for (int shown = 0; shown < 2; ++shown) {
            go->SetActive(true);
            if (!*name) Step(0.1);  // the animator's own state, from its start
            ASSERT_TRUE(sr->sprite);
            EXPECT_EQ(sr->sprite->name.substr(0, first.size()), first) << "shown " << shown;
            Steps(2, 0.1);  // partway through, then hidden
            go->SetActive(false);
            Step(0.1);
        }
        wx::Destroy(go);
        Step();
    }
}

// The effects camera renders into a picture of the screen's size shown untinted in its image;
// after every load it copies the new main camera's framing, and it keeps to that camera's place.
TEST_F(UiEffectsTest, TheEffectsCameraRendersIntoAPictureAndFollowsTheMainCamera) {
    wx::Screen::SetSize(1334, 750);
    Menu::ScreenEffectsCamera* effects = nullptr;
    wx::SceneManager::Register("EffectsUnderTest", [&](wx::Scene) {
        wx::GameObject* main = wx::GameObject::Create("Main Camera");
        main->AddComponent<wx::Camera>()->orthographicSize = 6;
        main->transform().localPosition = {3, -2};
        wx::GameObject* host = wx::GameObject::Create("Effects");
        wx::GameObject* camObject = wx::GameObject::Create("EffectsCam", host);
        auto* cam = camObject->AddComponent<wx::Camera>();
        cam->SetEnabled(false);
        auto* image = wx::GameObject::Create("Target")->AddComponent<wx::RawImage>();
        image->color = {0.2f, 0.2f, 0.2f, 0.5f};
        effects = host->AddComponent<Menu::ScreenEffectsCamera>();
        effects->cam = cam;
        effects->targetImage = image;
        wx::DontDestroyOnLoad(host);
        wx::DontDestroyOnLoad(image->gameObject());
    });
    wx::SceneManager::LoadSceneNow("EffectsUnderTest");
    Step();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->texture());
    EXPECT_EQ(effects->texture()->width(), 1334);
    EXPECT_EQ(effects->texture()->height(), 750);
    wx::Camera* cam = effects->cam.get();
    EXPECT_TRUE(cam->enabled());
    EXPECT_EQ(cam->targetTexture, effects->texture());
    EXPECT_EQ(effects->targetImage->texture, effects->texture());
    EXPECT_EQ(effects->targetImage->color, wx::Color::White());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
    EXPECT_EQ(effects->transform().position(), (wx::Vec2{3, -2}));

    // The main camera moves: followed after the frame's updates.
    wx::Camera* main = nullptr;
    for (wx::Camera* c : wx::Camera::allCameras())
        if (c != cam) main = c;
    ASSERT_NE(main, nullptr);
    main->transform().localPosition = {5, 1};
    Step();
    EXPECT_EQ(effects->transform().position(), (wx::Vec2{5, 1}));

    // A new screen with a camera of its own framing.
    wx::SceneManager::Register("NextUnderTest", [](wx::Scene) {
        wx::GameObject* next = wx::GameObject::Create("Main Camera");
        next->AddComponent<wx::Camera>()->orthographicSize = 4;
        next->transform().localPosition = {-7, 0};
    });
    wx::SceneManager::LoadSceneNow("NextUnderTest");
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
    EXPECT_EQ(effects->transform().position(), (wx::Vec2{-7, 0}));

    // Switched off, it no longer takes up the framing of the screens that load.
    effects->SetEnabled(false);
    wx::SceneManager::LoadSceneNow("EffectsUnderTest");
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
    wx::Destroy(effects->gameObject());
    Step();
}

}  // namespace
