#pragma once
// Playback of a figure's named animations on numbered tracks. Each track plays one entry and
// holds a queue of entries that follow it; higher tracks are laid over lower ones.
//
// Callbacks (Start, Interrupt, Complete, End, Event) are queued while time advances and
// delivered after it, entry handlers before state handlers, so a handler may set or queue
// animations on the same state.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/skeleton_data.h"
#include "platform/event.h"

namespace wx {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    const SkeletonAnimationData* animation() const { return animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    float animationEnd() const { return animation_->duration; }
    // Where in the animation it is: wraps when looping, holds at the end otherwise.
    float animationTime() const;
    bool isComplete() const { return completed_ > 0; }
    bool started() const { return started_; }

    bool loop = false;
    // Queued: seconds of the previous entry's track time after which this one starts.
    // Current: seconds it waits before its time runs.
    float delay = 0;
    float trackTime = 0;  // seconds played (may be set, e.g. to start at a random moment)
    float timeScale = 1;
    float mixDuration = 0;  // cross-fade from the entry it replaces
    float mixTime = 0;

    ::wx::Event<TrackEntry*> Start, Interrupt, Complete, End;
    ::wx::Event<TrackEntry*, const SkeletonEvent&> Event;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    SkeletonDataPtr owner_;  // keeps the animation alive when the figure's data is swapped
    std::shared_ptr<TrackEntry> mixingFrom_;
    int track_ = 0;
    int completed_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
public:
    explicit AnimationState(SkeletonDataPtr data = nullptr) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Another figure: every track ends and clears; handlers subscribed to the state stay.
    void SetData(SkeletonDataPtr data);
    const SkeletonDataPtr& data() const { return data_; }

    float timeScale = 1;

    // Replaces what plays on `track` (the queue is dropped; the old entry is interrupted and
    // ends). An unknown name logs a warning, changes nothing and returns null.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of `track` (or starts at once on an empty track). A delay of
    // zero or less starts it when the one before completes (a looping one: its current loop).
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Fades the track back to the setup pose over `mixDuration`.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on `track`, or null.
    TrackEntryPtr GetCurrent(int track) const;
    int tracksCount() const { return static_cast<int>(tracks_.size()); }

    void Update(float delta);
    // Whether time changes the pose: false once every track holds a finished animation with
    // nothing queued after it (or is empty).
    bool moving() const;
    // Poses `skeleton` (which must show the same figure) from the setup pose up.
    void Apply(Skeleton& skeleton) const;

    ::wx::Event<TrackEntry*> Start, Interrupt, Complete, End;
    ::wx::Event<TrackEntry*, const SkeletonEvent&> Event;

    // The empty animation's name, as GetCurrent reports it.
    static const std::string& EmptyAnimationName();

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
    };
    enum class Kind { Start, Interrupt, Complete, End, Event };
    struct Pending {
        Kind kind;
        TrackEntryPtr entry;
        SkeletonEvent event;
    };

    Track& TrackAt(int index);
    TrackEntryPtr NewEntry(int track, const SkeletonAnimationData* anim, bool loop);
    const SkeletonAnimationData* Find(std::string_view name) const;
    void SetCurrent(Track& t, TrackEntryPtr entry, bool interrupt);
    void EndEntry(const TrackEntryPtr& e);
    void Advance(Track& t, float delta);
    void Play(const TrackEntryPtr& e, float from, float to);
    void Queue(Kind kind, const TrackEntryPtr& e, const SkeletonEvent* ev = nullptr);
    void Drain();

    SkeletonDataPtr data_;
    std::vector<Track> tracks_;
    std::deque<Pending> pending_;
    bool draining_ = false;
};

}  // namespace wx
