#include "platform/physics/distance_joint2d.h"
#include "platform/physics/spring_joint2d.h"
#include "tests/physics/physics_test_util.h"

using namespace wx;

namespace wxtest {
namespace {

class Joint2DTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }
    // The drag pattern: a ball on a spring toward an anchor body the pointer moves by hand.
    void MakeSpring(bool startEnabled = true) {
        ball = MakeBall("Ball", {0, 0});
        auto* anchorObject = GameObject::Create("Anchor");
        anchorObject->transform().localPosition = {3, 0};
        anchor = anchorObject->AddComponent<Rigidbody2D>();
        anchor->bodyType = RigidbodyType2D::Kinematic;
        spring = ball->gameObject()->AddComponent<SpringJoint2D>();
        spring->connectedBody = anchor;
        spring->autoConfigureDistance = false;
        spring->distance = 0;
        spring->frequency = 2;
        spring->dampingRatio = 0.7f;
        spring->SetEnabled(startEnabled);
    }
    Rigidbody2D* ball = nullptr;
    Rigidbody2D* anchor = nullptr;
    SpringJoint2D* spring = nullptr;
};

TEST_F(Joint2DTest, SpringPullsTheBodyToItsAnchorAndSettles) {
    MakeSpring();
    Steps(20);
    EXPECT_GT(ball->position().x, 0.3f);  // on its way
    Steps(280);
    EXPECT_NEAR(ball->position().x, 3, 0.02f);
    EXPECT_NEAR(ball->position().y, 0, 0.02f);
    EXPECT_LT(ball->velocity().Length(), 0.05f);

    // The pointer moves the anchor; the ball follows and settles there.
    anchor->transform().localPosition = {-2, 1};
    Steps(300);
    EXPECT_NEAR(ball->position().x, -2, 0.02f);
    EXPECT_NEAR(ball->position().y, 1, 0.02f);
    EXPECT_NEAR(anchor->position().x, -2, 1e-5f);  // the spring does not drag the anchor
}

TEST_F(Joint2DTest, DisabledSpringHoldsNothingUntilEnabled) {
    MakeSpring(false);
    Steps(60);
    EXPECT_NEAR(ball->position().x, 0, 1e-5f);
    spring->SetEnabled(true);
    Steps(300);
    EXPECT_NEAR(ball->position().x, 3, 0.02f);
    // Gone with its anchor: the ball is free again and nothing dangles.
    Destroy(anchor->gameObject());
    Step();
    ball->SetVelocity({1, 0});
    Steps(60);
    EXPECT_NEAR(ball->velocity().x, 1, 1e-3f);
}

TEST_F(Joint2DTest, DistanceJointKeepsAPendulumOnItsCircle) {
    Physics2D::SetGravity({0, -9.81f});
    for (bool rope : {false, true}) {
        SCOPED_TRACE(rope ? "rope" : "rod");
        Rigidbody2D* bob = MakeBall("Bob", {2, 5});
        auto* joint = bob->gameObject()->AddComponent<DistanceJoint2D>();
        joint->connectedAnchor = {0, 5};  // a point of the world
        joint->maxDistanceOnly = rope;
        float maxErr = 0, lowest = 5;
        for (int i = 0; i < 120; ++i) {
            Step();
            lowest = std::min(lowest, bob->position().y);
            maxErr = std::max(maxErr, std::fabs(Vec2::Distance(bob->position(), {0, 5}) - 2));
        }
        EXPECT_NEAR(joint->distance, 2, 1e-4f);
        EXPECT_LT(maxErr, 0.03f);
        EXPECT_NEAR(lowest, 3, 0.05f);  // it swung through the bottom
        Destroy(bob->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace wxtest
