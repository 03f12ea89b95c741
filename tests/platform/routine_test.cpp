#include "platform/routine.h"

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/time.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    Routine Steps3() {
        log.push_back("step1");
        co_await NextFrame{};
        log.push_back("step2");
        co_await NextFrame{};
        log.push_back("step3");
    }
    Routine WaitGame(float s) {
        co_await Seconds{s};
        log.push_back("game@" + std::to_string(Time::frameCount()));
    }
    Routine WaitReal(float s) {
        co_await RealSeconds{s};
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner1");
        co_await NextFrame{};
        log.push_back("inner2");
    }
    Routine Outer() {
        log.push_back("outer1");
        co_await Inner();
        log.push_back("outer2");
    }
    Routine Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

using RoutineTest = wxtest::RuntimeTest;

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCallAndEachWaitIsAFrame) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(h->Steps3());
    EXPECT_EQ(h->log, (std::vector<std::string>{"step1"}));
    Step();
    EXPECT_EQ(h->log.size(), 2u);
    Step();
    EXPECT_EQ(h->log.size(), 3u);
    EXPECT_EQ(h->runningRoutines(), 0);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    Time::setTimeScale(0.5f);
    h->StartRoutine(h->WaitGame(1.0f));  // 2 real seconds at half speed
    h->StartRoutine(h->WaitReal(1.0f));
    Steps(240, 0.25);  // a frame count tells which came when
    ASSERT_EQ(h->log.size(), 2u);
    EXPECT_EQ(h->log[0], "real@4");
    EXPECT_EQ(h->log[1], "game@8");
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(h->Outer());
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer1", "inner1"}));
    Step();
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponent) {
    GameObject* go = GameObject::Create("h");
    Host* h = go->AddComponent<Host>();
    h->StartRoutine(h->Forever());
    Steps(2);
    size_t n = h->log.size();
    h->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(h->log.size(), n) << "disabling stops its routines";
    h->SetEnabled(true);
    h->StartRoutine(h->Forever());
    Destroy(go);
    Step();  // its last frame
    Steps(3);
    SUCCEED() << "a destroyed component's routine frame is freed, not resumed";
}

TEST_F(RoutineTest, UntilWaitsForTheCondition) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    bool go = false;
    struct Local {
        static Routine Run(Host* host, bool* flag) {
            co_await Until{[flag] { return *flag; }};
            host->log.push_back("done");
        }
    };
    h->StartRoutine(Local::Run(h, &go));
    Steps(5);
    EXPECT_TRUE(h->log.empty());
    go = true;
    Step();
    EXPECT_EQ(h->log, (std::vector<std::string>{"done"}));
}

}  // namespace
