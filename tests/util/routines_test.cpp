/*
 * Drives timed routines step by step and checks when their callbacks run. A routine is started on
 * a component, or handed to the runner when it must outlive a scene load, and Step or Steps then
 * moves the clock and resumes it. The one-shot wait follows real time, while the progress calls
 * follow scaled game time.
 */
#include "util/routines.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/test_runtime.h"
#include "util/routine_runner.h"
#include "util/utils.h"

using Quillon::Routines;

namespace {

class RoutinesTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        owner = wx::GameObject::Create("owner")->AddComponent<Holder>();
    }
    void TearDown() override {
        // The time scale is global and some tests change it, so it goes back to 1 before the next
        // test can see it.
        wx::Time::setTimeScale(1);
        RuntimeTest::TearDown();
    }
    struct Holder : wx::Component {};
    Holder* owner = nullptr;
};

TEST_F(RoutinesTest, DoWithNoWaitRunsOnTheNextStepNotInTheStartingOne) {
    int runs = 0;
    owner->StartRoutine(Routines::Do(0, [&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
    Steps(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(owner->runningRoutines(), 0);
}

TEST_F(RoutinesTest, DoWaitsRealTimeThroughAPause) {
    int runs = 0;
    wx::Time::setTimeScale(0);
    owner->StartRoutine(Quillon::Utils::ActionRoutine(0.5f, [&] { ++runs; }));
    // Four steps make 0.4 s of real time, short of the 0.5 s wait, and six make 0.6 s. Game time
    // stands still throughout.
    Steps(4, 0.1);
    EXPECT_EQ(runs, 0);
    Steps(2, 0.1);
    EXPECT_EQ(runs, 1) << "a paused game clock must not stretch the wait";
}

// The fraction rises with game time from the second step, and the last call is the one that
// reaches the duration, with what it overshoots: never clamped, never one call short.
TEST_F(RoutinesTest, DoWhileReportsARisingFractionFromTheSecondStep) {
    // The third case moves 0.25 * 0.5 = 0.125 s of game time a frame, a quarter of its 0.5 s.
    // These fractions are exact in binary, so the floats can be compared for equality.
    struct Case {
        float duration;
        double frame;
        float timeScale;
        std::vector<float> seen;
    } cases[] = {
        {1, 0.25, 1, {0.25f, 0.5f, 0.75f, 1.0f}},
        {1, 0.375, 1, {0.375f, 0.75f, 1.125f}},
        {0.5f, 0.25, 0.5f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {0.25f, 0.5, 1, {2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.duration << " s at " << c.frame << " s a frame, x" << c.timeScale);
        wx::Time::setTimeScale(c.timeScale);
        std::vector<float> seen;
        owner->StartRoutine(Routines::DoWhile(c.duration, [&](float f) { seen.push_back(f); }));
        EXPECT_TRUE(seen.empty());
        Steps(6, c.frame);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(owner->runningRoutines(), 0);
    }
}

TEST_F(RoutinesTest, DoWhileDoEndsWithItsActionAndAnEmptyDurationRunsItAtOnce) {
    std::vector<float> seen;
    int done = 0;
    owner->StartRoutine(Routines::DoWhileDo(
        0.5f, [&](float f) { seen.push_back(f); },
        [&] {
            EXPECT_EQ(seen.size(), 2u) << "the action comes after the last progress call";
            ++done;
        }));
    Steps(4, 0.25);
    EXPECT_EQ(done, 1);

    seen.clear();
    owner->StartRoutine(Routines::DoWhileDo(
        0, [&](float f) { seen.push_back(f); }, [&] { ++done; }));
    // No step has been made since the start: with a duration of 0 the action runs inside
    // StartRoutine, without a progress call.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(seen.empty());
    owner->StartRoutine(Quillon::Utils::ActionLoopRoutine(-1, [&](float f) { seen.push_back(f); }));
    Steps(2);
    EXPECT_TRUE(seen.empty());
}

TEST_F(RoutinesTest, TheRunnerKeepsItsRoutinesAcrossASingleLoad) {
    wx::SceneManager::Register("Next", [](wx::Scene) {});
    int runs = 0;
    Quillon::RoutineRunner::Run(Routines::Do(0.2f, [&] { ++runs; }));
    wx::SceneManager::LoadSceneAsync("Next");
    Steps(3);
    EXPECT_EQ(wx::SceneManager::GetActiveScene().name(), "Next");
    // Long enough to pass the 0.2 s wait in the new scene; the count of 1 shows the routine was
    // neither dropped nor run again.
    Steps(20);
    EXPECT_EQ(runs, 1);
}

}  // namespace
