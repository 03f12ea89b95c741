/*
 * Runs the hand's demonstrations as chains of short routines. A pattern method stops the pending
 * step, then uses After and Track to start the next one, and the last step of a tapping or
 * dragging pattern calls the pattern again; a traced path loops inside a single routine instead.
 * `routine_` holds the id of the latest step only, so stopping that one breaks the whole chain.
 * Create builds the hand's objects and the clips that Click, Hold and Release play by name.
 */
#include "core/hand.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/manager_user.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "util/utils.h"

using wx::Vec2;

// An animator assigned beforehand is kept. The button must be assigned by now, because its click
// is subscribed only here.
void Hand::Awake() {
    if (!animator) animator = gameObject()->GetComponent<wx::Animator>();
    if (wx::Button* b = button.get()) buttonClick_ = b->onClick.Add([this] { ButtonCallback(); });
}

// The click handler captures this, so it has to leave a button that outlives the hand.
void Hand::OnDestroy() {
    if (wx::Button* b = button.get(); b && buttonClick_) b->onClick.Remove(buttonClick_);
    buttonClick_ = 0;
}

// Steps ---------------------------------------------------------------------------------------

void Hand::PlayState(const char* name) {
    if (wx::Animator* a = animator.get()) a->Play(name);
}

void Hand::Click() {
    PlayState("Click");
}

void Hand::Hold() {
    PlayState("Hold");
}

void Hand::Release() {
    PlayState("Release");
}

void Hand::Pos(Vec2 pos) {
    transform().SetPosition(pos);
}

// Started without Track, so StopPending does not reach this travel and a new pattern does not end
// it.
void Hand::TravelTo(Vec2 pos, float time, std::function<void()> endCallback) {
    StartRoutine(TravelRoutine(pos, time, std::move(endCallback)));
}

void Hand::ButtonEnable(bool active) {
    // The components, not their objects: the hand itself may sit on the button's object.
    if (wx::Button* b = button.get()) b->SetEnabled(active);
    if (wx::Image* i = image.get()) i->SetEnabled(active);
}

void Hand::ButtonCallback() {
    // Read at the time of the click, so the callback can be set or replaced after Awake.
    if (callbackAction) callbackAction();
}

bool Hand::NeededFor(const std::string& gameName) {
    return !ManagerUser::GameCompleted(gameName);
}

// Pending step --------------------------------------------------------------------------------

void Hand::StopPending() {
    // The id may belong to a step that has already ended, since nothing else sets it back to 0.
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
}

void Hand::Track(wx::Routine r) {
    // With `steps_` at 4, this call takes serial 5. If the routine chains another step while
    // starting, the inner Track makes it 6 and stores its own id; back here 6 differs from 5, so
    // the older id does not overwrite the newer one.
    int serial = ++steps_;
    RoutineId id = StartRoutine(std::move(r));
    // A travel of no time ends inside its start and may already have chained the next step.
    if (steps_ == serial) routine_ = id;
}

void Hand::After(float seconds, std::function<void()> action) {
    Track(Quillon::Utils::ActionRoutine(seconds, std::move(action)));
}

wx::Routine Hand::TravelRoutine(Vec2 pos, float time, std::function<void()> endCallback) {
    Vec2 start = transform().position();
    float t = 0;
    // A time of 0 or less skips the loop, and with it the division by `time`, and goes straight to
    // the callback.
    if (t < time) {
        co_await wx::NextFrame{};
        while (true) {
            t += wx::Time::deltaTime();
            // With a linear curve from 0 to 1, half a second into a travel of 2 gives 0.25, a
            // quarter of the way. The default curve gives 1 from the first step, so the hand waits
            // at the end until the time is up.
            float k = wx::mathf::Clamp01(moveCurve.Evaluate(t / time));
            transform().SetPosition(start + (pos - start) * k);
            // Tested after the move, so the frame that passes the end still places the hand: with
            // a time of 1 and frames of 0.4, the steps are 0.4, 0.8 and 1.2.
            if (!(t < time)) break;
            co_await wx::NextFrame{};
        }
    }
    if (endCallback) endCallback();
}

// The path is taken by value because the routine outlives the call that started it. It must not be
// empty, which HoldAndTrace checks.
wx::Routine Hand::TraceRoutine(std::vector<Pair> path, float speed, float delay) {
    const int n = static_cast<int>(path.size());
    // Once before the first pass; after that the wait at the end of a pass is the one
    // before the next.
    if (delay != 0) co_await wx::Seconds{delay};
    while (true) {
        bool waited = false;
        transform().SetPosition(path[0].pos);
        for (int i = 1; i < n; ++i) {
            // The pen lifts after a jump point: skip the segment that leaves it, but never the
            // last one.
            if (path[i - 1].jump && i < n - 1) ++i;
            // For four points with a jump on the second, the first round moves from 0 to 1; the
            // next finds the jump, raises `i` from 2 to 3 and moves from 2 to 3, so the hand
            // appears at the new stroke's start.
            Vec2 from = path[i - 1].pos, to = path[i].pos;
            // Seconds for this segment: a distance of 6 at speed 3 takes 2. Two equal points give
            // 0 and the loop below is skipped.
            float d = Vec2::Distance(from, to) / speed;
            float t = 0;
            while (t < d) {
                co_await wx::NextFrame{};
                waited = true;
                t += wx::Time::deltaTime();
                transform().SetPosition(from + (to - from) * wx::mathf::Clamp01(t / d));
            }
        }
        if (delay != 0) {
            co_await wx::Seconds{delay};
            waited = true;
        }
        // A single point with no delay reaches this line without having waited; without this wait
        // the endless loop would never give control back.
        if (!waited) co_await wx::NextFrame{};
    }
}

// Patterns ------------------------------------------------------------------------------------

void Hand::Click(Vec2 pos) {
    // The pattern taps at second 1 and restarts at second 2, so the taps come about two seconds
    // apart.
    StopPending();
    Pos(pos);
    After(1, [this, pos] {
        Click();
        After(1, [this, pos] { Click(pos); });
    });
}

// Same rhythm as Click with a position, but the hand is never placed, so it taps wherever it has
// been moved to.
void Hand::ClickStatic() {
    StopPending();
    After(1, [this] {
        Click();
        After(1, [this] { ClickStatic(); });
    });
}

void Hand::HoldAndTravel(Vec2 start, Vec2 end, float time) {
    StopPending();
    Pos(start);
    After(1, [this, start, end, time] {
        Hold();
        // The travel starts from the hand's current place, which Pos set to `start`. With a time
        // of 2, one round lasts about 3.5 seconds: 1 waiting, 2 dragging and 0.5 after the
        // release.
        Track(TravelRoutine(end, time, [this, start, end, time] {
            Release();
            After(0.5f, [this, start, end, time] { HoldAndTravel(start, end, time); });
        }));
    });
}

void Hand::ClickTravelClick(Vec2 start, Vec2 end) {
    StopPending();
    Pos(start);
    After(1, [this, start, end] {
        Click();
        After(1, [this, start, end] {
            // One round lasts about 6 seconds: a tap at 1, the travel from 2 to 4, a tap at 5 and
            // the restart at 6.
            Track(TravelRoutine(end, 2, [this, start, end] {
                After(1, [this, start, end] {
                    Click();
                    After(1, [this, start, end] { ClickTravelClick(start, end); });
                });
            }));
        });
    });
}

void Hand::HoldAndTrace(std::vector<Pair> path, float speed, float delay) {
    StopPending();
    // Checked after StopPending, so a refused path still ends the running pattern. The negated
    // comparison also refuses a speed that is not a number.
    if (path.empty() || !(speed > 0)) {
        wx::Debug::LogWarning("Hand: a traced path needs a point at least and a speed above 0");
        return;
    }
    Track(TraceRoutine(std::move(path), speed, delay));
}

void Hand::Inspect(wx::Inspector& ins) const {
    // `routine_` keeps its id after a step ends, so the count of running routines is checked as
    // well.
    ins.Field("pattern", routine_ != 0 && runningRoutines() > 0);
    ins.Field("hasCallback", static_cast<bool>(callbackAction));
}

// The program's hand -------------------------------------------------------------------------

namespace {

// The pictures' fingertips, in their pixels from the top left; the hand stands on its tip.
wx::SpritePtr HandPicture(const char* path, float tipX, float tipY) {
    wx::SpritePtr s = wx::Sprite::Load(path);
    // Pixels count down from the top and the pivot counts up from the bottom, hence the 1 minus.
    // In a picture of 100 by 120, a tip at 82, 18 gives the pivot 0.82, 0.85. The size check
    // prevents a division by zero.
    if (s && s->pixelSize.x > 0 && s->pixelSize.y > 0)
        s->pivot = {tipX / s->pixelSize.x, 1.0f - tipY / s->pixelSize.y};
    return s;
}

wx::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    wx::AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

void Scale(wx::AnimationClip& clip, const char* path, wx::AnimationCurve curve) {
    clip.SetCurve(path, wx::AnimProperty::LocalScaleX, curve);
    clip.SetCurve(path, wx::AnimProperty::LocalScaleY, std::move(curve));
}

}  // namespace

Hand* Hand::Create(wx::GameObject* parent) {
    wx::BuildScope scope;
    wx::GameObject* root = wx::GameObject::Create("Hand", parent);
    // The fingertip lies at a different height in each picture; a pivot of its own keeps the tip
    // in place when the clips swap them.
    wx::SpritePtr up = HandPicture("ui/hand_point.svg", 82, 18);
    wx::SpritePtr down = HandPicture("ui/hand_press.svg", 82, 36);

    // The tap ring sits under the fingertip; the glove leans in from the lower right.
    wx::GameObject* ring = wx::GameObject::Create("Ripple", root);
    auto* ringRenderer = ring->AddComponent<wx::SpriteRenderer>();
    ringRenderer->sprite = wx::Sprite::Load("ui/tap_ring.svg");
    ringRenderer->size = {0.9f, 0.9f};
    ringRenderer->sortingOrder = 900;
    // Transparent until a clip raises the alpha.
    ringRenderer->color = {1, 1, 1, 0};

    // The clips below find the children by the names "Picture" and "Ripple", so a rename must be
    // made in both places.
    wx::GameObject* picture = wx::GameObject::Create("Picture", root);
    picture->transform().localRotation = 22;
    auto* pictureRenderer = picture->AddComponent<wx::SpriteRenderer>();
    pictureRenderer->sprite = up;
    pictureRenderer->size = {1.25f, 1.5f};
    pictureRenderer->sortingOrder = 901;

    auto click = std::make_shared<wx::AnimationClip>("Click");
    click->wrapMode = wx::WrapMode::ClampForever;
    click->SetSpriteKeys("Picture", {{0.0f, up}, {0.12f, down}, {0.34f, up}});
    Scale(*click, "Picture", Keys({{0.0f, 1.0f}, {0.12f, 0.88f}, {0.34f, 1.0f}}));
    Scale(*click, "Ripple", Keys({{0.0f, 0.2f}, {0.12f, 0.25f}, {0.7f, 1.35f}}));
    // The ring stays hidden until the finger is nearly down at 0.12, peaks at 0.14 and fades out
    // while it grows.
    click->SetCurve("Ripple", wx::AnimProperty::ColorA,
                    Keys({{0.0f, 0.0f}, {0.1f, 0.0f}, {0.14f, 0.95f}, {0.7f, 0.0f}}));
    click->SetLength(0.7f);

    auto hold = std::make_shared<wx::AnimationClip>("Hold");
    hold->wrapMode = wx::WrapMode::ClampForever;
    hold->SetSpriteKeys("Picture", {{0.0f, down}});
    Scale(*hold, "Picture", Keys({{0.0f, 1.0f}, {0.12f, 0.88f}}));
    Scale(*hold, "Ripple", Keys({{0.0f, 0.2f}, {0.2f, 0.6f}}));
    hold->SetCurve("Ripple", wx::AnimProperty::ColorA, Keys({{0.0f, 0.0f}, {0.2f, 0.8f}}));
    hold->SetLength(0.2f);

    // Release starts from the values Hold ends on (picture 0.88, ring 0.6, alpha 0.8), so the
    // change shows no jump; alter the two clips together.
    auto release = std::make_shared<wx::AnimationClip>("Release");
    release->wrapMode = wx::WrapMode::ClampForever;
    release->SetSpriteKeys("Picture", {{0.0f, up}});
    Scale(*release, "Picture", Keys({{0.0f, 0.88f}, {0.15f, 1.0f}}));
    Scale(*release, "Ripple", Keys({{0.0f, 0.6f}, {0.3f, 1.2f}}));
    release->SetCurve("Ripple", wx::AnimProperty::ColorA, Keys({{0.0f, 0.8f}, {0.3f, 0.0f}}));
    release->SetLength(0.3f);

    // Resting: pointing, no ring.
    auto idle = std::make_shared<wx::AnimationClip>("Idle");
    idle->wrapMode = wx::WrapMode::ClampForever;
    idle->SetSpriteKeys("Picture", {{0.0f, up}});
    Scale(*idle, "Picture", Keys({{0.0f, 1.0f}}));
    idle->SetCurve("Ripple", wx::AnimProperty::ColorA, Keys({{0.0f, 0.0f}}));

    auto* anim = root->AddComponent<wx::Animator>();
    // These names must equal the strings passed to PlayState.
    anim->AddState("Idle", idle);
    anim->AddState("Release", release);
    anim->AddState("Click", click);
    anim->AddState("Hold", hold);
    anim->defaultState = "Idle";

    auto* hand = root->AddComponent<Hand>();
    hand->animator = anim;
    return hand;
}
