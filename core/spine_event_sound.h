#pragma once
// Plays a sound for each named event of the skeletal figure on the same object (the figure's
// footsteps, claps and giggles). Events without an entry are ignored.
#include <string>
#include <vector>

#include "platform/anim/skeleton_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

struct EventNameSound {
    std::string eventName;
    wx::AudioClipPtr eventSound;
};

class SpineEventSound : public wx::Component {
public:
    std::vector<EventNameSound> events;

    void Start() override;
    void OnDestroy() override;
    void Inspect(wx::Inspector& ins) const override;
    std::unique_ptr<wx::Component> Clone() const override;

private:
    void OnEvent(const wx::SkeletonEvent& e);

    std::vector<std::string> names_;
    // The figure's component, to know whether it is still there when unsubscribing.
    wx::Ref<wx::Component> graphic_;
    wx::SkeletonPlayer* player_ = nullptr;
    int subscription_ = 0;
};
