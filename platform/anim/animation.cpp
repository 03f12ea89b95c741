/*
 * Keeps a list of named states, each with its own cursor, and steps the playing ones in Update.
 * Play picks a state, stops the others and writes its pose at once; the following updates move the
 * cursor, which fires the clip's events. An event may call back into the player, so starting,
 * stopping, replacing or removing a state bumps generation_, and Update gives up its step when it
 * sees the number change.
 */
#include "platform/anim/animation.h"

#include "platform/frame_demand.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/time.h"

namespace wx {

void Animation::AddClip(AnimationClipPtr c, const std::string& name) {
    if (!c) return;
    std::string key = name.empty() ? c->name : name;
    if (!clip) clip = c;
    for (auto& s : states_) {
        if (s->name() == key) {
            // The old state is destroyed here, so a step still running on it has to end.
            ++generation_;
            s = std::make_unique<AnimationState>(key, std::move(c));
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(key, std::move(c)));
}

void Animation::RemoveClip(const std::string& name) {
    ++generation_;
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::State(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    AnimationState* s = State(name);
    return s ? s->clip().get() : nullptr;
}

// The state's setting wins, then the player's, then the clip's. It is worked out anew at each use,
// so a change takes effect while the clip plays.
WrapMode Animation::ModeOf(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return s.clip() ? s.clip()->wrapMode : WrapMode::Once;
}

bool Animation::Play() {
    if (!clip) return false;
    for (auto& s : states_)
        if (s->clip() == clip) return Play(s->name());
    // The default clip may have been assigned directly, without AddClip; it gets a state now so
    // that it can be played by name.
    AddClip(clip, clip->name);
    return Play(clip->name.empty() ? std::string() : clip->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = State(name);
    if (!target) {
        Debug::LogWarning("Animation: no clip named '" + name + "' on " + gameObject()->Path());
        return false;
    }
    ++generation_;
    for (auto& s : states_) {
        if (s.get() != target && s->playing_) {
            s->playing_ = false;
            s->cursor_.Restart();
        }
    }
    if (target->playing_) return true;
    target->playing_ = true;
    // Restarts from the cursor's own time, so a SetTime made before Play is kept. Stop and a
    // clip's end have already rewound it to zero.
    target->cursor_.Restart(target->cursor_.time);
    target->playFrame_ = Time::frameCount();
    // Its steps begin on the next frame.
    FrameDemand::Motion();
    if (target->clip())
        target->clip()->SampleAnimation(
            gameObject(), static_cast<float>(target->cursor_.clipTime(ModeOf(*target))));
    return true;
}

void Animation::Stop() {
    ++generation_;
    for (auto& s : states_) {
        s->playing_ = false;
        s->cursor_.Restart();
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = State(name)) {
        ++generation_;
        s->playing_ = false;
        s->cursor_.Restart();
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->playing_) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = State(name);
    return s && s->playing_;
}

void Animation::Sample() {
    for (auto& s : states_)
        if (s->playing_ && s->clip())
            s->clip()->SampleAnimation(gameObject(),
                                       static_cast<float>(s->cursor_.clipTime(ModeOf(*s))));
}

void Animation::Start() {
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::Update() {
    float frameDelta = AnimationDelta(updateMode);
    // An event may destroy this component. The check tests self before it reads generation_, and
    // an aborted step returns without touching a member.
    Ref<Animation> self(this);
    // The states are held by pointer, so s stays valid when an event adds a clip and the vector
    // grows.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState* s = states_[i].get();
        if (!s->playing_) continue;
        // The frame's delta covers time before a Play made earlier in this frame, so that step
        // adds nothing.
        double delta = s->playFrame_ == Time::frameCount() ? 0.0 : frameDelta * s->speed;
        int gen = generation_;
        auto result = s->cursor_.Step(ModeOf(*s), delta, gameObject(),
                                      [&] { return self && generation_ == gen; });
        if (result == ClipCursor::Result::Aborted) return;  // an event changed the player
        if (result == ClipCursor::Result::Ended) {
            s->playing_ = false;
            s->cursor_.Restart();
        } else {
            AskForNextChange(s->cursor_, ModeOf(*s), s->speed, updateMode);
        }
    }
}

void Animation::Inspect(Inspector& ins) const {
    ins.Field("playAutomatically", playAutomatically);
    ins.Field("clipCount", GetClipCount());
    for (auto& s : states_) {
        if (!s->playing_) continue;
        ins.Field("playing", s->name());
        ins.Field("time", s->time());
        break;
    }
}

std::unique_ptr<Component> Animation::Clone() const {
    auto c = std::make_unique<Animation>();
    c->clip = clip;
    c->playAutomatically = playAutomatically;
    c->wrapMode = wrapMode;
    c->updateMode = updateMode;
    for (auto& s : states_) {
        c->AddClip(s->clip(), s->name());
        AnimationState* copy = c->State(s->name());
        copy->speed = s->speed;
        copy->wrapMode = s->wrapMode;
    }
    // AddClip fills an unset default with the first clip; this restores the source's value, even
    // when it is null.
    c->clip = clip;
    return c;
}

}  // namespace wx
