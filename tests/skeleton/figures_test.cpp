// The figures the game ships: every animation the screens and games ask for exists, every
// picture loads, and the figures draw.
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Clips carry these names as written, figures in lower case: "Brann" gives figure "brann" with the
// clip "In_Brann".
const char* kNames[5] = {"Brann", "Sola", "Pim", "Tobo", "Marro"};

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class Figures : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Reads the shipped assets from the source tree, so a picture missing there fails these
        // tests.
        Resources::SetRoots({std::string(WHEELIX_SOURCE_DIR) + "/assets"});
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        // Black reads back as pixel value 0, which is how Covered tells drawn from empty.
        cam->backgroundColor = Color::Black();
    }
    // Looks at every attachment of every slot, including those not shown in the setup pose, which
    // a rendered frame would not reveal.
    static void ExpectComplete(const SkeletonData& d) {
        for (const SlotData& s : d.slots)
            for (const AttachmentData& a : s.attachments) {
                EXPECT_TRUE(a.sprite) << d.name << "/" << s.name << "/" << a.name;
                EXPECT_GT(a.size.x, 0) << d.name << "/" << s.name << "/" << a.name;
            }
    }
    // Share of the pixels of a screen rectangle (y-up) that are not the black background.
    double Covered(Rect r, int step = 6) {
        // Samples a grid instead of each pixel: a 300 x 300 rectangle at step 6 gives 50 x 50 =
        // 2500 samples.
        int hit = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < r.yMax(); y += step)
            for (int x = static_cast<int>(r.x); x < r.xMax(); x += step) {
                // Points off the screen are left out of the total too, so a figure partly outside
                // is judged by its visible part.
                if (x < 0 || y < 0 || x >= 1334 || y >= 750) continue;
                ++all;
                // The rectangle counts y upwards and PixelAt counts rows downwards, so y = 0 is
                // row 749.
                if (PixelAt(x, 749 - y) != 0) ++hit;
            }
        // With no sample on the screen the share is 0, which avoids a division by zero.
        return all ? static_cast<double>(hit) / all : 0;
    }
};

TEST_F(Figures, EachCharacterHasEveryAnimationItIsAskedFor) {
    const std::vector<std::string> common = {"idle", "action", "ok",   "wrong",
                                             "hit",  "throw",  "talk", "wave"};
    for (const char* n : kNames) {
        auto d = SkeletonData::Figure(Lower(n));
        // An assertion, not an expectation: the lines below dereference the figure, so a missing
        // one has to end the test.
        ASSERT_TRUE(d) << n;
        ExpectComplete(*d);
        for (const auto& a : common) EXPECT_TRUE(d->FindAnimation(a)) << n << " " << a;
        for (std::string pre : {"In_", "Idle_", "Wrong_In_", "Wrong_Idle_"})
            EXPECT_TRUE(d->FindAnimation(pre + n)) << pre << n;
        EXPECT_TRUE(d->FindAnimation("idle")->duration > 1) << n;
    }
    // The finish screen's one figure holds the pairs of all five, each showing its character.
    auto fin = SkeletonData::Figure("finish");
    ASSERT_TRUE(fin);
    ExpectComplete(*fin);
    for (const char* n : kNames)
        for (std::string pre : {"In_", "Idle_", "Wrong_In_", "Wrong_Idle_"})
            EXPECT_TRUE(fin->FindAnimation(pre + n)) << pre << n;
    auto cur = SkeletonData::Figure("transition");
    ASSERT_TRUE(cur);
    ExpectComplete(*cur);
    EXPECT_TRUE(cur->FindAnimation("in"));
    EXPECT_TRUE(cur->FindAnimation("out"));
}

TEST_F(Figures, ABrokenFigureFileIsRefusedWithAnError) {
    LogCapture log;
    EXPECT_EQ(SkeletonData::Load("figures/no_such_figure.json"), nullptr);
    EXPECT_TRUE(log.Contains("Skeleton: figure not found: figures/no_such_figure.json"));
    std::string err;
    // The parent "zz" names no bone in the list. The result is null and the reason comes back
    // through err.
    EXPECT_EQ(SkeletonData::FromJson("{\"bones\":[{\"name\":\"a\",\"parent\":\"zz\"}]}", "", &err),
              nullptr);
    EXPECT_EQ(err, "unknown bone \"zz\"");
    EXPECT_EQ(SkeletonData::FromJson("{not json", "", &err), nullptr);
    // The picture's path climbs out of the "figures" folder passed as base, and the figure must be
    // refused for that alone.
    EXPECT_EQ(SkeletonData::FromJson(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a",
        "attachments":{"p":{"svg":"../../etc/passwd"}}}]})",
                                     "figures", &err),
              nullptr);
    EXPECT_NE(err.find("leaves the figures folder"), std::string::npos);
}

TEST_F(Figures, EveryCharacterDrawsVisiblePixelsInItsBoundsInTheWorldAndInTheUI) {
    for (int i = 0; i < 5; ++i) {
        // A fresh scene per character keeps the pixels of the one before out of the count. The
        // camera is built again for the same reason.
        Engine::ResetForTests();
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = Color::Black();
        GameObject* go = GameObject::Create(kNames[i]);
        // Placed left of the centre while the UI figure sits right of it, so both can be measured
        // in one frame.
        go->transform().localPosition = {-3, -2};
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonData = SkeletonData::Figure(Lower(kNames[i]));
        sa->startingAnimation = "idle";
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* ui = GameObject::Create("UIFigure", canvas);
        ui->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {300, 0}, {300, 300});
        auto* g = ui->AddComponent<SkeletonGraphic>();
        g->skeletonData = SkeletonData::Figure("finish");
        // The finish figure holds clips for all five characters; this one picks whose is drawn.
        g->startingAnimation = std::string("Idle_") + kNames[i];
        Steps(10);
        Render();
        Rect world;
        // Fills world with the figure's rectangle on the screen; without bounds the shares below
        // would mean nothing.
        ASSERT_TRUE(sa->ScreenBounds(cam->worldToScreen(), world));
        EXPECT_GT(Covered(world), 0.25) << kNames[i];
        // The UI rectangle is 300 wide and centred 300 right of the screen's middle at (667, 375).
        // Its left edge is 667 + 300 - 150 = 817, and its bottom edge is 375 - 150 = 225.
        EXPECT_GT(Covered({667 + 150, 375 - 150, 300, 300}), 0.2) << kNames[i];
        // Nothing leaks far outside: the left half of the screen above the world figure is empty.
        EXPECT_LT(Covered({0, world.yMax() + 40, 600, 200}), 0.01) << kNames[i];
    }
}

TEST_F(Figures, TheCurtainCoversTheWholeScreenWhenInEndsAndClearsItWhenOutEnds) {
    // Closed, not one pixel of what is behind may show: the scene is swapped there.
    {
        GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Curtain", canvas);
        go->AddComponent<RectTransform>()->Stretch();
        auto* g = go->AddComponent<SkeletonGraphic>();
        g->skeletonData = SkeletonData::Figure("transition");
        g->fit = SkeletonGraphic::Fit::Cover;
        Step();
        Render();
        // Step 10 takes 134 x 75 = 10050 samples, so up to 100 stray ones still pass.
        EXPECT_LT(Covered({0, 0, 1334, 750}, 10), 0.01);  // the setup pose is open
        g->animationState().SetAnimation(0, "in", false);
        StepUntil([&] { return g->animationState().GetCurrent(0)->isComplete(); }, 60);
        // The clip does not loop and is held at its end, so one more step cannot move the curtain
        // on before the picture is taken.
        Step();
        Render();
        // Exact equality works here: when hit equals all, the division gives exactly 1.0. A single
        // miss among the 267 x 150 samples fails.
        EXPECT_EQ(Covered({0, 0, 1334, 750}, 5), 1.0);
        g->animationState().SetAnimation(0, "out", false);
        StepUntil([&] { return g->animationState().GetCurrent(0)->isComplete(); }, 60);
        Step();
        Render();
        EXPECT_LT(Covered({0, 0, 1334, 750}, 10), 0.01);
    }
}

}  // namespace
