/*
 * Plays named states by moving one cursor along the current state's clip. Play and the hand-over
 * to a `next` state in Update both point the cursor at a clip, restart it and raise generation_.
 * Update steps it through Advance, then asks for a frame when the picture next changes. Events
 * fired in a step may call Play or destroy the component, so Advance compares generations and
 * tells Update to leave.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/frame_demand.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/time.h"

namespace wx {

AnimatorState& Animator::AddState(const std::string& name, AnimationClipPtr clip,
                                  float stateSpeed) {
    // A known name is overwritten in place, so references handed out earlier stay valid and its
    // `next` link survives.
    for (auto& s : states_) {
        if (s->name == name) {
            s->clip = std::move(clip);
            s->speed = stateSpeed;
            return *s;
        }
    }
    auto s = std::make_unique<AnimatorState>();
    s->name = name;
    s->clip = std::move(clip);
    s->speed = stateSpeed;
    states_.push_back(std::move(s));
    if (defaultState.empty()) defaultState = name;
    return *states_.back();
}

AnimatorState& Animator::AddFrameState(const std::string& name, std::vector<SpritePtr> frames,
                                       float frameRate, bool loop) {
    return AddState(name, AnimationClip::FromFrames(name, std::move(frames), frameRate, loop));
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimatorState* Animator::GetState(const std::string& name) {
    // The cast is sound because states_ owns non-const objects.
    return const_cast<AnimatorState*>(Find(name));
}

WrapMode Animator::ModeOf(const AnimatorState& s) const {
    WrapMode m = s.clip ? s.clip->wrapMode : WrapMode::ClampForever;
    // A state does not switch itself off: a one-shot holds its last pose.
    if (m == WrapMode::Once || m == WrapMode::Default) m = WrapMode::ClampForever;
    return m;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Find(current_);
    // Without a length there is nothing to divide by: an ended state reports 1, a looping or
    // unknown one 0.
    if (!s || !s->clip || s->clip->length() <= 0) return stateEnded() ? 1.0f : 0.0f;
    return static_cast<float>(cursor_.time / s->clip->length());
}

bool Animator::stateEnded() const {
    const AnimatorState* s = Find(current_);
    if (!s) return false;
    WrapMode m = ModeOf(*s);
    if (m == WrapMode::Loop || m == WrapMode::PingPong) return false;
    // Under ClampForever the cursor runs on past the length; Update relies on that to measure the
    // overshoot.
    return !s->clip || cursor_.time >= s->clip->length();
}

void Animator::Play(const std::string& name, int /*layer*/, float normalizedTime) {
    const AnimatorState* s = Find(name);
    if (!s) {
        Debug::LogWarning("Animator: no state named '" + name + "' on " + gameObject()->Path());
        return;
    }
    // Only negative infinity means "no time given"; an explicit 0 restarts even the running state.
    bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    if (keep && current_ == name && !stateEnded()) return;
    ++generation_;
    current_ = name;
    double length = s->clip ? s->clip->length() : 0;
    cursor_.clip = s->clip;
    cursor_.Restart(keep ? 0.0 : static_cast<double>(normalizedTime) * length);
    // An Update later in this same frame steps by 0, so it fires events at the start without
    // skipping any time.
    playFrame_ = Time::frameCount();
    // Its steps begin on the next frame.
    FrameDemand::Motion();
    if (s->clip)
        s->clip->SampleAnimation(gameObject(), static_cast<float>(cursor_.clipTime(ModeOf(*s))));
}

bool Animator::Advance(double delta) {
    const AnimatorState* s = Find(current_);
    if (!s) return true;
    // `self` is tested before generation_, which must not be read once an event has destroyed the
    // component.
    Ref<Animator> self(this);
    int gen = generation_;
    auto r =
        cursor_.Step(ModeOf(*s), delta, gameObject(), [&] { return self && generation_ == gen; });
    return r != ClipCursor::Result::Aborted;
}

void Animator::Start() {
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const AnimatorState* s = Find(current_);
    if (!s) return;
    double delta = playFrame_ == Time::frameCount()
                       ? 0.0
                       : static_cast<double>(AnimationDelta(updateMode)) * speed * s->speed;
    // Taken before the step, so only the step that crosses the end hands over.
    bool wasEnded = stateEnded();
    if (!Advance(delta)) return;
    if (!wasEnded && stateEnded() && !s->next.empty()) {
        const AnimatorState* next = Find(s->next);
        if (!next) return;
        // The time past the end belongs to the next state, so a chain keeps its rhythm.
        double over = s->clip ? cursor_.time - s->clip->length() : 0;
        ++generation_;
        current_ = next->name;
        cursor_.clip = next->clip;
        cursor_.Restart();
        // With a 0.5 s clip at 0.48 and a step of 0.05, the next state begins 0.03 s in.
        if (!Advance(over > 0 ? over : 0)) return;
        s = next;
    }
    AskForNextChange(cursor_, ModeOf(*s), static_cast<double>(speed) * s->speed, updateMode);
}

void Animator::Inspect(Inspector& ins) const {
    ins.Field("state", current_);
    ins.Field("normalizedTime", normalizedTime());
    ins.Field("speed", speed);
}

// The copy has its own state objects but no current state, so its Start plays defaultState.
std::unique_ptr<Component> Animator::Clone() const {
    auto c = std::make_unique<Animator>();
    c->speed = speed;
    c->updateMode = updateMode;
    for (auto& s : states_) c->states_.push_back(std::make_unique<AnimatorState>(*s));
    c->defaultState = defaultState;
    return c;
}

}  // namespace wx
