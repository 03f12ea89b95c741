/*
 * Tests coroutines that wait on frames, game time, real time, conditions and metronome beats. A
 * component starts a Routine, which runs at once up to its first co_await, and each later Step
 * resumes it when its wait is over. Routines report through logs or vectors owned by the test,
 * often as frame numbers, because the number of the resuming frame shows whether a wait ended
 * early or late. Game time is scaled by Time::setTimeScale and real time is not, so many tests set
 * a scale that pulls the two clocks apart.
 */
#include "platform/routine.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/time.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Each host has its own log, which its routines write to; the log goes away with the component.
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
        // Logging the frame number instead of the time makes the result an exact integer to
        // compare.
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
        // The inner routine begins inside this same call, and the outer one goes on in the very
        // frame in which the inner one ends.
        co_await Inner();
        log.push_back("outer2");
    }
    // Never returns, so it ends only when its component is disabled or destroyed.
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
    // The third step ran off the end of the routine, and a finished routine no longer counts as
    // running.
    EXPECT_EQ(h->runningRoutines(), 0);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    Time::setTimeScale(0.5f);
    h->StartRoutine(h->WaitGame(1.0f));  // 2 real seconds at half speed
    h->StartRoutine(h->WaitReal(1.0f));
    // Each frame adds 0.25 s of real time and 0.125 s of game time, so one second is reached at
    // frame 4 on the real clock and at frame 8 on the game clock. These steps are exact in binary,
    // so rounding cannot shift the frame.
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
    // A single Step gives both inner2 and outer2: returning to the outer routine costs no extra
    // frame.
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponent) {
    GameObject* go = GameObject::Create("h");
    Host* h = go->AddComponent<Host>();
    h->StartRoutine(h->Forever());
    Steps(2);
    // Disabling must stop the routine where it is, so the count taken here may not grow over the
    // next frames.
    size_t n = h->log.size();
    h->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(h->log.size(), n) << "disabling stops its routines";
    h->SetEnabled(true);
    h->StartRoutine(h->Forever());
    Destroy(go);
    Step();  // its last frame
    // The host is gone by now. Resuming the endless routine in these frames would write to a log
    // that no longer exists.
    Steps(3);
    SUCCEED() << "a destroyed component's routine frame is freed, not resumed";
}

TEST_F(RoutineTest, UntilWaitsForTheCondition) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    bool go = false;
    // A static function with pointer parameters: the coroutine frame keeps copies of the pointers,
    // so the host and the flag only have to outlive the routine. The wait's lambda likewise copies
    // the pointer and reads the flag anew at each check.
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

// Frames of uneven length, as a busy device gives them; every frame's clock is kept so a test
// can tell the first frame at or past a moment.
class UnevenFrames : public wxtest::RuntimeTest {
protected:
    // The clocks before the first Step go in at index 0, so index i holds the time at frame number
    // i. A fixed seed repeats the same frame lengths on every run.
    void RunUneven(int frames, uint32_t seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> dt(0.004, 0.05);
        gameAt.push_back(Time::time());
        realAt.push_back(Time::unscaledTime());
        for (int i = 0; i < frames; ++i) {
            Step(dt(rng));
            gameAt.push_back(Time::time());
            realAt.push_back(Time::unscaledTime());
        }
    }
    // Checks that `frame` is the first frame whose clock reached `target`.
    static void ExpectFirstFrameAtOrPast(const std::vector<double>& clock, int64_t frame,
                                         double target, const std::string& what) {
        // Frame 0 is refused because the frame before it is read below. A failed assert leaves
        // only this helper, and the calling test goes on.
        ASSERT_GT(frame, 0) << what;
        ASSERT_LT(static_cast<size_t>(frame), clock.size()) << what;
        EXPECT_GE(clock[frame] + 1e-6, target) << what << " resumed before its moment";
        EXPECT_LT(clock[frame - 1], target) << what << " resumed a frame late or more";
    }
    std::vector<double> gameAt, realAt;
};

TEST_F(UnevenFrames, WaitsForStartPlusKIntervalsLandOnTheFirstFrameOfEachMomentWithoutDrift) {
    struct Local {
        static Routine Beats(double start, double interval, int n, bool real,
                             std::vector<int64_t>* frames) {
            // Each target is worked out from the start and k, not from the moment of the last
            // resume, so lateness in one beat is not carried into the next.
            for (int k = 1; k <= n; ++k) {
                if (real)
                    co_await UntilRealTime{start + k * interval};
                else
                    co_await UntilTime{start + k * interval};
                frames->push_back(Time::frameCount());
            }
        }
    };
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    Time::setTimeScale(0.75f);  // the two clocks part, so each wait must read its own
    // Longer than the longest frame of 0.05 s, so no two beats fall due in one frame.
    const double interval = 0.13;
    const int n = 60;  // ~8 game seconds: a chain of Seconds would be several frames late by then
    std::vector<int64_t> game, real;
    h->StartRoutine(Local::Beats(0, interval, n, false, &game));
    h->StartRoutine(Local::Beats(0, interval, n, true, &real));
    // The last beat is at 7.8 s, which the game clock reaches after 10.4 real seconds; 900 frames
    // averaging 0.027 s give about 24.
    RunUneven(900, 7);
    ASSERT_EQ(game.size(), static_cast<size_t>(n));
    ASSERT_EQ(real.size(), static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        ExpectFirstFrameAtOrPast(gameAt, game[k - 1], k * interval,
                                 "game beat " + std::to_string(k));
        ExpectFirstFrameAtOrPast(realAt, real[k - 1], k * interval,
                                 "real beat " + std::to_string(k));
    }
}

TEST_F(RoutineTest, AnAbsoluteWaitTellsHowLateItResumedAndFollowsItsClock) {
    struct Local {
        static Routine Game(double t, std::vector<double>* out) {
            // The wait returns how far past the target its own clock was on resuming. The time
            // logged beside it is real time in both routines, so the two can be compared directly.
            double late = co_await UntilTime{t};
            out->push_back(Time::unscaledTime());
            out->push_back(late);
        }
        static Routine Real(double t, std::vector<double>* out) {
            double late = co_await UntilRealTime{t};
            out->push_back(Time::unscaledTime());
            out->push_back(late);
        }
    };
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    Time::setTimeScale(0.5f);
    std::vector<double> game, real;
    h->StartRoutine(Local::Game(0.3, &game));  // game 0.3 = real 0.6: the frame at real 0.75
    h->StartRoutine(Local::Real(0.3, &real));  // the frame at real 0.5
    Steps(8, 0.25);
    ASSERT_EQ(game.size(), 2u);
    ASSERT_EQ(real.size(), 2u);
    EXPECT_DOUBLE_EQ(game[0], 0.75);
    // The game clock moves 0.125 s a frame and passes 0.3 at the third frame, at 0.375. The
    // lateness is in game seconds, not the doubled real ones.
    EXPECT_NEAR(game[1], 0.375 - 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(real[0], 0.5);
    EXPECT_NEAR(real[1], 0.2, 1e-9);
}

TEST_F(RoutineTest, AMomentAlreadyPastStillCostsOneFrame) {
    struct Local {
        static Routine Run(std::vector<int64_t>* out) {
            // The target lies before the clock's start, yet the routine still suspends and resumes
            // in frame 1.
            co_await UntilTime{-5};
            out->push_back(Time::frameCount());
        }
    };
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<int64_t> frames;
    h->StartRoutine(Local::Run(&frames));
    EXPECT_TRUE(frames.empty()) << "no wait ends inside the call that began it";
    Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));
}

TEST_F(RoutineTest, AMetronomeCatchesUpAfterALongFrameOneBeatAFrameAndKeepsItsGrid) {
    struct Local {
        static Routine Run(std::vector<std::pair<int64_t, double>>* out) {
            // Counted from now, the first beat is number 1 and falls one interval later, at 0.1 s.
            Metronome beat = Metronome::FromNow(0.1);
            for (int i = 0; i < 12; ++i) {
                // Next gives the number of the beat it waited for. Overdue beats come out one per
                // frame in order, so after the hitch beats 2 to 5 take four frames, and the wait
                // for beat 6 is again for its own moment.
                int64_t k = co_await beat.Next();
                out->push_back({k, Time::time()});
            }
        }
    };
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::pair<int64_t, double>> beats;
    h->StartRoutine(Local::Run(&beats));
    Steps(9);    // to 0.15 s: beat 1 came at the first frame past 0.1
    Step(0.35);  // a hitch to 0.5 s: beats 2..5 are all due
    // These frames carry the clock to 1.5 s, past the twelfth and last beat at 1.2 s.
    Steps(60);   // then smooth frames again
    ASSERT_EQ(beats.size(), 12u);
    for (size_t i = 0; i < beats.size(); ++i) {
        EXPECT_EQ(beats[i].first, static_cast<int64_t>(i + 1)) << "no beat is skipped";
        EXPECT_GE(beats[i].second + 1e-6, 0.1 * beats[i].first) << "beat " << beats[i].first;
    }
    EXPECT_NEAR(beats[1].second, 0.5, 1e-9) << "the hitch's frame gives the first missed beat";
    EXPECT_NEAR(beats[2].second, 0.5 + 1.0 / 60, 1e-9) << "then one a frame";
    // Beat 6 (0.6 s) is back on the grid: the first 60 Hz frame at or past it.
    EXPECT_LT(beats[5].second - 0.6, 1.0 / 60);
    EXPECT_LT(beats[11].second - 1.2, 1.0 / 60) << "no lateness gathered over the beats";
}

TEST_F(RoutineTest, AMetronomeOnTheRealClockGoesOnWhileTheGameIsPaused) {
    struct Local {
        // The metronome is taken by value, so its beat count lives in the coroutine frame and the
        // temporary passed in may go.
        static Routine Run(Metronome beat, std::vector<int64_t>* out) {
            for (int i = 0; i < 3; ++i) out->push_back(co_await beat.Next());
        }
    };
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    // At scale 0 the game clock stays at 0, so the second metronome never reaches its first beat
    // at 0.5.
    Time::setTimeScale(0);
    std::vector<int64_t> real, game;
    // A count-in: beat 0 falls half a second from now.
    h->StartRoutine(Local::Run(Metronome(0.5, 0.25, Metronome::Clock::Real), &real));
    h->StartRoutine(Local::Run(Metronome(0.5, 0.25), &game));
    Steps(3, 0.2);  // real 0.6: beat 0 only
    EXPECT_EQ(real, (std::vector<int64_t>{0}));
    Steps(3, 0.2);  // real 1.2: beats 1 (0.75) and 2 (1.0)
    EXPECT_EQ(real, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_TRUE(game.empty()) << "game time stood still";
}

}  // namespace
