/*
 * Checks the world queries, by point, circle and ray, against shapes whose edges are easy to work
 * out by hand. Gravity is switched off where the shapes must stay put, and most queries run
 * straight after the objects are built, so new colliders must be visible without a step. The flag
 * that hides triggers from queries is shared static state, so the tests that clear it set it back.
 */
#include "platform/physics/physics2d.h"

#include "tests/physics/physics_test_util.h"

using namespace wx;

namespace wxtest {
namespace {

class Physics2DTest : public RuntimeTest {};

TEST_F(Physics2DTest, OverlapPointFindsShapesWithAndWithoutBodies) {
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox("Rotated", {0, 0}, {2, 1});
    box->transform().localRotation = 90;  // now 1 wide and 2 tall
    GameObject* zone = MakeBox("Zone", {5, 0}, {1, 1}, true);
    Rigidbody2D* ball = MakeBall("Ball", {0, 5}, 0.5f);
    auto* l = GameObject::Create("L");
    l->transform().localPosition = {-5, 0};
    l->transform().localScale = {2, 2};
    // An L of three unit squares (concave) at double size.
    l->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        Vec2 at;
        GameObject* expected;
    };
    // Points just inside and outside each shape. The turned box reaches 1 up but 0.5 sideways, so
    // (0, 0.9) hits and (0.9, 0) misses. For the L, subtract its position and halve: (-2.5, 2.5)
    // becomes (1.25, 1.25), which is in the notch.
    const Case cases[] = {
        {{0, 0.9f}, box},        {{0.9f, 0}, nullptr},
        {{5.4f, 0.4f}, zone},    {{0.3f, 5.3f}, ball->gameObject()},
        {{0.5f, 5.5f}, nullptr}, {{-4.5f, 3.5f}, l},
        {{-2.5f, 0.5f}, l},      {{-2.5f, 2.5f}, nullptr},  // the L's notch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        Collider2D* hit = Physics2D::OverlapPoint(c.at);
        EXPECT_EQ(hit ? hit->gameObject() : nullptr, c.expected);
    }
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    Physics2D::queriesHitTriggers = true;

    // The body moved: queries and the pointer's hit test both see it where it is now.
    ball->SetVelocity({0, -10});
    // Fifteen frames are a quarter of a second, so at 10 units per second the ball drops from 5 to
    // roughly 2.5.
    Steps(15);
    Vec2 now = ball->transform().position();
    ASSERT_LT(now.y, 3);
    Collider2D* hit = Physics2D::OverlapPoint(now);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), ball->gameObject());
    EXPECT_TRUE(hit->OverlapPoint(now));
}

TEST_F(Physics2DTest, OverlapCircleAndRaycast) {
    Physics2D::SetGravity({0, 0});
    GameObject* near = MakeBox("Near", {3, 0}, {1, 1});
    GameObject* far = MakeBox("Far", {6, 0}, {1, 1});
    GameObject* zone = MakeBox("Zone", {1.5f, 0}, {0.5f, 3}, true);

    // The facing sides of the two boxes, at x = 3.5 and 5.5, are both 1 away from the centre: a
    // radius of 1.05 reaches both and 0.9 reaches neither.
    auto all = Physics2D::OverlapCircleAll({4.5f, 0}, 1.05f);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 0.9f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 3}, 1), nullptr);

    // The direction has length 2, yet the distance comes back in world units: 1.5 - 0.25 = 1.25 to
    // the zone's left side.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), zone);
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
    Physics2D::queriesHitTriggers = false;
    hit = Physics2D::Raycast({0, 0}, {1, 0});
    // Restored before the assertion, because a failing ASSERT leaves the test at once and would
    // skip it.
    Physics2D::queriesHitTriggers = true;
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));  // too short
    hit = Physics2D::Raycast({10, 0}, {-1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), far);
    // A zero direction points nowhere and gives no hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

// A box without height, three points on one line and a circle of radius 0 have no area. They must
// neither stop a falling ball nor answer a point query.
TEST_F(Physics2DTest, DegenerateShapesAreLeftOut) {
    auto* flat = MakeBox("Flat", {0, 0}, {1, 0});
    auto* go = GameObject::Create("Line");
    go->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {2, 2}};
    go->AddComponent<CircleCollider2D>()->radius = 0;
    Rigidbody2D* ball = MakeBall("Ball", {0, 2});
    Steps(120);  // falls through them all
    EXPECT_LT(ball->position().y, -2);
    EXPECT_EQ(
        Physics2D::OverlapPoint({0, 0}) ? Physics2D::OverlapPoint({0, 0})->gameObject() : nullptr,
        nullptr);
    (void)flat;
}

}  // namespace
}  // namespace wxtest
