// The flying game in a clean runtime: the countdown, the chaining of areas and their ring, the
// sky's stop, touches, hits, coins, lives and the end area, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/level.h"
#include "core/manager_user.h"
#include "games/helicopter/area.h"
#include "games/helicopter/controller.h"
#include "games/helicopter/prop.h"
#include "menus/parallax.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/graphic.h"
#include "tests/support/core_fixture.h"
#include "tests/support/sound_probe.h"

namespace games {
void RegisterHelicopter();
}

namespace {

using Helicopter::Controller;
using Helicopter::Prop;
using Menu::Parallax;

class HelicopterTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wx::Random::InitState(4);
        wx::Resources::SetRoots(
            {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR});
        games::RegisterHelicopter();
    }
    Controller* Load() {
        wx::SceneManager::LoadSceneNow("Helicopter");
        c = wx::FindObject("Helicopter")->GetComponent<Controller>();
        return c;
    }
    // Through the countdown to the flight.
    void Fly() {
        Load();
        ASSERT_TRUE(StepUntil([&] { return c->movementEnabled; }, 400));
    }
    std::vector<wx::GameObject*> Areas() const {
        std::vector<wx::GameObject*> out;
        for (auto& a : c->levelAreasBuffer())
            if (a) out.push_back(a.get());
        return out;
    }
    Prop* FirstProp(wx::GameObject* area, Prop::Type t) const {
        for (Prop* p : area->GetComponentsInChildren<Prop>())
            if (p->type == t && !p->touched()) return p;
        return nullptr;
    }
    wx::Collider2D* BoyCollider() const { return c->boyTrans->GetComponent<wx::Collider2D>(); }
    int LifeIconsShown() const {
        int n = 0;
        for (auto& ch : c->lifePanel->transform().children())
            if (ch->GetComponent<wx::Image>()->enabled()) ++n;
        return n;
    }
    // Where the helicopter is drawn, in screen pixels (y up).
    wx::Rect HeliOnScreen() const {
        wx::Affine w2s = wx::Camera::main()->worldToScreen();
        wx::Rect all;
        bool any = false;
        for (wx::Renderer* r : c->boyTrans->GetComponentsInChildren<wx::Renderer>()) {
            wx::Rect b;
            if (r->gameObject()->name == "Puff" || !r->ScreenBounds(w2s, b)) continue;
            if (!any) {
                all = b;
                any = true;
                continue;
            }
            float x0 = std::min(all.x, b.x), y0 = std::min(all.y, b.y);
            float x1 = std::max(all.xMax(), b.xMax()), y1 = std::max(all.yMax(), b.yMax());
            all = {x0, y0, x1 - x0, y1 - y0};
        }
        return all;
    }
    // The hits of every area placed so far, enemies and terrain.
    std::vector<Prop*> Obstacles() const {
        std::vector<Prop*> out;
        for (wx::GameObject* a : Areas())
            for (Prop* p : a->GetComponentsInChildren<Prop>())
                if (p->type == Prop::Type::Terrain || p->type == Prop::Type::Enemy)
                    out.push_back(p);
        return out;
    }
    Controller* c = nullptr;
};

TEST_F(HelicopterTest, TheCountdownPlacesTheFirstAreaHalfWayAndStartsTheFlightAtItsEnd) {
    Load();
    Step();
    EXPECT_TRUE(c->gameFinished);  // Level runs no Update2 during the count
    EXPECT_FALSE(c->movementEnabled);
    EXPECT_TRUE(c->boyInvencible);
    EXPECT_FLOAT_EQ(c->boyBody()->gravityScale, 0);
    EXPECT_FALSE(BoyCollider()->enabled());
    EXPECT_FALSE(c->touchDetection->activeSelf());
    EXPECT_EQ(c->lastArea(), -1);
    EXPECT_FLOAT_EQ(c->areaWidth(), 18);
    Steps(60);  // 1 s
    EXPECT_TRUE(Areas().empty());
    Steps(40);  // past 1.5 s
    EXPECT_EQ(Areas().size(), 1u);
    EXPECT_FALSE(c->movementEnabled);
    Steps(100);  // past 3 s
    EXPECT_TRUE(c->movementEnabled);
    EXPECT_FALSE(c->gameFinished);
    EXPECT_FALSE(c->boyInvencible);
    EXPECT_FLOAT_EQ(c->boyBody()->gravityScale, c->boyGravityScale);
    EXPECT_TRUE(BoyCollider()->enabled());
    EXPECT_TRUE(c->touchDetection->activeSelf());
}

TEST_F(HelicopterTest, AreasChainAheadNeverBehindTheLastAndTheRingKeepsThree) {
    Fly();
    std::vector<wx::Ref<wx::GameObject>> placed;
    for (auto* a : Areas()) placed.emplace_back(a);
    int last = c->lastArea();
    for (int k = 0; k < 8; ++k) {
        float before = c->nextAreaPos();
        c->PlaceArea();
        Step();
        // Never the same template twice in a row, never the end one before the distance.
        EXPECT_NE(c->lastArea(), last);
        EXPECT_LT(c->lastArea(), static_cast<int>(c->levelAreas.size()) - 1);
        last = c->lastArea();
        wx::GameObject* newest = nullptr;
        float x = -1e9f;
        for (auto* a : Areas())
            if (a->transform().position().x > x) x = (newest = a)->transform().position().x;
        // The character is far behind the placed areas: each one follows the last.
        EXPECT_FLOAT_EQ(x, before);
        EXPECT_FLOAT_EQ(c->nextAreaPos(), before + c->areaWidth());
        placed.emplace_back(newest);
        EXPECT_LE(Areas().size(), 3u);
    }
    // Placing one destroys the one placed three placements earlier.
    for (size_t k = 0; k + 3 < placed.size(); ++k) EXPECT_FALSE(placed[k]) << k;
    // A character that got ahead of them gets the next one a screen width ahead of itself.
    c->levelTrans->transform().localPosition.x += 1000;
    c->PlaceArea();
    float boyX = c->boyTrans->transform().position().x;
    float newest = -1e9f;
    for (auto* a : Areas()) newest = std::max(newest, a->transform().position().x);
    EXPECT_FLOAT_EQ(newest, boyX + c->offScreenRight());
}

TEST_F(HelicopterTest, TheEndAreaComesOnceTheDistanceIsFlownAndItsGateEndsTheFlightWon) {
    Fly();
    c->distance = c->totalDistance - 1;
    Step();
    EXPECT_TRUE(c->finished);
    c->PlaceArea();
    EXPECT_TRUE(c->isFinished());
    EXPECT_EQ(c->lastArea(), static_cast<int>(c->levelAreas.size()) - 1);
    int placedBefore = static_cast<int>(Areas().size());
    // The end area's own gate: no new area, the end is reached.
    c->PlaceArea();
    EXPECT_EQ(static_cast<int>(Areas().size()), placedBefore);
    EXPECT_TRUE(c->lastWall());
    EXPECT_TRUE(c->boyInvencible);
    EXPECT_FLOAT_EQ(c->speed, c->levelSpeed);
    EXPECT_FLOAT_EQ(c->realSpeed(), c->levelSpeed);
    EXPECT_FLOAT_EQ(c->boyBody()->gravityScale, 0);
    // Touches are ignored from now on.
    c->StartUp();
    EXPECT_FALSE(c->pressed());
    // The glide levels the character out and slows the world to a stop in two seconds.
    Steps(60);
    EXPECT_GT(Parallax::speedScale, 0.4f);
    EXPECT_LT(Parallax::speedScale, 0.6f);
    EXPECT_FALSE(c->gameFinished);
    Steps(65);
    EXPECT_TRUE(c->gameFinished);
    EXPECT_TRUE(c->victory);
    EXPECT_FLOAT_EQ(Parallax::speedScale, 0);
    EXPECT_FLOAT_EQ(c->boyTrans->transform().localPosition.y, c->landingHeight);
    EXPECT_FLOAT_EQ(c->boyTrans->transform().localRotation, 0);
}

// The glide ends with the skids on the landing pad, not in the air above it.
TEST_F(HelicopterTest, TheGlideSetsTheHelicopterDownOnThePad) {
    Fly();
    c->distance = c->totalDistance + 1;
    // Flown on at mid-height through the gates, whatever is bumped into on the way: the next
    // gate places the end area, the end area's own gate starts the glide.
    c->lifes = 1000;
    c->boyBody()->gravityScale = 0;
    c->boyTrans->transform().localPosition.y = 0;
    ASSERT_TRUE(StepUntil([&] { return c->lastWall(); }, 2400));
    wx::GameObject* end = nullptr;
    for (wx::GameObject* a : Areas())
        if (a->name.rfind("AreaFinish", 0) == 0) end = a;
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(StepUntil([&] { return c->gameFinished; }, 200));
    wx::Affine w2s = wx::Camera::main()->worldToScreen();
    wx::Rect pad;
    ASSERT_TRUE(end->FindChild("Pad")->GetComponent<wx::Renderer>()->ScreenBounds(w2s, pad));
    wx::Rect heli = HeliOnScreen();
    // The pad's picture is its top face and a rim below: the skids sit in its upper half.
    EXPECT_LE(heli.y, pad.yMax());
    EXPECT_GE(heli.y, pad.y + pad.height / 2) << "above the pad by " << heli.y - pad.yMax();
    float mid = heli.x + heli.width / 2;
    EXPECT_GT(mid, pad.x);
    EXPECT_LT(mid, pad.xMax());
}

// Held at the top or resting on the grass, all of the helicopter stays in view, clear of the
// top edge where the back button's tab hangs.
TEST_F(HelicopterTest, HeldUpOrRestingTheHelicopterStaysInView) {
    Fly();
    c->StartUp();
    float top = 0;
    for (int i = 0; i < 360; ++i) {
        Step();
        top = std::max(top, HeliOnScreen().yMax());
    }
    EXPECT_LE(top, wx::Screen::height());
    EXPECT_GT(top, wx::Screen::height() * 0.8f);  // it did climb to the top
    c->EndUp();
    c->lifes = 1000;  // the grass costs lives; here only where it rests matters
    float bottom = 1e9f;
    for (int i = 0; i < 360; ++i) {
        Step();
        bottom = std::min(bottom, HeliOnScreen().y);
    }
    EXPECT_GE(bottom, 0);
    EXPECT_LT(bottom, wx::Screen::height() * 0.2f);  // it did come down
}

// Before the first area comes, the take-off ground already runs under the whole view, at
// every shape of screen.
struct ScreenCase {
    int w, h;
};
class HelicopterScreenTest : public HelicopterTest,
                             public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HelicopterScreenTest, GrassRunsUnderTheWholeViewFromTheStart) {
    wx::Screen::SetSize(GetParam().w, GetParam().h);
    Fly();
    wx::Affine w2s = wx::Camera::main()->worldToScreen();
    std::vector<std::pair<float, float>> spans;
    for (wx::Renderer* r : wx::FindObject("Areas")->GetComponentsInChildren<wx::Renderer>()) {
        wx::Rect b;
        if (r->gameObject()->name == "Ground" && r->ScreenBounds(w2s, b))
            spans.push_back({b.x, b.xMax()});
    }
    std::sort(spans.begin(), spans.end());
    float covered = 0;
    for (auto [x0, x1] : spans)
        if (x0 <= covered + 1) covered = std::max(covered, x1);
    EXPECT_GE(covered, wx::Screen::width()) << "bare from x = " << covered;
    // Landing on it costs a life as on any grass.
    wx::GameObject* start = nullptr;
    for (auto& ch : wx::FindObject("Areas")->transform().children())
        if (ch->name.rfind("StartGround", 0) == 0) start = ch.get();
    ASSERT_NE(start, nullptr);
    Prop* grass = FirstProp(start, Prop::Type::Terrain);
    ASSERT_NE(grass, nullptr);
    grass->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(c->lifes, 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HelicopterScreenTest,
                         ::testing::Values(ScreenCase{1334, 750}, ScreenCase{1024, 768},
                                           ScreenCase{1750, 750}));

// While Pim cannot be hurt nothing costs a life, flashes, sounds or shows a bump; birds and
// balloons that were flown into stay in the sky.
TEST_F(HelicopterTest, NothingHurtsDuringTheCountOrTheGlideAndEnemiesStayWhenHit) {
    soundprobe::Listening listening;
    Load();
    ASSERT_TRUE(StepUntil([&] { return !Areas().empty(); }, 200));  // half-way through the count
    auto* pim = c->boyTrans->GetComponentInChildren<wx::SkeletonAnimation>();
    auto hitSounds = [&] {
        auto e = soundprobe::Effects();
        return std::count(e.begin(), e.end(), c->boyHitSound->name());
    };
    for (Prop* p : Obstacles()) c->Hit(p, p->transform().position());
    Step();
    EXPECT_EQ(c->lifes, 3) << "hurt during the countdown";
    EXPECT_EQ(LifeIconsShown(), 3);
    EXPECT_EQ(hitSounds(), 0);
    EXPECT_NE(pim->CurrentAnimationName(), "hit");

    ASSERT_TRUE(StepUntil([&] { return c->movementEnabled; }, 400));
    c->distance = c->totalDistance + 1;
    Step();
    c->PlaceArea();
    c->PlaceArea();  // the end area's gate: the glide
    ASSERT_TRUE(c->lastWall());
    for (int i = 0; i < 3; ++i) c->PlaceArea();  // more areas bring more to bump into
    Steps(10);
    for (Prop* p : Obstacles()) c->Hit(p, p->transform().position());
    Step();
    EXPECT_EQ(c->lifes, 3) << "hurt during the glide";
    EXPECT_EQ(hitSounds(), 0);
    EXPECT_NE(pim->CurrentAnimationName(), "hit");
}

TEST_F(HelicopterTest, AnEnemyFlownIntoStaysAndShowsTheBump) {
    soundprobe::Listening listening;
    Fly();
    Prop* enemy = nullptr;
    for (int k = 0; k < 12 && !enemy; ++k) {
        for (wx::GameObject* a : Areas())
            if (!enemy) enemy = FirstProp(a, Prop::Type::Enemy);
        if (!enemy) c->PlaceArea();
    }
    ASSERT_NE(enemy, nullptr);
    wx::Ref<wx::GameObject> go = enemy->gameObject();
    enemy->OnTriggerEnter2D(BoyCollider());
    Steps(5);
    ASSERT_TRUE(go) << "the enemy vanished when flown into";
    EXPECT_TRUE(go->activeInHierarchy());
    auto* r = go->GetComponentInChildren<wx::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(c->lifes, 2);
    auto e = soundprobe::Effects();
    EXPECT_NE(std::find(e.begin(), e.end(), c->boyHitSound->name()), e.end());
}

TEST_F(HelicopterTest, TheTopOfTheSkyStopsTheWorldButNotTheCharacter) {
    Fly();
    Steps(10);
    c->HitSky();
    Steps(30);  // half of the easing
    EXPECT_NEAR(Parallax::speedScale, 0.5f, 0.05f);
    Steps(40);
    EXPECT_FLOAT_EQ(Parallax::speedScale, 0);
    float d = c->distance, x = c->levelTrans->transform().localPosition.x;
    float y = c->boyTrans->transform().position().y;
    Steps(30);
    EXPECT_FLOAT_EQ(c->distance, d);
    EXPECT_FLOAT_EQ(c->levelTrans->transform().localPosition.x, x);
    EXPECT_LT(c->boyTrans->transform().position().y, y);  // still falling
    c->OutSky();
    Steps(70);
    EXPECT_FLOAT_EQ(Parallax::speedScale, 1);
    EXPECT_GT(c->distance, d);
    // With no speed left the way out eases to a stop instead.
    c->speed = 0;
    c->OutSky();
    Steps(70);
    EXPECT_FLOAT_EQ(Parallax::speedScale, 0);
}

TEST_F(HelicopterTest, TheDistanceGrowsPerFrameSoItDependsOnTheFrameRate) {
    Fly();
    float d0 = c->distance;
    Steps(60);  // one second at 60 frames
    float at60 = c->distance - d0;
    float d1 = c->distance;
    Steps(30, 1.0 / 30);  // one second at 30 frames
    EXPECT_NEAR(c->distance - d1, at60 / 2, 1e-3f);
    EXPECT_NEAR(at60, 60 * c->realSpeed(), 1e-2f);
}

TEST_F(HelicopterTest, ATouchLiftsASecondIsIgnoredAndLettingGoFalls) {
    Fly();
    c->StartUp();
    EXPECT_TRUE(c->pressed());
    EXPECT_NEAR(c->boyBody()->velocity().y, c->boyImpulseForce, 1e-3f);
    // The hand is gone with the first touch.
    EXPECT_FALSE(c->hand);
    Steps(30);
    float vHeld = c->boyBody()->velocity().y;
    c->StartUp();  // a second finger: no new impulse
    EXPECT_FLOAT_EQ(c->boyBody()->velocity().y, vHeld);
    // Held, the lift beats gravity; let go, the character falls.
    EXPECT_GT(vHeld, 0);
    c->EndUp();
    EXPECT_FALSE(c->pressed());
    Steps(60);
    EXPECT_LT(c->boyBody()->velocity().y, 0);
}

struct TiltCase {
    float vy, degrees;
};

class HelicopterTiltTest : public HelicopterTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(HelicopterTiltTest, TheTiltFollowsTheVerticalSpeed) {
    Fly();
    c->boyBody()->gravityScale = 0;
    c->boyBody()->drag = 0;
    c->boyBody()->SetVelocity({0, GetParam().vy});
    Step();
    EXPECT_NEAR(c->boyTrans->transform().localRotation, GetParam().degrees, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HelicopterTiltTest,
                         ::testing::Values(TiltCase{5, -30}, TiltCase{9, -30}, TiltCase{0, -15},
                                           TiltCase{-5, 0}, TiltCase{-9, 0}));

TEST_F(HelicopterTest, ACoinCountsOnceAndGoesWhileEnemiesAndTerrainStayAndCostALife) {
    Fly();
    wx::GameObject* area = Areas().front();
    // The areas with coins; the first area may have none of one kind, so place until found.
    Prop* coin = nullptr;
    for (int k = 0; k < 10 && !coin; ++k) {
        coin = FirstProp(Areas().back(), Prop::Type::Coin);
        if (!coin) c->PlaceArea();
    }
    ASSERT_NE(coin, nullptr);
    wx::Ref<wx::GameObject> coinGo = coin->gameObject();
    coin->OnTriggerEnter2D(BoyCollider());
    coin->OnTriggerEnter2D(BoyCollider());
    EXPECT_EQ(c->coinsCont(), 1);
    EXPECT_EQ(c->coinsContText->text, "1");
    Step();
    EXPECT_FALSE(coinGo);
    Prop* ground = FirstProp(area, Prop::Type::Terrain);
    ASSERT_NE(ground, nullptr);
    wx::Ref<wx::GameObject> groundGo = ground->gameObject();
    ground->OnTriggerEnter2D(BoyCollider());
    ground->OnTriggerEnter2D(BoyCollider());
    Step();
    EXPECT_EQ(c->lifes, 2);
    EXPECT_EQ(LifeIconsShown(), 2);
    EXPECT_FALSE(c->lifePanel->transform().GetChildObject(2)->GetComponent<wx::Image>()->enabled());
    EXPECT_TRUE(groundGo);
    EXPECT_EQ(groundGo->GetComponent<wx::Collider2D>(), nullptr);  // touched once
    // The character shows the bump.
    auto* pim = c->boyTrans->GetComponentInChildren<wx::SkeletonAnimation>();
    ASSERT_TRUE(pim->skeletonData) << "no figure";
    ASSERT_TRUE(pim->animationState().GetCurrent(0));
    EXPECT_EQ(pim->animationState().GetCurrent(0)->animationName(), "hit");
}

struct EndCase {
    bool distanceFlown;
    bool won;
};

class HelicopterLastLifeTest : public HelicopterTest,
                               public ::testing::WithParamInterface<EndCase> {};

TEST_P(HelicopterLastLifeTest, TheLastLifeEndsThePlayOnceWonOnlyWhenTheDistanceWasFlown) {
    Fly();
    int ends = 0;
    int sub = Level::OnEnd.Add([&](Level*) { ++ends; });
    c->distance = GetParam().distanceFlown ? c->totalDistance + 1 : 0;
    Step();
    std::vector<Prop*> hits;
    for (wx::GameObject* a : Areas())
        for (Prop* p : a->GetComponentsInChildren<Prop>())
            if (p->type == Prop::Type::Terrain || p->type == Prop::Type::Enemy) hits.push_back(p);
    // Every area has its grass; a second area brings more.
    if (hits.size() < 5) {
        c->distance = 0;
        c->finished = false;
        c->PlaceArea();
        c->distance = GetParam().distanceFlown ? c->totalDistance + 1 : 0;
        c->finished = GetParam().distanceFlown;
        hits.clear();
        for (wx::GameObject* a : Areas())
            for (Prop* p : a->GetComponentsInChildren<Prop>())
                if (p->type == Prop::Type::Terrain || p->type == Prop::Type::Enemy)
                    hits.push_back(p);
    }
    ASSERT_GE(hits.size(), 5u);
    for (Prop* p : hits) c->Hit(p, p->transform().position());
    Level::OnEnd.Remove(sub);
    EXPECT_EQ(c->lifes, 0);
    EXPECT_EQ(ends, 1);  // the hits after the last life count nothing
    EXPECT_TRUE(c->gameFinished);
    EXPECT_EQ(c->victory, GetParam().won);
    EXPECT_EQ(LifeIconsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, HelicopterLastLifeTest,
                         ::testing::Values(EndCase{false, false}, EndCase{true, true}));

TEST_F(HelicopterTest, AUserWhoWonBeforeGetsNoHand) {
    ManagerUser::UserInfo.gamesCompleted = {"Helicopter"};
    Load();
    Step();
    EXPECT_FALSE(c->hand);
    EXPECT_EQ(wx::FindObject("Level/Hand"), nullptr);
}

TEST_F(HelicopterTest, TheSkyLayersScrollSeamlesslyAtTheirOwnSpeeds) {
    Load();
    Step();
    auto* clouds = wx::FindObject("Level/Sky/Clouds")->GetComponent<Parallax>();
    auto* hills = wx::FindObject("Level/Sky/HillsFar")->GetComponent<Parallax>();
    ASSERT_TRUE(clouds->ready());
    EXPECT_FLOAT_EQ(hills->speedAbs(), clouds->speedAbs() * hills->relativeSpeed);
    wx::GameObject* copy = clouds->other();
    ASSERT_NE(copy, nullptr);
    // The copy trails one tile behind along the direction (to the right, moving left).
    EXPECT_FLOAT_EQ(copy->transform().localPosition.x - clouds->transform().localPosition.x, 24);
    for (int k = 0; k < 2000; ++k) {
        Step();
        float gap = copy->transform().localPosition.x - clouds->transform().localPosition.x;
        ASSERT_NEAR(std::fabs(gap), 24, 0.05f) << k;
    }
}

}  // namespace
