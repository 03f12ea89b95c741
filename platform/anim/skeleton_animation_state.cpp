/*
 * Turns passing time into a figure's pose and into callbacks, on a stack of numbered tracks.
 * Callers set or queue entries by animation name; Update moves the clock of each current entry,
 * crosses into queued ones and collects callbacks in one shared list, delivered once the track
 * work is done. Apply is a separate step that rebuilds the pose from the setup pose, laying tracks
 * in index order, so repeating it does not accumulate. A replaced entry lives on inside its
 * successor while the two cross-fade.
 */
#include "platform/anim/skeleton_animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/skeleton.h"
#include "platform/frame_demand.h"
#include "platform/log.h"

namespace wx {

namespace {

// One static instance serves every state, because Update recognises an empty entry by this
// address. It keys no bones, so a fade into it carries the bones the old animation moved back to
// the setup pose.
const SkeletonAnimationData& EmptyAnimation() {
    static const SkeletonAnimationData empty = [] {
        SkeletonAnimationData a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

// A pass of a looping animation longer than this many loops in one step is not worth
// replaying event by event (a figure left running in a paused scene, say).
constexpr int kMaxPassesPerStep = 1000;

// Returns 0 even when t lies before the first key, so a caller that wants another answer there
// must test for it. When two keys share a time, the later one wins.
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // Last key at or before t (keys are few: a linear walk beats a search).
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

template <class Key, class V, class Mix>
V Sample(const std::vector<Key>& keys, float t, Mix mix) {
    if (t <= keys.front().time) return keys.front().value;
    size_t i = KeyBefore(keys, t);
    if (i + 1 >= keys.size()) return keys[i].value;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1;
    return mix(a.value, b.value, ApplyCurve(a.curve, f));
}

float SampleFloat(const std::vector<SkeletonFloatKey>& k, float t) {
    return Sample<SkeletonFloatKey, float>(
        k, t, [](float a, float b, float f) { return mathf::Lerp(a, b, f); });
}
Vec2 SampleVec2(const std::vector<SkeletonVec2Key>& k, float t) {
    return Sample<SkeletonVec2Key, Vec2>(
        k, t, [](Vec2 a, Vec2 b, float f) { return Vec2::Lerp(a, b, f); });
}
Color SampleColor(const std::vector<SkeletonColorKey>& k, float t) {
    return Sample<SkeletonColorKey, Color>(
        k, t, [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

// From 10 to 350 degrees at alpha 0.5 the remainder is -20, so the result is 0 and not 180. At
// full weight the target is stored as it is, without folding whole turns away.
void LerpBoneTowards(BonePose& p, Vec2 pos, float rot, Vec2 scale, float alpha) {
    p.position = Vec2::Lerp(p.position, pos, alpha);
    // A mix turns the short way round: a pose that ends a whole turn (360) blends into one at 0
    // without spinning back through upside down.
    p.rotation = alpha >= 1 ? rot : p.rotation + std::remainder(rot - p.rotation, 360.0f) * alpha;
    p.scale = Vec2::Lerp(p.scale, scale, alpha);
}

// Lays one entry's pose over the skeleton with weight `alpha`.
void ApplyEntry(const TrackEntry& e, Skeleton& sk, float alpha, bool stepsToo) {
    const SkeletonAnimationData& an = *e.animation();
    const SkeletonData& d = *sk.data();
    float t = e.animationTime();
    for (const BoneTimeline& tl : an.bones) {
        if (tl.bone < 0 || tl.bone >= static_cast<int>(d.bones.size())) continue;
        const BoneData& b = d.bones[tl.bone];
        BonePose& p = sk.bones()[tl.bone];
        // The target is built from the setup values, not from the pose in p. At alpha 1 this entry
        // therefore replaces the position, rotation and scale a lower track gave the bone, rather
        // than adding to them.
        Vec2 pos = b.position;
        float rot = b.rotation;
        Vec2 scale = b.scale;
        if (!tl.translate.empty()) pos += SampleVec2(tl.translate, t);
        if (!tl.rotate.empty()) rot += SampleFloat(tl.rotate, t);
        if (!tl.scale.empty()) scale = Vec2::Scale(scale, SampleVec2(tl.scale, t));
        LerpBoneTowards(p, pos, rot, scale, alpha);
        // Visibility cannot be blended, so stepsToo decides which side of a fade sets it. Before
        // its first key this timeline already gives that key's value, while the attachment
        // timeline below keeps the setup attachment until its first key.
        if (stepsToo && !tl.visible.empty()) p.visible = tl.visible[KeyBefore(tl.visible, t)].value;
    }
    for (const SlotTimeline& tl : an.slots) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(d.slots.size())) continue;
        SlotPose& s = sk.slots()[tl.slot];
        if (stepsToo && !tl.attachment.empty()) {
            const auto& k = tl.attachment;
            s.attachment =
                t < k.front().time ? d.slots[tl.slot].attachment : k[KeyBefore(k, t)].attachment;
        }
        if (!tl.color.empty()) s.color = Color::Lerp(s.color, SampleColor(tl.color, t), alpha);
    }
}

}  // namespace

const std::string& AnimationState::EmptyAnimationName() {
    return EmptyAnimation().name;
}

// With a duration of 2, a looping track time of 5 gives 1 and one of -0.5 gives 1.5. The early
// return keeps a zero duration out of fmod, which would yield NaN.
float TrackEntry::animationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) {
        float t = std::fmod(trackTime, d);
        return t < 0 ? t + d : t;
    }
    return std::min(trackTime, d);
}

// The tracks end before data_ changes, so End handlers still see the old figure, unless this is
// called from inside a handler, when delivery waits for the outer Drain.
void AnimationState::SetData(SkeletonDataPtr data) {
    ClearTracks();
    data_ = std::move(data);
    tracks_.clear();
}

// Leaves the tracks between the old size and index empty. Growing may move the tracks, so a Track
// reference must not be used after something that can call this again, such as a handler.
AnimationState::Track& AnimationState::TrackAt(int index) {
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
    return tracks_[index];
}

const SkeletonAnimationData* AnimationState::Find(std::string_view name) const {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Debug::LogWarning("Skeleton: no animation \"" + std::string(name) + "\" in figure \"" +
                          (data_ ? data_->name : std::string("(none)")) + "\"");
    }
    return a;
}

TrackEntryPtr AnimationState::NewEntry(int track, const SkeletonAnimationData* anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = anim;
    e->owner_ = data_;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = data_ ? data_->defaultMix : 0;
    return e;
}

// The ended_ flag makes this harmless to repeat: an entry queues End once at most, whichever path
// reaches it first.
void AnimationState::EndEntry(const TrackEntryPtr& e) {
    if (!e || e->ended_) return;
    e->ended_ = true;
    Queue(Kind::End, e);
}

// Callbacks are queued as Interrupt for the old entry, End for what it was fading from, End for
// the old entry if there is no fade, then Start. With a fade, the old entry's End waits until
// Advance finishes the mix. mixDuration is read here, so it must be set beforehand; raising it
// from 0 afterwards cannot bring the old entry back.
void AnimationState::SetCurrent(Track& t, TrackEntryPtr entry, bool interrupt) {
    // What was set plays from the next frame on, whenever it was set in this one.
    FrameDemand::Motion();
    TrackEntryPtr old = t.current;
    t.current = entry;
    if (old) {
        if (interrupt) Queue(Kind::Interrupt, old);
        // Only one cross-fade at a time: whatever the old entry was fading from ends now.
        EndEntry(old->mixingFrom_);
        old->mixingFrom_.reset();
        if (entry->mixDuration > 0) {
            entry->mixingFrom_ = old;
        } else {
            EndEntry(old);
        }
    }
    entry->started_ = true;
    Queue(Kind::Start, entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonAnimationData* anim = Find(name);
    if (!anim) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();  // queued entries never started: they neither start nor end
    TrackEntryPtr e = NewEntry(track, anim, loop);
    SetCurrent(t, e, true);
    // Delivery comes last because a Start or Interrupt handler may add a track and leave t
    // dangling. A handler may also have replaced e by the time it is returned.
    Drain();
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                           float delay) {
    if (track < 0) return nullptr;
    const SkeletonAnimationData* anim = Find(name);
    if (!anim) return nullptr;
    Track& t = TrackAt(track);
    TrackEntryPtr e = NewEntry(track, anim, loop);
    TrackEntryPtr last = t.queue.empty() ? t.current : t.queue.back();
    if (!last) {
        // On an empty track the entry becomes current and queues Start right away; Advance then
        // counts this delay down before its time runs, and Apply skips it meanwhile.
        e->delay = std::max(delay, 0.0f);
        SetCurrent(t, e, true);
        Drain();
        return e;
    }
    // Turns a relative delay into a point on the previous entry's track time. If that entry loops
    // with duration 2 and has played 5, the base is 2 * (1 + 2) = 6, the end of the running loop,
    // and a delay of -0.5 gives 5.5. An entry still in the queue has played nothing, so its first
    // pass is used.
    if (delay <= 0) {
        float d = last->animationEnd();
        float played = last == t.current ? last->trackTime : 0;
        if (d > 0) {
            delay += last->loop ? d * (1 + std::floor(played / d)) : std::max(d, played);
        } else {
            delay += played;
        }
    }
    e->delay = std::max(delay, 0.0f);
    t.queue.push_back(e);
    FrameDemand::Motion();
    return e;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    TrackEntryPtr e = NewEntry(track, &EmptyAnimation(), false);
    e->mixDuration = std::max(mixDuration, 0.0f);
    SetCurrent(t, e, true);
    Drain();
    return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (track < 0) return nullptr;
    Track& t = TrackAt(track);
    TrackEntryPtr last = t.queue.empty() ? t.current : t.queue.back();
    // With nothing to follow, the empty entry starts at once and delay is not used.
    if (!last) return SetEmptyAnimation(track, mixDuration);
    TrackEntryPtr e = NewEntry(track, &EmptyAnimation(), false);
    e->mixDuration = std::max(mixDuration, 0.0f);
    if (delay <= 0) {
        float d = last->animationEnd();
        float played = last == t.current ? last->trackTime : 0;
        delay += last->loop && d > 0 ? d * (1 + std::floor(played / d)) : std::max(d, played);
    }
    e->delay = std::max(delay, 0.0f);
    t.queue.push_back(e);
    FrameDemand::Motion();
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    // Queued entries vanish without callbacks, since they never started. The current entry gets
    // End but no Interrupt, after the entry it was fading from.
    t.queue.clear();
    if (t.current) {
        EndEntry(t.current->mixingFrom_);
        t.current->mixingFrom_.reset();
        EndEntry(t.current);
        t.current.reset();
    }
    Drain();
}

void AnimationState::ClearTracks() {
    // The earlier value is restored rather than false, so a call made from inside a handler leaves
    // delivery to the Drain already running.
    bool was = draining_;
    draining_ = true;  // one delivery for all tracks
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
    draining_ = was;
    Drain();
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current;
}

void AnimationState::Queue(Kind kind, const TrackEntryPtr& e, const SkeletonEvent* ev) {
    Pending p{kind, e, {}};
    if (ev) p.event = *ev;
    pending_.push_back(std::move(p));
}

void AnimationState::Drain() {
    // A handler that sets an animation comes back here and returns at once; what it queued is
    // picked up by the outer loop, in order and without recursion.
    if (draining_) return;
    draining_ = true;
    while (!pending_.empty()) {
        // Moving the item out before popping keeps the entry and the event copy alive while
        // handlers run, even if they clear the track.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        TrackEntry* e = p.entry.get();
        switch (p.kind) {
            case Kind::Start:
                e->Start.Invoke(e);
                Start.Invoke(e);
                break;
            case Kind::Interrupt:
                e->Interrupt.Invoke(e);
                Interrupt.Invoke(e);
                break;
            case Kind::Complete:
                e->Complete.Invoke(e);
                Complete.Invoke(e);
                break;
            case Kind::End:
                e->End.Invoke(e);
                End.Invoke(e);
                break;
            case Kind::Event:
                e->Event.Invoke(e, p.event);
                Event.Invoke(e, p.event);
                break;
        }
    }
    draining_ = false;
}

// Events and completions met while the entry's track time goes from `from` to `to`: each event
// once per pass over it, however large the step.
void AnimationState::Play(const TrackEntryPtr& e, float from, float to) {
    // An entry running backwards through a negative timeScale raises no events or completions.
    if (to < from) return;
    const SkeletonAnimationData& an = *e->animation_;
    float d = an.duration;
    // The range leaves out its upper end, so an event exactly on the border of two steps fires
    // only in the second. closeEnd includes it at the end of a pass, where no later step would
    // reach an event placed at the full duration.
    auto fire = [&](float lo, float hi, bool closeEnd) {
        for (const SkeletonEvent& ev : an.events)
            if (ev.time >= lo && (ev.time < hi || (closeEnd && ev.time <= hi)))
                Queue(Kind::Event, e, &ev);
    };
    // A zero-length animation fires its events at time 0 and completes on its first step, even
    // when looping; completed_ stops a repeat.
    if (d <= 0) {
        if (e->completed_ == 0) {
            fire(0, 0, true);
            ++e->completed_;
            Queue(Kind::Complete, e);
        }
        return;
    }
    if (!e->loop) {
        if (from >= d) return;
        bool reachesEnd = to >= d;
        fire(from, std::min(to, d), reachesEnd);
        if (reachesEnd) {
            ++e->completed_;
            Queue(Kind::Complete, e);
        }
        return;
    }
    // With duration 2, going from 3 to 6.5 covers passes 1 to 3: events in [1, 2], then [0, 2],
    // then [0, 0.5), with a Complete after each of the first two.
    long p0 = static_cast<long>(std::floor(from / d));
    long p1 = static_cast<long>(std::floor(to / d));
    // The passes skipped here raise neither events nor Complete, and are not counted in
    // completed_.
    if (p1 - p0 > kMaxPassesPerStep) p0 = p1 - kMaxPassesPerStep;
    for (long p = p0; p <= p1; ++p) {
        float base = static_cast<float>(p) * d;
        float lo = std::max(from - base, 0.0f);
        float hi = std::min(to - base, d);
        bool passEnds = to - base >= d && from - base < d;
        if (hi > lo || passEnds) fire(lo, hi, passEnds);
        if (passEnds) {
            ++e->completed_;
            Queue(Kind::Complete, e);
        }
    }
}

// Needs a current entry, which Update checks. It only queues callbacks, so no handler can change
// the tracks while t is in use.
void AnimationState::Advance(Track& t, float delta) {
    TrackEntryPtr cur = t.current;
    float d = delta * cur->timeScale;
    if (cur->delay > 0) {
        cur->delay -= d;
        if (cur->delay > 0) return;
        // The overshoot is played, not lost: a delay of 0.1 and a step of 0.25 leave 0.15.
        d = -cur->delay;
        cur->delay = 0;
    }
    while (true) {
        cur = t.current;
        float seg = d;
        bool switching = false;
        if (!t.queue.empty()) {
            float at = t.queue.front()->delay;
            if (cur->trackTime + d >= at) {
                // The step is cut at the switch point, so the old entry raises its events only up
                // to there. The result is 0 when the track time is already past that point.
                seg = std::max(at - cur->trackTime, 0.0f);
                switching = true;
            }
        }
        Play(cur, cur->trackTime, cur->trackTime + seg);
        cur->trackTime += seg;
        // The outgoing entry keeps moving by the current entry's step but does not go through
        // Play, so it raises no events or completions while it fades.
        if (TrackEntryPtr from = cur->mixingFrom_) {
            from->trackTime += seg;
            cur->mixTime += seg;
            if (cur->mixTime >= cur->mixDuration) {
                EndEntry(from);
                cur->mixingFrom_.reset();
            }
        } else {
            cur->mixTime += seg;
        }
        if (!switching) break;
        // At track time 0.9 with a step of 0.3 and a switch at 1.0, 0.2 is left. If the speeds are
        // 2 and then 0.5, the next entry gets 0.2 / 2 * 0.5 = 0.05. The loop repeats, so one long
        // step can pass through several queued entries.
        d -= seg;
        TrackEntryPtr next = t.queue.front();
        t.queue.pop_front();
        // In the queue this was a start point on the previous entry's clock; on a current entry it
        // would be a wait, and the entry would be held back a second time.
        next->delay = 0;
        SetCurrent(t, next, true);
        // What is left of the step plays at the new entry's own speed.
        if (cur->timeScale != 0) d = d / cur->timeScale * next->timeScale;
    }
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    if (delta < 0) delta = 0;
    for (Track& t : tracks_)
        if (t.current) Advance(t, delta);
    // An empty animation has done its job once its fade is over.
    for (Track& t : tracks_) {
        // An empty entry stays while something is queued behind it, because that entry's delay is
        // measured on its track time.
        if (t.current && t.current->animation_ == &EmptyAnimation() && !t.current->mixingFrom_ &&
            t.queue.empty()) {
            EndEntry(t.current);
            t.current.reset();
        }
    }
    // Runs after both loops because handlers may resize tracks_.
    Drain();
}

bool AnimationState::moving() const {
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e) continue;
        if (!t.queue.empty() || e->mixingFrom_ || e->delay > 0) return true;
        // A finished one-shot or an entry with zero timeScale holds its pose, so neither counts as
        // motion by itself.
        if (e->timeScale != 0 && (e->loop || e->trackTime < e->animation_->duration)) return true;
    }
    return false;
}

void AnimationState::Apply(Skeleton& sk) const {
    sk.SetToSetupPose();
    // Timelines refer to bones and slots by index, which means nothing on another figure, so such
    // a skeleton is left in its setup pose.
    if (!sk.data() || sk.data() != data_) {
        sk.UpdateWorldTransform();
        return;
    }
    const SkeletonData& d = *data_;
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        const TrackEntryPtr& cur = tracks_[ti].current;
        if (!cur || cur->delay > 0) continue;
        const TrackEntryPtr& from = cur->mixingFrom_;
        float alpha = 1;
        if (from && cur->mixDuration > 0) {
            alpha = mathf::Clamp01(cur->mixTime / cur->mixDuration);
            // The old entry is laid down at full weight and the new one blended over it.
            // Attachments and visibility come from the old entry below alpha 0.5 and from the new
            // one from there on, so one side alone sets them.
            ApplyEntry(*from, sk, 1, alpha < 0.5f);
            // What the old animation moved and the new one does not drifts back to the setup.
            for (size_t b = 0; b < d.bones.size(); ++b) {
                // The size checks treat a bone beyond the table as not keyed, which covers the
                // empty animation, whose table has no entries.
                bool fromKeyed =
                    b < from->animation_->keyedBones.size() && from->animation_->keyedBones[b];
                bool curKeyed =
                    b < cur->animation_->keyedBones.size() && cur->animation_->keyedBones[b];
                if (fromKeyed && !curKeyed)
                    LerpBoneTowards(sk.bones()[b], d.bones[b].position, d.bones[b].rotation,
                                    d.bones[b].scale, alpha);
            }
        }
        ApplyEntry(*cur, sk, alpha, !from || alpha >= 0.5f);
    }
    sk.UpdateWorldTransform();
}

}  // namespace wx
