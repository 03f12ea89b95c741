#pragma once
// The lobby: the game's animated title with music and a spoken greeting, and the play button
// that goes on to the main menu. The back key quits from here.
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace wx {
class SkeletonGraphic;
}

class Lobby : public wx::Component {
public:
    wx::AudioClipPtr BackgroundClip;
    wx::AudioClipPtr LocutionClip;
    wx::Ref<wx::SkeletonGraphic> titleSpine;

    void Start() override;
    void Update() override;
    // Bound to the play button.
    void PlayCallback();
};
