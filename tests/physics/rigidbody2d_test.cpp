/*
 * Checks how bodies move and how long they live in the physics world. Frames last 1/60 s by
 * default while physics advances in fixed steps of 0.02 s, so expected values are worked out from
 * elapsed time and step counts rather than from frames. Tests that need undisturbed motion turn
 * gravity off, and those that loop over cases destroy their objects and step once, so that one
 * case does not collide with the next.
 */
#include "platform/physics/rigidbody2d.h"

#include <cmath>

#include "platform/physics/physics2d.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/physics/physics_test_util.h"

using namespace wx;

namespace wxtest {
namespace {

class Rigidbody2DTest : public RuntimeTest {};

TEST_F(Rigidbody2DTest, DroppedBodyFallsByHalfGTSquared) {
    Rigidbody2D* rb = MakeBall("Ball", {0, 10});
    Steps(60);  // one second, 50 physics steps
    float t = 1.0f, g = 9.81f;
    // The integrator is semi-implicit Euler: it runs ahead by g*h*t/2.
    float fallen = 10 - rb->transform().position().y;
    // With 50 steps of 0.02 s the ball falls 5.003 instead of the exact 4.905. The allowance is
    // that lead of 0.098 plus a little rounding.
    EXPECT_NEAR(fallen, 0.5f * g * t * t, 0.5f * g * Physics2D::fixedDeltaTime * t + 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -g * t, 1e-3f);
    EXPECT_FLOAT_EQ(rb->transform().position().x, 0);
}

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        bool autoMass;
        float radius, density, expectedMass;
    };
    // An explicit mass decides alone, so a density of 7 changes nothing in the third row. With
    // automatic mass the last row weighs 2 * pi * 0.25 = 1.571, and an impulse of 3 gives a speed
    // of 1.91.
    const Case cases[] = {
        {1, false, 0.25f, 1, 1},
        {2, false, 0.25f, 1, 2},
        {0.5f, false, 1.0f, 7, 0.5f},         // mass wins over the shape's density
        {1, true, 0.5f, 2, 2 * kPi * 0.25f},  // density times area
    };
    Physics2D::SetGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " auto " << c.autoMass);
        Rigidbody2D* rb = MakeBall("Ball", {0, 0}, c.radius);
        rb->gameObject()->GetComponent<CircleCollider2D>()->density = c.density;
        rb->mass = c.mass;
        rb->useAutoMass = c.autoMass;
        // Right after creation (before any step), then again once in the world.
        rb->AddImpulse({3, 0});
        // The velocity must be right before the body has taken part in a step, which means that
        // the mass has to be worked out on demand.
        EXPECT_NEAR(rb->velocity().x, 3 / c.expectedMass, 1e-4f);
        Step();
        // This impulse acts along y so that it can be measured apart from the first one, which
        // acted along x.
        rb->AddForce({0, 1.5f}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().y, 1.5f / c.expectedMass, 1e-4f);
        EXPECT_NEAR(rb->effectiveMass(), c.expectedMass, 1e-4f);
        Destroy(rb->gameObject());
        Step();
    }
}

TEST_F(Rigidbody2DTest, KinematicBodiesPushDynamicOnes) {
    Physics2D::SetGravity({0, 0});
    for (bool useMovePosition : {false, true}) {
        SCOPED_TRACE(useMovePosition ? "MovePosition" : "velocity");
        GameObject* pusher = MakeBox("Pusher", {0, 0}, {1, 1});
        auto* kin = pusher->AddComponent<Rigidbody2D>();
        kin->bodyType = RigidbodyType2D::Kinematic;
        // The ball's near edge is at x = 1 and the pusher's front at 0.5, so the pusher first
        // closes a gap and then has to carry the ball along.
        Rigidbody2D* ball = MakeBall("Ball", {1.5f, 0}, 0.5f);
        if (!useMovePosition) kin->SetVelocity({2, 0});
        for (int i = 0; i < 60; ++i) {
            // The target advances by 2 / 60 each frame, the same 2 units per second as in the
            // velocity case, so both cases share the checks below.
            if (useMovePosition) kin->MovePosition({2.0f * (i + 1) / 60.0f, 0});
            Step();
        }
        EXPECT_NEAR(pusher->transform().position().x, 2, 0.05f);
        // The ball is ahead of the pusher's front face, not inside it.
        EXPECT_GT(ball->transform().position().x, pusher->transform().position().x + 0.95f);
        Destroy(pusher);
        Destroy(ball->gameObject());
        Step();
    }
}

TEST_F(Rigidbody2DTest, FixedStepDoesNotDependOnFrameRate) {
    auto run = [this](double fps) {
        // Each run starts from a fresh engine, so that neither leftover time nor the first run's
        // ball can affect the second.
        Engine::ResetForTests();
        Rigidbody2D* rb = MakeBall("Ball", {0, 0});
        rb->SetVelocity({3, 8});
        rb->angularDrag = 0;
        rb->SetAngularVelocity(90);
        // Two seconds in either case: 60 long frames or 240 short ones, both holding 100 physics
        // steps. Some short frames hold no step at all, and the result must still match.
        for (int i = 0; i < static_cast<int>(2 * fps); ++i) Step(1.0 / fps);
        return std::pair(rb->transform().position(), rb->transform().rotation());
    };
    auto [p30, r30] = run(30);
    auto [p120, r120] = run(120);
    EXPECT_NEAR(p30.x, p120.x, 1e-4f);
    EXPECT_NEAR(p30.y, p120.y, 1e-4f);
    EXPECT_NEAR(r30, r120, 1e-3f);
    EXPECT_NEAR(p30.x, 6, 1e-3f);  // 100 steps at 3 units per second
}

TEST_F(Rigidbody2DTest, PausedGameTimeHoldsTheWorld) {
    Rigidbody2D* rb = MakeBall("Ball", {0, 5});
    Step();
    Vec2 before = rb->transform().position();
    Time::setTimeScale(0);
    Steps(30);
    Time::setTimeScale(1);
    // Compared exactly: with the time scale at 0 not even a tiny drift is allowed. The scale is
    // put back first, as it applies to the whole game.
    EXPECT_EQ(rb->transform().position(), before);
}

TEST_F(Rigidbody2DTest, RestsOnAStaticColliderWithoutBody) {
    // The top of the ground is at y = -0.5 + 0.5 = 0, so a ball of radius 0.5 comes to rest with
    // its centre at 0.5.
    MakeBox("Ground", {0, -0.5f}, {10, 1});
    Rigidbody2D* rb = MakeBall("Ball", {0, 3}, 0.5f);
    Steps(180);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.03f);
    EXPECT_TRUE(rb->IsSleeping() || std::fabs(rb->velocity().y) < 0.05f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformByHandMovesTheBody) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = MakeBall("Ball", {0, 0});
    rb->SetVelocity({1, 0});
    Step();
    // Written straight to the transform, not through the body. The next step has to pick up the
    // new place and angle and move on from there: 10 + 1 * 0.02 = 10.02.
    rb->transform().localPosition = {10, 4};
    rb->transform().localRotation = 30;
    Step(0.02);
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(rb->position().y, 4, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);  // a teleport keeps the motion
}

TEST_F(Rigidbody2DTest, BodyGoesWithItsObjectAndFollowsReparentingAndMerges) {
    Physics2D::SyncTransforms();  // lets worlds of earlier tests go
    int before = Physics2D::bodyCount();
    Rigidbody2D* rb = MakeBall("Ball", {0, 0});
    Step();
    EXPECT_EQ(Physics2D::bodyCount(), before + 1);
    rb->gameObject()->SetActive(false);
    // Deactivating takes the body out at once, with no step in between. After reactivation a step
    // is run before it is counted again.
    EXPECT_EQ(Physics2D::bodyCount(), before);
    rb->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Physics2D::bodyCount(), before + 1);

    // Re-parented under a moved parent, it keeps its world place and goes on from there.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().localPosition = {5, 5};
    Vec2 was = rb->transform().position();
    rb->transform().SetParent(&holder->transform());
    Step();
    // Just x is compared, because gravity keeps pulling the ball down meanwhile.
    EXPECT_NEAR(rb->position().x, was.x, 1e-3f);
    // Moving the parent by 1 has to carry the body with it, although the ball's own local position
    // was not touched.
    holder->transform().localPosition = {6, 5};
    Step();
    EXPECT_NEAR(rb->position().x, was.x + 1, 1e-3f);

    // Merged into another scene, the body carries its velocity into that scene's world.
    SceneManager::Register("Extra", [](Scene) {
        auto* go = GameObject::Create("Falling");
        go->AddComponent<CircleCollider2D>();
        go->AddComponent<Rigidbody2D>();
    });
    Scene main = SceneManager::GetActiveScene();
    Scene extra = SceneManager::LoadSceneNow("Extra", LoadSceneMode::Additive);
    // Gravity belongs to a scene's world: half a second at -20 gives about -10 here, while the
    // main scene keeps -9.81.
    Physics2D::SetGravity(extra, {0, -20});
    Steps(30);
    auto* falling = FindObject("Falling")->GetComponent<Rigidbody2D>();
    float vy = falling->velocity().y;
    EXPECT_NEAR(vy, -20 * 0.5f, 0.5f);
    SceneManager::MergeScenes(extra, main);
    // One physics step after the merge. The speed goes on from about -10 and gains 0.2 from the
    // main scene's gravity; a body started afresh would show just that 0.2.
    Step(0.02);
    EXPECT_NEAR(falling->velocity().y, vy - 9.81f * 0.02f, 0.25f);

    Destroy(rb->gameObject());
    Destroy(falling->gameObject());
    Step();
    EXPECT_EQ(Physics2D::bodyCount(), before);
}

TEST_F(Rigidbody2DTest, FixedUpdateRunsOncePerStepWhileItsOwnerLives) {
    Rigidbody2D* rb = MakeBall("Ball", {0, 0});
    rb->gravityScale = 0;
    int calls = 0;
    Physics2D::AddFixedUpdate(rb, [&](float dt) {
        ++calls;
        // The two dt factors cancel, leaving a force of 2 per step. Over one second, on a mass of
        // 1, that adds up to a speed of 2.
        rb->AddForce(Vec2{0, 2} * (1 / dt) * dt);  // a steady 2 N upwards
    });
    Steps(60);
    EXPECT_EQ(calls, 50);
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-3f);
    Destroy(rb->gameObject());
    // Ten more frames would bring eight more calls if the callback outlived its owner. It also
    // captures rb, which must not be used after the body is gone.
    Steps(10);
    EXPECT_EQ(calls, 50);
}

}  // namespace
}  // namespace wxtest
