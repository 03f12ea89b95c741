/*
 * Checks particles by count, by world position and finally by pixels on screen. Most tests share a
 * fixture with a seeded random source and one emitter; they set the ranges, emit or play, step the
 * clock and ask the system what is alive and where. Lifetimes are set long where deaths would
 * disturb a count or a position. The last test uses the rendering fixture and a camera of its own,
 * because it reads the drawn picture back.
 */
#include "platform/anim/particle_system.h"

#include <string>

#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

class ParticleTest : public wxtest::RuntimeTest {
protected:
    GameObject* emitter = nullptr;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        RuntimeTest::SetUp();
        // A fixed seed gives the random draws, such as lifetimes picked from a range, the same
        // start in every test.
        Random::InitState(7);
        emitter = GameObject::Create("Stars");
        ps = emitter->AddComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, ABurstOf42AllDieAfterTheirLifetime) {
    ps->startLifetime = {0.5f, 1.0f};
    ps->gravity = {0, -9.8f};
    ps->Emit(42);
    EXPECT_EQ(ps->particleCount(), 42);
    Steps(29);  // 0.48 s: younger than the shortest life
    EXPECT_EQ(ps->particleCount(), 42);
    Steps(32);  // 1.02 s: older than the longest
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, BurstsStopAtTheCapAndTheStreamFollowsItsRate) {
    ps->maxParticles = 50;
    ps->Emit(42);
    // Only 8 places are left under the cap of 50, so this burst is cut short, not refused as a
    // whole.
    ps->Emit(42);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Clear();
    // Ten seconds outlasts the 70 steps below, so nothing dies and the count equals the number
    // emitted.
    ps->startLifetime = 10;
    ps->rateOverTime = 30;
    ps->Play();
    Steps(60);  // one second at 30 per second
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Stop ends the stream but leaves live particles alone. Had it kept running, these 10 steps
    // would have added 30 x 10 / 60 = 5 more, outside the tolerance of 1.
    ps->Stop();
    Steps(10);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_TRUE(ps->IsAlive());
}

// Each case emits at (2, 0), then moves the camera by (3, -1) and the emitter by (5, 0). World
// particles stay put, local ones take on the emitter's move, and custom ones take on the move of
// the transform they were given, here the camera.
TEST_F(ParticleTest, TheSimulationSpaceDecidesWhatParticlesMoveWith) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().localPosition = {1, 1};
    // Without speed of their own, particles can change place only through the space they live in.
    ps->startSpeed = 0;
    ps->rotationSpeed = 0;
    ps->startLifetime = 10;
    struct Case {
        ParticleSystemSimulationSpace space;
        Vec2 after;  // world position once the camera and the emitter have moved
    } cases[] = {
        {ParticleSystemSimulationSpace::World, {2, 0}},
        {ParticleSystemSimulationSpace::Local, {2 + 5, 0}},
        {ParticleSystemSimulationSpace::Custom, {2 + 3, 0 - 1}},
    };
    for (auto& c : cases) {
        // The particles of the case before must go, as the check loop covers every live particle
        // and expects all of them at this case's position.
        ps->Clear();
        emitter->transform().localPosition = {2, 0};
        cam->transform().localPosition = {1, 1};
        // The custom space is chosen by handing over its transform; the other two are chosen by
        // setting the field.
        if (c.space == ParticleSystemSimulationSpace::Custom) {
            ps->SetCustomSimulationSpace(&cam->transform());
        } else {
            ps->simulationSpace = c.space;
        }
        ps->Emit(3);
        Step();
        cam->transform().localPosition = {4, 0};      // the view moves by (3, -1)
        emitter->transform().localPosition = {7, 0};  // the emitter by (5, 0)
        Step();
        for (int i = 0; i < ps->particleCount(); ++i) {
            Vec2 p = ps->ParticleWorldPosition(i);
            EXPECT_NEAR(p.x, c.after.x, 1e-4) << "space " << static_cast<int>(c.space);
            EXPECT_NEAR(p.y, c.after.y, 1e-4) << "space " << static_cast<int>(c.space);
        }
    }
}

// The particle sits at (1, 1) in the world, which is (-9, 1) from the old camera and, before its
// turn, (4, -1) from the new one. A position relative to the camera must therefore be converted at
// the switch, and the 90 degree rotation means that a plain shift is not enough.
TEST_F(ParticleTest, ChangingTheSpaceKeepsLiveParticlesWhereTheyAre) {
    GameObject* oldCam = GameObject::Create("Old Camera");
    GameObject* newCam = GameObject::Create("New Camera");
    oldCam->transform().localPosition = {10, 0};
    newCam->transform().localPosition = {-3, 2};
    newCam->transform().localRotation = 90;
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    ps->SetCustomSimulationSpace(&oldCam->transform());
    emitter->transform().localPosition = {1, 1};
    ps->Emit(1);
    Step();
    ps->SetCustomSimulationSpace(&newCam->transform());  // as a new scene brings its camera
    Step();
    EXPECT_NEAR(ps->ParticleWorldPosition(0).x, 1, 1e-4);
    EXPECT_NEAR(ps->ParticleWorldPosition(0).y, 1, 1e-4);
    // Shows that the particle really belongs to the new camera now: moving that camera by 1 takes
    // it from x = 1 to x = 2.
    newCam->transform().localPosition += Vec2{1, 0};
    Step();
    EXPECT_NEAR(ps->ParticleWorldPosition(0).x, 2, 1e-4);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameBurst) {
    // Reseeding and clearing come first, so both runs start from the same random state with no
    // particles left over. Each particle is folded into one number made of its x, rotation and
    // start size, so a change in the order of the random draws is likely to show.
    auto burst = [&] {
        Random::InitState(99);
        ps->Clear();
        ps->Emit(5);
        Steps(3);
        std::vector<float> xs;
        for (auto& p : ps->particles()) xs.push_back(p.position.x + p.rotation + p.startSize);
        return xs;
    };
    // The floats are compared exactly, not within a tolerance: the same seed and steps must repeat
    // bit for bit.
    EXPECT_EQ(burst(), burst());
}

class CountInspector : public Inspector {
public:
    // -1 tells a count that was never reported from a reported zero.
    int count = -1;
    void Field(std::string_view name, double) override { (void)name; }
    // Only the int overload records anything, so a particle count reported as another type would
    // leave -1 and fail the test.
    void Field(std::string_view name, int v) override {
        if (name == "particleCount") count = v;
    }
    void Field(std::string_view, bool) override {}
    void Field(std::string_view, std::string_view) override {}
};

TEST_F(ParticleTest, InspectShowsTheParticleCount) {
    ps->Emit(10);
    CountInspector ins;
    ps->Inspect(ins);
    EXPECT_EQ(ins.count, 10);
}

class ParticleDrawTest : public wxtest::RenderTest {};

TEST_F(ParticleDrawTest, ABurstDrawsVisibleStarsAroundTheEmitter) {
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    auto* ps = GameObject::Create("Stars")->AddComponent<ParticleSystem>();
    ps->startSize = {0.4f, 0.6f};
    ps->startSpeed = {1, 2};
    ps->colorOverLifetime = Gradient::FadeOut();
    Rect bounds;
    // The return value says whether there is anything to bound; the rectangle is to be read only
    // after a true.
    EXPECT_FALSE(ps->ScreenBounds(cam->worldToScreen(), bounds)) << "nothing to draw yet";
    ps->Emit(42);
    Steps(10);
    Render();
    ASSERT_TRUE(ps->ScreenBounds(cam->worldToScreen(), bounds));
    // Count lit pixels in a box of 2 world units around the centre of the view.
    int lit = 0;
    // Samples every fourth pixel of a 400 by 400 box around (667, 375), which makes 10000 samples,
    // of which more than 50 must be lit.
    for (int y = 375 - 200; y < 375 + 200; y += 4)
        for (int x = 667 - 200; x < 667 + 200; x += 4)
            if (PixelAt(x, y) != 0) ++lit;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(PixelAt(20, 20), 0u) << "far from the burst the screen stays clear";
    // Past their lives, nothing is left on screen.
    Steps(60);
    Render();
    lit = 0;
    // A coarser grid of 50 by 50 samples over the same box; here not one may be lit.
    for (int y = 375 - 200; y < 375 + 200; y += 8)
        for (int x = 667 - 200; x < 667 + 200; x += 8)
            if (PixelAt(x, y) != 0) ++lit;
    EXPECT_EQ(lit, 0);
}

}  // namespace
