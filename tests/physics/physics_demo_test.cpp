// The demo scene end to end: a pile settles in its box, and the ball on the spring follows a
// held pointer into the goal zone.
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "scenes/scenes.h"
#include "tests/physics/physics_test_util.h"

using namespace wx;

namespace scenes {
void RegisterPhysicsDemo();
}

namespace wxtest {
namespace {

class PhysicsDemoTest : public RuntimeTest {};

// Runs the whole scene in two phases: the pile is left alone first, then a simulated pointer drags
// the player's ball into the goal.
TEST_F(PhysicsDemoTest, PileSettlesAndTheSpringBallIsSteeredIntoTheGoal) {
    scenes::RegisterPhysicsDemo();
    SceneManager::LoadSceneNow("PhysicsDemo");
    LogCapture logs;
    // Four seconds for the pile to come to rest. The goal must still be silent afterwards, so that
    // the later message can be put down to the drag.
    Steps(240);
    std::vector<Rigidbody2D*> bodies;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name == "Ball" || root->name == "Crate")
            bodies.push_back(root->GetComponent<Rigidbody2D>());
    ASSERT_EQ(bodies.size(), 40u);
    for (Rigidbody2D* rb : bodies) {
        Vec2 p = rb->transform().position();
        EXPECT_GT(p.y, -3.3f);  // nothing fell through the floor
        EXPECT_LT(std::fabs(p.x), 6.2f);
    }
    EXPECT_FALSE(logs.Contains("PhysicsDemo: goal 1"));

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vec2 player = FindObject("Player")->transform().position();
    Vec2 goal = FindObject("Goal")->transform().position();
    // Input takes screen positions, so world points go through the camera first. The press gets a
    // frame of its own before the pointer moves.
    Input::OnPointer(PointerAction::Down, cam->WorldToScreenPoint(player));
    Step();
    for (int i = 0; i <= 60 && !logs.Contains("PhysicsDemo: goal 1"); ++i) {
        // The pointer reaches the goal at i = 30 and then waits there for up to 30 more frames,
        // since the ball trails behind on its spring.
        Vec2 at = Vec2::Lerp(player, goal, std::min(1.0f, i / 30.0f));
        Input::OnPointer(PointerAction::Move, cam->WorldToScreenPoint(at));
        Step();
    }
    EXPECT_EQ(logs.Count("PhysicsDemo: goal 1"), 1);
    Input::OnPointer(PointerAction::Up, cam->WorldToScreenPoint(goal));
    Steps(30);
    EXPECT_FALSE(logs.Contains("PhysicsDemo: goal 2"));
}

}  // namespace
}  // namespace wxtest
