#pragma once
// One playing (or queued) sound of the sound manager: the component of the sound template,
// copied for every sound. It stops itself after its clip's length unless it loops.
#include <memory>
#include <string>
#include <vector>

#include "core/manager_sound.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/routine.h"

class ManagerSoundSource : public wx::Component {
public:
    // The player of this sound (on the same object).
    wx::AudioSource* source = nullptr;
    wx::AudioClipPtr clip;
    bool loop = false;
    bool paused = false;
    // The kind list it belongs to.
    ManagerSound::SourceList* reference = nullptr;
    int channel = 0;

    void Init(wx::AudioClipPtr clip, bool loop, int channel, ManagerSound::SourceList* reference);
    void Play();
    void Pause(bool paused);
    // Fades out over `duration` game seconds before stopping; 0 or less stops at once.
    void Stop(float duration = 0);

    // Whether Play has run: a head that has played and fallen silent is waiting for its
    // auto-stop, not for its turn.
    bool started() const { return started_; }
    bool fading() const { return fade_ != 0; }

    // A template object for the sound manager: an inactive "SoundSource" with a player and
    // this component. Under `parent` when given, otherwise a root kept across scene loads.
    static wx::GameObject* CreateTemplate(wx::GameObject* parent = nullptr);

    void Awake() override;
    void OnDestroy() override;
    void Inspect(wx::Inspector& ins) const override;
    std::unique_ptr<wx::Component> Clone() const override;

private:
    wx::Routine AutoStop(float seconds);
    wx::Routine Fade(float duration);

    RoutineId autoStop_ = 0;
    RoutineId fade_ = 0;
    bool started_ = false;
};
