/*
 * Starts, queues, mixes and stops the program's sounds through shared static state. Init has to
 * run first, because PlaySound copies the template it stores. PlaySound enters a sound in a kind
 * list, which volume changes and StopType walk, and in a channel list, whose order decides what
 * plays next. StopSound takes it out of both and lets HitNext start the channel's new head, so
 * stopping one narration begins the next. An end-of-frame hook glides the music down while a
 * narration is active.
 */
#include "core/manager_sound.h"

#include <algorithm>
#include <cmath>

#include "core/manager_sound_source.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace {

// A language code comes from the save file, which is outside input: it must name a folder
// inside "Narrations" and nothing else.
bool IsLanguageCode(const std::string& code) {
    // One to eight letters from a to z: "es" passes, while "pt-br" or anything with a dot or a
    // slash fails, so no path part gets through.
    if (code.empty() || code.size() > 8) return false;
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// Set-up -------------------------------------------------------------------------------------

void ManagerSound::Init(wx::GameObject* sourceModel, float backgroundMax, float effectMax,
                        float narrationMax, float globalMax) {
    Source = sourceModel;
    // The ceilings must be in place before the volume setters below, which multiply by them.
    MAX_BACKGROUND = backgroundMax;
    MAX_EFFECTS = effectMax;
    MAX_NARRATIONS = narrationMax;
    MAX_GLOBAL = globalMax;
    // Sounds of an earlier start-up are forgotten here, so their volumes are not touched.
    for (auto& ch : Channels) ch.clear();
    EffectsL.clear();
    NarrationsL.clear();
    BackgroundsL.clear();
    // The parents' levels come from their settings, applied after the start-up.
    LEVEL_BACKGROUND = LEVEL_EFFECTS = LEVEL_NARRATIONS = 1;
    SetGlobalVolume(1);
    SetEffectVolume(1);
    SetNarrationVolume(1);
    SetBackgroundVolume(1);
    chFirstFree_ = 1;
    duckDb_ = 0;
    // Without this, a second Init would leave two hooks running and the glide would move twice in
    // a frame.
    if (duckHook_) wx::Engine::RemoveHook(duckHook_);
    // Real time: the voice is heard over a paused game too.
    duckHook_ =
        wx::Engine::AddEndOfFrame([](double) { UpdateDucking(wx::Time::unscaledDeltaTime()); });
    LoadNarrations();
}

// Volumes ------------------------------------------------------------------------------------

float ManagerSound::ClampVolume(float v) {
    // NaN fails every comparison, so without its own test it would fall through to the last line
    // and come out as full volume.
    if (std::isnan(v) || v < 0) return 0;
    if (v <= 1) return v;
    // 80 becomes 0.8. The result drops just above 1, since 1.5 is read as a percentage and becomes
    // 0.015.
    if (v < 100) return v / 100;
    return 1;
}

// A type that is none of the three counts as an effect here, whereas StopType ignores it. The
// lists are static, so the address PlaySound hands to a sound stays valid.
ManagerSound::SourceList& ManagerSound::KindList(int type) {
    if (type == TYPE_NARRATION) return NarrationsL;
    if (type == TYPE_BACKGROUND) return BackgroundsL;
    return EffectsL;
}

float ManagerSound::KindVolume(int type) {
    if (type == TYPE_NARRATION) return VOLUME_NARRATIONS;
    if (type == TYPE_BACKGROUND) return VOLUME_BACKGROUND;
    return VOLUME_EFFECTS;
}

float ManagerSound::Level(int type) {
    if (type == TYPE_NARRATION) return LEVEL_NARRATIONS;
    if (type == TYPE_BACKGROUND) return LEVEL_BACKGROUND;
    return LEVEL_EFFECTS;
}

// The factors multiply, so a zero in any of them silences the kind. The lowering is in dB and is
// turned into a factor first: -12 dB gives 10^(-0.6), about 0.25, so music at level 0.5 ends near
// 0.126.
float ManagerSound::PlayerVolume(int type) {
    float v = VOLUME_GLOBAL * KindVolume(type) * Level(type);
    if (type == TYPE_BACKGROUND) v *= std::pow(10.0f, duckDb_ / 20);
    return v;
}

void ManagerSound::ApplyVolume(int type) {
    const float v = PlayerVolume(type);
    for (auto& ref : KindList(type)) {
        ManagerSoundSource* mss = ref.get();
        // A fading sound follows its fade, not the mix.
        if (!mss || !mss->source || mss->fading()) continue;
        mss->source->volume = v;
        mss->source->Apply();
    }
}

void ManagerSound::SetGlobalVolume(float v) {
    // The product is clamped, not its factors, so a ceiling may be given as a percentage: 80 times
    // 1 ends as 0.8.
    VOLUME_GLOBAL = ClampVolume(MAX_GLOBAL * v);
    ApplyVolume(TYPE_BACKGROUND);
    ApplyVolume(TYPE_EFFECT);
    ApplyVolume(TYPE_NARRATION);
}

void ManagerSound::SetBackgroundVolume(float v) {
    VOLUME_BACKGROUND = ClampVolume(MAX_BACKGROUND * v);
    ApplyVolume(TYPE_BACKGROUND);
}

void ManagerSound::SetEffectVolume(float v) {
    VOLUME_EFFECTS = ClampVolume(MAX_EFFECTS * v);
    ApplyVolume(TYPE_EFFECT);
}

void ManagerSound::SetNarrationVolume(float v) {
    VOLUME_NARRATIONS = ClampVolume(MAX_NARRATIONS * v);
    ApplyVolume(TYPE_NARRATION);
}

void ManagerSound::SetLevel(int type, float v) {
    float level = ClampVolume(v);
    if (type == TYPE_NARRATION)
        LEVEL_NARRATIONS = level;
    else if (type == TYPE_BACKGROUND)
        LEVEL_BACKGROUND = level;
    else
        LEVEL_EFFECTS = level;
    ApplyVolume(type);
}

bool ManagerSound::NarrationActive() {
    for (const auto& ref : NarrationsL) {
        const ManagerSoundSource* mss = ref.get();
        // Waiting lines count too, because PlaySound lists them before they play. A paused voice,
        // or one whose object is about to be destroyed, lets the music rise again.
        if (mss && !mss->paused && !mss->gameObject()->destroyRequested()) return true;
    }
    return false;
}

void ManagerSound::UpdateDucking(float seconds) {
    // A positive DUCK_DB counts as 0 here, so a narration can never make the music louder.
    const float goal = NarrationActive() ? std::min(DUCK_DB, 0.0f) : 0.0f;
    if (duckDb_ == goal) return;
    // The same glide down and up: the full depth in DUCK_SECONDS, linear in dB.
    const float step = DUCK_SECONDS > 0 ? std::abs(DUCK_DB) * seconds / DUCK_SECONDS : 1e9f;
    // At -12 dB over 0.3 s, a frame of 0.03 s moves 1.2 dB, so 0 becomes -1.2. The max and min
    // stop the last step exactly at the goal, which the equality test above relies on. A
    // DUCK_SECONDS of 0 gives a step so large that it lands there at once.
    duckDb_ = duckDb_ > goal ? std::max(goal, duckDb_ - step) : std::min(goal, duckDb_ + step);
    ApplyVolume(TYPE_BACKGROUND);
}

// Toggles the music only and returns the new state. Music started while muted is silent too, since
// PlaySound takes its volume from the same mix.
bool ManagerSound::Mute() {
    MUTED = !MUTED;
    SetBackgroundVolume(MUTED ? 0.0f : 1.0f);
    return MUTED;
}

// Playing ------------------------------------------------------------------------------------

ManagerSoundSource* ManagerSound::PlayBackground(const wx::AudioClipPtr& clip) {
    return PlaySound(clip, true, CH_BACKGROUND, FLAG_CLEAR_CHANNEL, TYPE_BACKGROUND);
}

ManagerSoundSource* ManagerSound::PlayEffect(const wx::AudioClipPtr& clip) {
    return PlaySound(clip, false, CH_EFFECTS, FLAG_PRIORITY_HIGH, TYPE_EFFECT);
}

ManagerSoundSource* ManagerSound::PlayNarration(const wx::AudioClipPtr& clip) {
    // A line the language lacks comes back as null, which PlaySound logs and answers with null.
    return PlaySound(FindNarration(clip), false, CH_NARRATIONS, FLAG_PRIORITY_LOW, TYPE_NARRATION);
}

ManagerSoundSource* ManagerSound::PlayNarration(std::string_view name) {
    return PlaySound(FindNarration(name), false, CH_NARRATIONS, FLAG_PRIORITY_LOW, TYPE_NARRATION);
}

ManagerSoundSource* ManagerSound::PlaySound(const wx::AudioClipPtr& clip, bool looped, int channel,
                                            int priority, int type) {
    if (!clip) return Error("clip is NULL.");
    if (channel < 0 || channel >= MAX_CHANNELS) return Error("channel is (<0) or (>MAX_CHANNELS).");
    wx::GameObject* model = Source.get();
    if (!model) return Error("no sound source template (Init has not run).");

    wx::Debug::LogDebug("ManagerSound: play " + clip->name() + " on channel " +
                        std::to_string(channel));
    wx::GameObject* go = wx::Instantiate(model);
    go->SetActive(true);
    wx::DontDestroyOnLoad(go);
    auto* mss = go->GetComponent<ManagerSoundSource>();
    // The template need not carry the component; a copy without one gets it here.
    if (!mss) mss = go->AddComponent<ManagerSoundSource>();

    SourceList& kind = KindList(type);
    mss->Init(clip, looped, channel, &kind);
    // Set before any Play below, so the sound starts at its mixed volume and not at the
    // template's.
    mss->source->volume = PlayerVolume(type);
    mss->source->Apply();
    kind.emplace_back(mss);

    SourceList& ch = Channels[static_cast<size_t>(channel)];
    // The flags are tested in this order and the first match wins; `priority` must hold one of
    // them, or the sound is listed by kind but never started here.
    if (priority & FLAG_CLEAR_CHANNEL) {
        // The new sound joins the channel only after this, or it would be stopped along with the
        // old ones.
        StopChannel(channel);
        ch.emplace_back(mss);
        mss->Play();
    } else if (priority & FLAG_PRIORITY_LOW) {
        ch.emplace_back(mss);
        // Starts only when alone; otherwise it waits until HitNext finds it at the head.
        if (ch.size() == 1) mss->Play();
    } else if (priority & FLAG_PRIORITY_HIGH) {
        // The newest effect goes in front and starts at once, while older ones play on behind it.
        ch.emplace_front(mss);
        mss->Play();
    }

    // Searches again only when the recorded channel was just used. Channel 0 is left to the music:
    // with 1 recorded and an effect now in it, the scan gives 2 if that is empty. If all are taken
    // the answer is 1.
    if (channel == chFirstFree_) {
        chFirstFree_ = 1;
        for (int i = 1; i < MAX_CHANNELS; ++i)
            if (Channels[static_cast<size_t>(i)].empty()) {
                chFirstFree_ = i;
                break;
            }
    }
    return mss;
}

ManagerSoundSource* ManagerSound::Setup::Play() const {
    ManagerSoundSource* mss = nullptr;
    switch (type) {
        case Type::Effect:
            mss = PlayEffect(clip);
            break;
        case Type::Narration:
            mss = PlayNarration(clip);
            break;
        case Type::Background:
            mss = PlayBackground(clip);
            break;
    }
    if (!mss || !mss->source) return mss;
    // The drawn volume replaces the mixed one that PlaySound set; it does not scale it.
    mss->source->volume = wx::Random::Range(volumeRange.x, volumeRange.y);
    mss->source->pitch = wx::Random::Range(pitchRange.x, pitchRange.y);
    mss->source->Apply();
    return mss;
}

// Stopping -----------------------------------------------------------------------------------

void ManagerSound::Remove(SourceList& list, const ManagerSoundSource* mss) {
    // front() and back() are undefined on an empty deque.
    if (list.empty()) return;
    // Nearly always an end: the oldest effect is at the back, the finished narration in front.
    if (list.front().get() == mss) {
        list.pop_front();
        return;
    }
    if (list.back().get() == mss) {
        list.pop_back();
        return;
    }
    auto it = std::find_if(list.begin(), list.end(),
                           [mss](const wx::Ref<ManagerSoundSource>& r) { return r.get() == mss; });
    if (it != list.end()) list.erase(it);
}

void ManagerSound::StopSound(ManagerSoundSource* mss) {
    if (!mss || !mss->gameObject()) return;
    // Already stopped this frame (a fade that ends as its kind is stopped, say).
    if (mss->gameObject()->destroyRequested() && !mss->reference) return;
    if (mss->channel >= 0 && mss->channel < MAX_CHANNELS)
        Remove(Channels[static_cast<size_t>(mss->channel)], mss);
    if (mss->reference) Remove(*mss->reference, mss);
    // Together with the destroy request this marks the sound as stopped, so a second call returns
    // early.
    mss->reference = nullptr;
    // Silent now: the object itself goes at the end of the frame.
    if (mss->source) mss->source->Stop();
    // Must follow the removal from the channel, so that the head is now the next sound: with A and
    // B queued, stopping A starts B.
    HitNext(mss->channel);
    wx::Destroy(mss->gameObject());
}

void ManagerSound::StopType(int type, float /*duration*/) {
    // Types are compared whole, not as bits, so a sum such as 6 stops nothing.
    SourceList* list = type == TYPE_BACKGROUND  ? &BackgroundsL
                       : type == TYPE_NARRATION ? &NarrationsL
                       : type == TYPE_EFFECT    ? &EffectsL
                                                : nullptr;
    if (!list) return;
    while (!list->empty()) {
        ManagerSoundSource* mss = list->front().get();
        if (!mss) {
            // Its object went away without being stopped: drop what is left of it.
            list->pop_front();
            for (auto& ch : Channels)
                std::erase_if(ch, [](const wx::Ref<ManagerSoundSource>& r) { return !r; });
            wx::Debug::LogWarning("Exception catched. I'm a ninja debuger yay!");
            continue;
        }
        // Takes the sound off this list, which is what ends the loop. A queued narration may be
        // started by HitNext here, and a later pass of the loop stops it in turn.
        StopSound(mss);
    }
}

void ManagerSound::StopChannel(int channel, float /*duration*/) {
    if (channel < 0 || channel >= MAX_CHANNELS) return;
    SourceList& ch = Channels[static_cast<size_t>(channel)];
    while (!ch.empty()) {
        ManagerSoundSource* head = ch.front().get();
        if (!head) {
            ch.pop_front();
            // A head whose object is gone has nothing to stop, and left in place it would keep the
            // loop from ending.
            continue;
        }
        StopSound(head);
    }
}

void ManagerSound::StopAll(float duration) {
    for (int i = 0; i < MAX_CHANNELS; ++i) StopChannel(i, duration);
}

void ManagerSound::HitNext(int channel) {
    if (channel < 0 || channel >= MAX_CHANNELS) return;
    SourceList& ch = Channels[static_cast<size_t>(channel)];
    if (ch.empty()) return;
    ManagerSoundSource* head = ch.front().get();
    if (!head || !head->source) return;
    // A head that already played is only waiting for its auto-stop; playing it again would
    // repeat it (two effects that end in the same frame would otherwise do this).
    if (!head->source->isPlaying() && !head->paused && !head->started()) head->Play();
}

// Narrations ---------------------------------------------------------------------------------

void ManagerSound::LoadNarrations() {
    std::string code = UserLanguage ? UserLanguage() : std::string("en");
    if (!IsLanguageCode(code)) {
        // Each failure empties the list, so lines of the previous language are not played for the
        // new one.
        Narrations.clear();
        Error("no narrations for the language code '" + code + "'.");
        return;
    }
    std::string folder = wx::Resources::Find("Narrations/" + code);
    if (folder.empty()) {
        Narrations.clear();
        Error("narrations folder Narrations/" + code + " not found.");
        return;
    }
    Narrations = wx::AudioClip::LoadFolder(folder);
    wx::Debug::LogDebug("ManagerSound: " + std::to_string(Narrations.size()) + " narrations of '" +
                        code + "' loaded");
}

void ManagerSound::UnloadNarrations() {
    // Sounds already playing hold their own reference, so they play on.
    for (auto& clip : Narrations) clip.reset();
    Narrations.clear();
}

wx::AudioClipPtr ManagerSound::FindNarration(const wx::AudioClipPtr& clip) {
    if (!clip) return Error("AudioClip is null");
    return FindNarration(clip->name());
}

wx::AudioClipPtr ManagerSound::FindNarration(std::string_view name) {
    for (const auto& n : Narrations)
        if (n && n->name() == name) return n;
    return nullptr;
}

wx::AudioClipPtr ManagerSound::NarrationKey(std::string name) {
    return wx::AudioClip::FromSamples(std::move(name), std::vector<float>{}, 1, 44100);
}

// Returning nullptr_t lets one call serve as the result of functions that return a raw pointer and
// of those that return a clip pointer.
std::nullptr_t ManagerSound::Error(std::string_view msg) {
    wx::Debug::Log(std::string("ManagerSound error: ") + std::string(msg));
    return nullptr;
}
