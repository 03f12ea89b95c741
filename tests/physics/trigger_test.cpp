/*
 * Checks when trigger enter and leave callbacks are sent, to whom, and how often. The objects
 * write into one shared list through TriggerLog, so the tests can count entries and also see their
 * order. Contacts change during physics steps, so each action is followed by a few frames before
 * the list is read. Besides plain crossings, the cases cover objects that vanish, are switched off
 * or are moved by hand while in contact, and handlers that change the world from inside the
 * callback.
 */
#include <algorithm>
#include <functional>

#include "platform/physics/rigidbody2d.h"
#include "platform/scene.h"
#include "tests/physics/physics_test_util.h"

using namespace wx;

namespace wxtest {
namespace {

// The members are public because the case table further down works on the fixture through plain
// lambdas, which take it as a parameter.
class TriggerTest : public RuntimeTest {
public:
    void SetUp() override {
        RuntimeTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }
    // A zone at the origin and a ball that would cross it from left to right.
    void MakeScene(float speed = 4) {
        zone = MakeBox("Zone", {0, 0}, {1, 1}, true);
        zone->AddComponent<TriggerLog>()->log = &log;
        ball = MakeBall("Ball", {-2, 0});
        ball->gameObject()->AddComponent<TriggerLog>()->log = &log;
        ball->SetVelocity({speed, 0});
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    std::vector<std::string> log;
    GameObject* zone = nullptr;
    Rigidbody2D* ball = nullptr;
};

TEST_F(TriggerTest, PassingThroughReportsEnterOnceAndLeaveOnce) {
    for (float speed : {1.0f, 4.0f, 40.0f}) {
        SCOPED_TRACE(speed);
        log.clear();
        MakeScene(speed);
        bool inside = false;
        // The limit keeps a stuck ball from looping for good. The slowest ball has 5 units to
        // cover at speed 1, about 300 frames, so 400 is enough.
        for (int i = 0; i < 400 && ball->position().x < 3; ++i) {
            Step();
            if (std::fabs(ball->position().x) < 0.5f) inside = true;
        }
        // At speed 40 the ball moves 0.8 units per physics step, so its centre need not be seen
        // inside the zone, which is 1 wide. The callbacks are still required.
        EXPECT_TRUE(inside || speed > 30);
        EXPECT_EQ(Count("Zone+Ball"), 1);
        EXPECT_EQ(Count("Ball+Zone"), 1);
        EXPECT_EQ(Count("Zone-Ball"), 1);
        EXPECT_EQ(Count("Ball-Zone"), 1);
        // Each crossing gives two enters and two leaves, one per listener, and nothing else may
        // appear in the list.
        ASSERT_EQ(log.size(), 4u);
        // Enters come before leaves.
        EXPECT_NE(log[0].find('+'), std::string::npos);
        EXPECT_NE(log[1].find('+'), std::string::npos);
        Destroy(zone);
        Destroy(ball->gameObject());
        Step();
    }
}

// Each case ends the contact without the ball moving out, and a leave must be reported all the
// same. Where the change can be undone, undoing it has to count as a new enter.
TEST_F(TriggerTest, LeavingTheWorldInsideTheZoneReportsLeave) {
    struct Case {
        const char* name;
        std::function<void(TriggerTest&)> leave;
        std::function<void(TriggerTest&)> back;  // null: it cannot come back
    };
    const Case cases[] = {
        {"destroy object", [](TriggerTest& t) { Destroy(t.ball->gameObject()); }, nullptr},
        {"destroy collider",
         [](TriggerTest& t) { Destroy(t.ball->gameObject()->GetComponent<CircleCollider2D>()); },
         nullptr},
        {"deactivate", [](TriggerTest& t) { t.ball->gameObject()->SetActive(false); },
         [](TriggerTest& t) { t.ball->gameObject()->SetActive(true); }},
        {"disable collider",
         [](TriggerTest& t) {
             t.ball->gameObject()->GetComponent<CircleCollider2D>()->SetEnabled(false);
         },
         [](TriggerTest& t) {
             t.ball->gameObject()->GetComponent<CircleCollider2D>()->SetEnabled(true);
         }},
        {"disable body", [](TriggerTest& t) { t.ball->SetEnabled(false); },
         [](TriggerTest& t) { t.ball->SetEnabled(true); }},
        {"not simulated", [](TriggerTest& t) { t.ball->simulated = false; },
         [](TriggerTest& t) { t.ball->simulated = true; }},
        {"destroy zone",
         [](TriggerTest& t) {
             Destroy(t.zone);
             // Clearing the pointer also tells the check below that the zone's own listener is
             // gone.
             t.zone = nullptr;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        MakeScene(0);
        // The ball has no speed and is set down in the middle of the zone, so the case's own
        // action is what ends the contact.
        ball->transform().localPosition = {0, 0};
        // Taken before the case runs, since it may destroy either object. The clean-up goes
        // through these references and not through ball or zone.
        Ref<GameObject> zoneRef = zone, ballRef = ball->gameObject();
        Steps(3);
        ASSERT_EQ(Count("Zone+Ball"), 1);
        c.leave(*this);
        Steps(3);
        // A destroyed zone takes its TriggerLog with it, so in that case the leave is read from
        // the ball's side.
        if (!zone) {
            EXPECT_EQ(Count("Ball-Zone"), 1);
        } else {
            EXPECT_EQ(Count("Zone-Ball"), 1);
        }
        if (c.back) {
            c.back(*this);
            Steps(3);
            // Two in total: the first enter and the one after coming back.
            EXPECT_EQ(Count("Zone+Ball"), 2);
        }
        Destroy(zoneRef.get());
        Destroy(ballRef.get());
        Step();
    }
}

// Finishing a level from the trigger: the handler destroys and deactivates what entered.
class Finish : public Component {
public:
    int entered = 0, left = 0;
    bool deactivate = false;
    // Changes the world in the middle of callback delivery. The physics code must cope with what
    // entered being destroyed or switched off before the remaining callbacks have gone out.
    void OnTriggerEnter2D(Collider2D* other) override {
        ++entered;
        if (deactivate) {
            other->gameObject()->SetActive(false);
        } else {
            Destroy(other->gameObject());
        }
    }
    void OnTriggerExit2D(Collider2D*) override { ++left; }
};

TEST_F(TriggerTest, HandlersMayDestroyOrDeactivateWhatEntered) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivate" : "destroy");
        GameObject* goal = MakeBox("Goal", {0, 0}, {1, 1}, true);
        auto* finish = goal->AddComponent<Finish>();
        finish->deactivate = deactivate;
        // Two balls arrive in the same step.
        Rigidbody2D* a = MakeBall("A", {-1, 0.2f});
        Rigidbody2D* b = MakeBall("B", {-1, -0.2f}, 0.1f);
        a->SetVelocity({5, 0});
        b->SetVelocity({5, 0});
        Steps(30);
        EXPECT_EQ(finish->entered, 2);
        // Both leaves must arrive even though the balls were removed by the enter handler and did
        // not roll out.
        EXPECT_EQ(finish->left, 2);
        Destroy(goal);
        // In the other case the handler has already destroyed the balls, so a and b must not be
        // touched again.
        if (deactivate) {
            Destroy(a->gameObject());
            Destroy(b->gameObject());
        }
        Step();
    }
}

TEST_F(TriggerTest, ShapesOnChildrenReportToTheirObjectAndTheBodysObject) {
    // The body sits on Hero and its one shape on the child Feet. The zone names the object that
    // owns the shape, while Feet and Hero each hear about the zone.
    GameObject* zone = MakeBox("Zone", {0, 0}, {1, 1}, true);
    zone->AddComponent<TriggerLog>()->log = &log;
    auto* hero = GameObject::Create("Hero");
    hero->transform().localPosition = {-3, 0};
    hero->AddComponent<TriggerLog>()->log = &log;
    auto* body = hero->AddComponent<Rigidbody2D>();
    auto* feet = GameObject::Create("Feet", hero);
    feet->transform().localPosition = {0.5f, 0};
    feet->AddComponent<CircleCollider2D>()->radius = 0.2f;
    feet->AddComponent<TriggerLog>()->log = &log;
    body->SetVelocity({3, 0});
    // Stops on the frame of first contact so that the position can be measured there. The front of
    // the feet is 0.5 + 0.2 ahead of the hero, so the hero should be near x = -1.2 when they touch
    // the zone's edge at -0.5.
    StepUntil([&] { return Count("Zone+Feet") > 0; }, 120);
    EXPECT_EQ(Count("Zone+Feet"), 1);
    EXPECT_EQ(Count("Feet+Zone"), 1);
    EXPECT_EQ(Count("Hero+Zone"), 1);
    // The zone is entered when the child's shape reaches it, not the body's centre.
    EXPECT_NEAR(hero->transform().position().x, -0.5f - 0.7f, 0.15f);
}

TEST_F(TriggerTest, MovingATriggerByHandOverABodyReportsIt) {
    Rigidbody2D* ball = MakeBall("Ball", {0, 0});
    ball->gameObject()->AddComponent<TriggerLog>()->log = &log;
    GameObject* zone = MakeBox("Zone", {5, 0}, {1, 1}, true);
    Steps(3);
    EXPECT_TRUE(log.empty());
    // The zone has no body and is moved through its transform, while the ball stands still, so the
    // contact has to be found without any velocity.
    zone->transform().localPosition = {0, 0};
    Steps(3);
    EXPECT_EQ(Count("Ball+Zone"), 1);
    zone->transform().localScale = {2, 2};  // a shape change keeps the contact
    Steps(3);
    // Just the ball carries a log here, so one entry means one event: a leave and a new enter on
    // rescaling would make it three.
    EXPECT_EQ(log.size(), 1u);
    zone->transform().localPosition = {5, 0};
    Steps(3);
    EXPECT_EQ(Count("Ball-Zone"), 1);
}

TEST_F(TriggerTest, UnloadingASceneTearsItsContactsDownQuietly) {
    // A static can be used in the scene builder without being captured. It is pointed at this
    // fixture's list before the scene is loaded.
    static std::vector<std::string>* sink = nullptr;
    sink = &log;
    SceneManager::Register("Room", [](Scene) {
        GameObject* zone = MakeBox("Zone", {0, 0}, {1, 1}, true);
        zone->AddComponent<TriggerLog>()->log = sink;
        Rigidbody2D* ball = MakeBall("Ball", {0, 0});
        ball->gameObject()->AddComponent<TriggerLog>()->log = sink;
    });
    GameObject::Create("Keeper");  // the scene that stays
    Scene room = SceneManager::LoadSceneNow("Room", LoadSceneMode::Additive);
    // The room has a world of its own, and its gravity is set separately so that the ball stays in
    // the zone.
    Physics2D::SetGravity(room, {0, 0});
    Steps(3);
    EXPECT_EQ(Count("Zone+Ball"), 1);
    SceneManager::UnloadSceneAsync(room);
    // Unloading is asynchronous, so it gets a few frames to finish before the scene handle is
    // tested.
    Steps(5);
    EXPECT_FALSE(room.IsValid());
    // The two entries are the enters from before the unload.
    EXPECT_EQ(log.size(), 2u);  // nobody in the unloaded scene hears its own teardown
    Physics2D::SyncTransforms();
    // With the room's world released, no body may be left behind.
    EXPECT_EQ(Physics2D::bodyCount(), 0);
}

}  // namespace
}  // namespace wxtest
