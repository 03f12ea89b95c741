// Taps that follow the shape: polygons of several outlines and pictures' own alpha.
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/physics/physics2d.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// An opaque disc on a transparent square.
SpritePtr Disc() {
    return Sprite::FromSvg("disc",
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<circle cx="50" cy="50" r="50" fill="#fff"/></svg>)");
}

// Only the left half painted: tells a flip from none.
SpritePtr LeftHalf() {
    return Sprite::FromSvg("left",
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect width="50" height="100" fill="#fff"/></svg>)");
}

// The tests think in world units while the pointer works in screen pixels, so cam must belong to
// the world currently under test.
class ShapeHitTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        cam = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // Sends the world point through the camera to the screen and asks what lies on top there; null
    // means that nothing was hit.
    GameObject* TopAt(Vec2 world) {
        return EventSystem::RaycastTop(cam->WorldToScreenPoint(world));
    }
    Camera* cam = nullptr;
};

TEST_F(ShapeHitTest, APolygonOfSeveralOutlinesHitsInsideAnyOfThem) {
    GameObject* go = GameObject::Create("Islands");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{-3, -1}, {-1, -1}, {-2, 1}});               // a triangle on the left
    // Index 2 is set before index 1 exists, so the count grows to 3 with an empty outline in
    // between, which line by line must not count as a shape until it is filled.
    poly->SetPath(2, {{1, -1}, {3, -1}, {3, 1}, {2, 0}, {1, 1}});  // a notched block, right
    EXPECT_EQ(poly->pathCount(), 3) << "the outline between is left empty";
    poly->SetPath(1, {{-0.5f, 2}, {0.5f, 2}, {0.5f, 3}, {-0.5f, 3}});
    Step();
    struct Case {
        Vec2 p;
        bool inside;
    };
    // At y = 0 the triangle spans x -2.5 to -1.5, so (-2, 0) is in; at y = 0.8 it has narrowed to
    // -2.1 to -1.9, so (-1.2, 0.8) is out though inside its bounding box. The block's top edge
    // dips from y = 1 at x = 1 to y = 0 at x = 2 and rises again: at x = 2.9 it is 0.9, so 0.6 is
    // in, while (2, 0.5) lies above the dip.
    for (Case c : {Case{{-2, 0}, true},
                   {{-1.2f, 0.8f}, false},
                   {{0, 2.5f}, true},
                   {{0, 0}, false},
                   {{1.5f, 0}, true},
                   {{2, 0.5f}, false} /* in the notch */,
                   {{2.9f, 0.6f}, true}}) {
        // Pointer and physics are asked about the same point and have to agree.
        EXPECT_EQ(TopAt(c.p) == go, c.inside) << c.p.x << "," << c.p.y << " (pointer)";
        EXPECT_EQ(Physics2D::OverlapPoint(c.p) == poly, c.inside)
            << c.p.x << "," << c.p.y << " (physics)";
    }
    // The bounds enclose all three outlines: x from -3 to 3 and y from -1 up to the square's top
    // at 3.
    EXPECT_EQ(poly->LocalBounds(), (Rect{-3, -1, 6, 4}));
    // Keeps only outline 0, the triangle, so the point (1.5, 0) in the block, a hit before, now
    // reaches nothing.
    poly->SetPathCount(1);
    Step();
    EXPECT_EQ(TopAt({1.5f, 0}), nullptr);
    EXPECT_EQ(TopAt({-2, 0}), go);
}

TEST_F(ShapeHitTest, TheAlphaOfThePictureDecidesWhateverItsScaleRotationOrFlip) {
    struct Case {
        const char* what;
        Vec2 scale;
        float rotation;
        bool flipX;
        SpritePtr sprite;
        std::vector<std::pair<Vec2, bool>> localHits;  // in the sprite's own units (-1..1)
    };
    SpritePtr disc = Disc(), left = LeftHalf();
    // Box and art are 2 x 2, so the disc has radius 1 in local units: (0.9, 0.9) is about 1.27
    // from the centre and misses, (0.95, 0) hits. Scale and rotation move the world point but not
    // the expected answer; the flip is the renderer's alone, so it swaps the answers for the half
    // picture.
    std::vector<Case> cases = {
        {"disc",
         {1, 1},
         0,
         false,
         disc,
         {{{0, 0}, true}, {{0.9f, 0.9f}, false}, {{0.95f, 0}, true}}},
        {"scaled disc", {2, 0.5f}, 0, false, disc, {{{0.8f, 0}, true}, {{0.8f, 0.8f}, false}}},
        {"turned disc",
         {1.5f, 1.5f},
         45,
         false,
         disc,
         {{{0.6f, 0.6f}, true}, {{-0.9f, 0.9f}, false}}},
        {"half", {1, 1}, 30, false, left, {{{-0.5f, 0}, true}, {{0.5f, 0}, false}}},
        {"flipped half", {1, 1}, 30, true, left, {{{-0.5f, 0}, false}, {{0.5f, 0}, true}}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world, so that no earlier piece can take the tap; the
        // camera goes with it and cam must be set anew.
        Engine::ResetForTests();
        cam = GameObject::Create("Camera")->AddComponent<Camera>();
        GameObject* go = GameObject::Create("Piece");
        go->transform().localScale = c.scale;
        go->transform().localRotation = c.rotation;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->alphaHitTestMinimumThreshold = 0.5f;
        // The art on a child, as scene files put it.
        auto* art = GameObject::Create("Art", go)->AddComponent<SpriteRenderer>();
        art->sprite = c.sprite;
        art->size = {2, 2};
        art->flipX = c.flipX;
        Step();
        for (auto [local, hit] : c.localHits) {
            Vec2 world = go->transform().TransformPoint(local);
            EXPECT_EQ(TopAt(world) == go, hit) << c.what << " at " << local.x << "," << local.y;
        }
        // With a threshold of 0 the picture no longer matters and every point hits, which shows
        // that the misses above came from the alpha and not from points beyond the box.
        box->alphaHitTestMinimumThreshold = 0;
        for (auto [local, hit] : c.localHits)
            EXPECT_EQ(TopAt(go->transform().TransformPoint(local)), go)
                << "the box alone: " << c.what;
    }
}

TEST_F(ShapeHitTest, ATapThroughAClearCornerReachesWhatLiesBelow) {
    GameObject* below = GameObject::Create("Below");
    below->AddComponent<BoxCollider2D>()->size = {4, 4};
    below->AddComponent<SpriteRenderer>()->sortingOrder = 0;
    GameObject* disc = GameObject::Create("Disc");
    auto* box = disc->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    box->alphaHitTestMinimumThreshold = 0.5f;
    auto* r = disc->AddComponent<SpriteRenderer>();
    r->sprite = Disc();
    r->size = {2, 2};
    r->sortingOrder = 5;
    // And the same in the UI: a round button over a square one.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* square = GameObject::Create("Square", canvas);
    // The square covers 0 to 200 on both axes, far from the world taps near the screen's centre,
    // so the two halves of the test don't disturb each other.
    square->AddComponent<RectTransform>()->Set({0, 0}, {100, 100}, {200, 200});
    square->AddComponent<Image>();
    GameObject* round = GameObject::Create("Round", canvas);
    round->AddComponent<RectTransform>()->Set({0, 0}, {100, 100}, {200, 200});
    auto* img = round->AddComponent<Image>();
    img->sprite = Disc();
    img->alphaHitTestMinimumThreshold = 0.5f;
    Step();
    EXPECT_EQ(TopAt({0, 0}), disc);
    // The point is inside both boxes but about 1.27 from the disc's centre, so the disc lets the
    // tap through despite its higher sorting order.
    EXPECT_EQ(TopAt({0.9f, 0.9f}), below);
    EXPECT_EQ(EventSystem::RaycastTop({100, 100}), round);
    // (15, 15) is about 120 from the centre at (100, 100), beyond the round picture's radius of
    // 100 but still within the rectangle they share.
    EXPECT_EQ(EventSystem::RaycastTop({15, 15}), square);
}

}  // namespace
