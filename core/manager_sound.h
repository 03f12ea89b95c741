#pragma once
// Every sound of the program plays through here. Three kinds: background music (looped, one
// at a time), effects (short, overlapping) and narrations (spoken lines, queued and looked up
// in the user's language). Each playing sound is a ManagerSoundSource on a fresh copy of the
// `Source` template; it is kept across scene loads and destroyed when it stops.
//
// Channels decide play order and replacement (index 0 of a channel is its head); the kind lists
// decide volume and stopping by kind. Failures never stop the program: they are logged behind
// "ManagerSound error: " and the call returns nothing.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object.h"

class ManagerSoundSource;

class ManagerSound {
public:
    // Sounds are added and removed at both ends (effects at the head, narrations at the tail).
    using SourceList = std::deque<wx::Ref<ManagerSoundSource>>;

    static constexpr int MAX_CHANNELS = 12;
    static constexpr int CH_BACKGROUND = 0;
    static constexpr int TYPE_BACKGROUND = 1;
    static constexpr int TYPE_EFFECT = 2;
    static constexpr int TYPE_NARRATION = 4;
    static constexpr int FLAG_PRIORITY_LOW = 1;
    static constexpr int FLAG_PRIORITY_HIGH = 2;
    static constexpr int FLAG_CLEAR_CHANNEL = 4;
    // Where PlayEffect and PlayNarration put their sounds.
    static constexpr int CH_EFFECTS = 1;
    static constexpr int CH_NARRATIONS = 2;

    // A ready-made sound description that scene data can hold.
    struct Setup {
        enum class Type { Effect = 0, Narration = 1, Background = 2 };
        wx::AudioClipPtr clip;
        Type type = Type::Effect;
        wx::Vec2 pitchRange{1, 1};
        wx::Vec2 volumeRange{1, 1};

        // Plays by `type`, then draws the player's volume and pitch from the ranges.
        ManagerSoundSource* Play() const;
    };

    static inline wx::Ref<wx::GameObject> Source;
    static inline float VOLUME_GLOBAL = 1, VOLUME_BACKGROUND = 1, VOLUME_EFFECTS = 1,
                        VOLUME_NARRATIONS = 1;
    static inline float MAX_GLOBAL = 1, MAX_BACKGROUND = 1, MAX_EFFECTS = 1, MAX_NARRATIONS = 1;
    static inline bool MUTED = false;
    // The parents' own level of each kind (0 to 1), over the volumes above: the speaker button
    // mutes the music without losing the level a parent chose.
    static inline float LEVEL_BACKGROUND = 1, LEVEL_EFFECTS = 1, LEVEL_NARRATIONS = 1;
    // While any narration plays or waits, background music is lowered by DUCK_DB (scene data,
    // set by Main), gliding there and back in DUCK_SECONDS, so a voice stays on top of it.
    static inline float DUCK_DB = -12, DUCK_SECONDS = 0.3f;
    static int CH_FIRST_FREE() { return chFirstFree_; }
    // The narration clips of the current language.
    static inline std::vector<wx::AudioClipPtr> Narrations;
    static inline SourceList EffectsL, NarrationsL, BackgroundsL;
    static inline std::array<SourceList, MAX_CHANNELS> Channels;

    // The user's language code, asked by LoadNarrations. The user manager sets it; until then
    // a new user's language is assumed.
    static inline std::function<std::string()> UserLanguage;

    static void Init(wx::GameObject* sourceModel, float backgroundMax, float effectMax,
                     float narrationMax, float globalMax);

    static ManagerSoundSource* PlayBackground(const wx::AudioClipPtr& clip);
    static ManagerSoundSource* PlayEffect(const wx::AudioClipPtr& clip);
    // `clip` only names the line: the current language's clip of that name is played.
    static ManagerSoundSource* PlayNarration(const wx::AudioClipPtr& clip);
    static ManagerSoundSource* PlayNarration(std::string_view name);
    static ManagerSoundSource* PlaySound(const wx::AudioClipPtr& clip, bool looped, int channel,
                                         int priority, int type);

    // `duration` is accepted for the callers' sake; stopping is always immediate.
    static void StopType(int type, float duration = 0);
    static void StopChannel(int channel, float duration = 0);
    static void StopAll(float duration = 0);
    static void StopSound(ManagerSoundSource* mss);
    static void HitNext(int channel);

    static void SetGlobalVolume(float v);
    static void SetBackgroundVolume(float v);
    static void SetEffectVolume(float v);
    static void SetNarrationVolume(float v);
    static bool Mute();
    // The parents' level of a kind (a fraction, or a percentage as the setters take it).
    static void SetLevel(int type, float v);
    static float Level(int type);
    // The background's lowering now, in dB (0 when no narration is heard).
    static float DuckDb() { return duckDb_; }
    // Moves the lowering toward its goal by `seconds` of real time (once a frame).
    static void UpdateDucking(float seconds);
    // Whether a narration is playing or queued (the music is lowered for it).
    static bool NarrationActive();

    static void LoadNarrations();
    static void UnloadNarrations();
    static wx::AudioClipPtr FindNarration(const wx::AudioClipPtr& clip);
    static wx::AudioClipPtr FindNarration(std::string_view name);
    // A silent clip that only carries a narration's name, for scene data that names a line
    // (a level's instruction) before any language is loaded.
    static wx::AudioClipPtr NarrationKey(std::string name);

    static std::nullptr_t Error(std::string_view msg);

    // The clamp every volume setter applies: below 0 is 0, up to 1 is kept, below 100 is a
    // percentage, anything larger is 1.
    static float ClampVolume(float v);

private:
    static SourceList& KindList(int type);
    static float KindVolume(int type);
    static void ApplyVolume(int type);
    static float PlayerVolume(int type);
    static void Remove(SourceList& list, const ManagerSoundSource* mss);

    static inline int chFirstFree_ = 1;
    static inline float duckDb_ = 0;
    static inline int duckHook_ = 0;
};
