#include "platform/anim/animation.h"

#include <string>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/log.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

class AnimationTest : public wxtest::RuntimeTest {
protected:
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        RuntimeTest::SetUp();
        go = GameObject::Create("mover");
        anim = go->AddComponent<Animation>();
    }
};

TEST_F(AnimationTest, AnEventFiresOnceWhenOneFrameJumpsOverIt) {
    auto clip = std::make_shared<AnimationClip>("jump");
    clip->SetCurve("", AnimProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 10));
    int fired = 0;
    float xSeen = -1;
    clip->AddEvent(0.3f, "Hit", [&] {
        ++fired;
        xSeen = go->transform().localPosition.x;
    });
    anim->AddClip(clip, "jump");
    anim->playAutomatically = false;
    ASSERT_TRUE(anim->Play("jump"));
    Step(0.1);
    EXPECT_EQ(fired, 0);
    Step(0.5);  // from 0.1 to 0.6 in one frame
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(xSeen, 6) << "the handler sees the pose of the frame that fired it";
    Steps(3, 0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    Step(0.2);  // past the end: a Once clip stops on its last pose and rewinds
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform().localPosition.x, 10);
    EXPECT_EQ(anim->State("jump")->time(), 0);
    Step(0.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(AnimationTest, TimeCountsFromTheFrameOfPlayAndFollowsSpeed) {
    auto clip = std::make_shared<AnimationClip>("spin");
    clip->SetCurve("", AnimProperty::LocalRotation, AnimationCurve::Linear(0, 0, 2, 360));
    clip->wrapMode = WrapMode::Loop;
    anim->clip = clip;  // played automatically at Start
    Step(0.25);
    EXPECT_EQ(anim->State("spin")->time(), 0) << "the first frame shows the first pose";
    Step(0.25);
    EXPECT_FLOAT_EQ(anim->State("spin")->time(), 0.25f);
    anim->State("spin")->speed = 2;
    Steps(4, 0.25);  // 2 s more of clip time: one more round
    EXPECT_NEAR(anim->State("spin")->time(), 2.25f, 1e-5);
    EXPECT_NEAR(anim->State("spin")->normalizedTime(), 1.125f, 1e-5);
    EXPECT_NEAR(go->transform().localRotation, 45, 1e-3);
    Time::setTimeScale(0);
    Step(0.25);
    EXPECT_NEAR(anim->State("spin")->time(), 2.25f, 1e-5) << "game time stands still";
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    Step(0.25);
    EXPECT_NEAR(anim->State("spin")->time(), 2.75f, 1e-5);
    Time::setTimeScale(1);
}

TEST_F(AnimationTest, PlayStopsTheOthersAndUnknownNamesAreRefused) {
    auto a = std::make_shared<AnimationClip>("a");
    a->SetLength(5);
    auto b = std::make_shared<AnimationClip>("b");
    b->SetLength(5);
    anim->AddClip(a);
    anim->AddClip(b);
    anim->playAutomatically = false;
    anim->Play("a");
    Steps(3, 0.5);
    anim->Play("a");  // already playing: goes on
    EXPECT_FLOAT_EQ(anim->State("a")->time(), 1.5f);
    anim->Play("b");
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_TRUE(anim->IsPlaying("b"));
    EXPECT_EQ(anim->State("a")->time(), 0);
    LogCapture log;
    EXPECT_FALSE(anim->Play("nope"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(anim->IsPlaying("b"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

// Answers a named event the way a scene binds one to a function of its components.
class Ears : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "PlaySound") return false;
        heard.push_back(e.stringParameter);
        return true;
    }
};

TEST_F(AnimationTest, NamedEventsReachTheReceiversOnTheObject) {
    auto* ears = go->AddComponent<Ears>();
    auto clip = std::make_shared<AnimationClip>("talk");
    AnimationEvent e;
    e.time = 0.1f;
    e.functionName = "PlaySound";
    e.stringParameter = "hello";
    clip->AddEvent(e);
    clip->AddEvent(0.2f, "Nobody");
    anim->AddClip(clip);
    anim->Play("talk");
    LogCapture log;
    Steps(20);
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"hello"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("Nobody"), std::string::npos);
}

TEST_F(AnimationTest, AnEventThatSwitchesClipsEndsTheStepSafely) {
    auto first = std::make_shared<AnimationClip>("first");
    auto second = std::make_shared<AnimationClip>("second");
    second->SetLength(10);
    int later = 0;
    first->AddEvent(0.1f, "Switch", [&] {
        anim->Play("second");
        anim->RemoveClip("first");  // the clip playing the event goes away under it
    });
    first->AddEvent(0.2f, "Later", [&] { ++later; });
    anim->AddClip(first);
    anim->AddClip(second);
    anim->Play("first");
    Step(0.5);  // both events are in this step; the first one ends it
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(anim->IsPlaying("second"));
    EXPECT_EQ(anim->GetClipCount(), 1);
}

// A coin that flies through three points on smooth curves and ends in a few stars, its clip
// built in code at start.
class FlyingCoin : public Component {
public:
    Vec2 start, mid, end;
    float duration = 1;
    Ref<ParticleSystem> ps;
    static inline int deaths = 0;

    void Start() override {
        auto clip = std::make_shared<AnimationClip>("test");
        clip->SetCurve(
            "", AnimProperty::LocalPositionX,
            AnimationCurve::Smooth({{0, start.x}, {duration / 2, mid.x}, {duration, end.x}}));
        clip->SetCurve(
            "", AnimProperty::LocalPositionY,
            AnimationCurve::Smooth({{0, start.y}, {duration / 2, mid.y}, {duration, end.y}}));
        clip->AddEvent(duration, "Die", [this] { Die(); });
        auto* player = gameObject()->AddComponent<Animation>();
        player->AddClip(clip, clip->name);
        player->Play(clip->name);
    }
    void Die() {
        ++deaths;
        if (ps) {
            ps->transform().localPosition = end;
            ps->Emit(7);
        }
        Destroy(gameObject());
    }
};

TEST_F(AnimationTest, ACoinFlightBuiltInCodeEndsInStarsOnce) {
    auto* stars = GameObject::Create("stars")->AddComponent<ParticleSystem>();
    stars->startLifetime = 5;
    FlyingCoin::deaths = 0;
    GameObject* coinObject = GameObject::Create("coin");
    auto* coin = coinObject->AddComponent<FlyingCoin>();
    coin->start = {-4, -2};
    coin->mid = {0, 2};
    coin->end = {4, 3};
    coin->duration = 1.2f;
    coin->ps = stars;
    Ref<GameObject> alive(coinObject);

    Step(0.1);  // Start builds and plays the clip: the first pose
    EXPECT_EQ(coinObject->transform().localPosition, (Vec2{-4, -2}));
    Step(0.6);
    EXPECT_NEAR(coinObject->transform().localPosition.x, 0, 1e-4);
    EXPECT_NEAR(coinObject->transform().localPosition.y, 2, 1e-4);
    EXPECT_EQ(FlyingCoin::deaths, 0);
    Step(0.3);
    EXPECT_TRUE(alive);
    Step(0.5);  // over the end: Die runs once, the coin goes at the end of the frame
    EXPECT_FALSE(alive);
    EXPECT_EQ(FlyingCoin::deaths, 1);
    EXPECT_EQ(stars->particleCount(), 7);
    // Born at the end point this frame; at most one frame of flight away from it.
    EXPECT_NEAR(stars->ParticleWorldPosition(0).x, 4, 2.0);
}

}  // namespace
