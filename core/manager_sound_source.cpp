#include "core/manager_sound_source.h"

#include <algorithm>

#include "platform/inspector.h"
#include "platform/time.h"

void ManagerSoundSource::Init(wx::AudioClipPtr c, bool l, int ch, ManagerSound::SourceList* ref) {
    clip = std::move(c);
    loop = l;
    channel = ch;
    reference = ref;
    if (!source) Awake();
    source->clip = clip;
    source->loop = loop;
}

void ManagerSoundSource::Play() {
    if (!source) return;
    started_ = true;
    source->clip = clip;
    source->loop = loop;
    source->Play();
    if (autoStop_) StopRoutine(autoStop_);
    autoStop_ = 0;
    if (!loop && clip) autoStop_ = StartRoutine(AutoStop(static_cast<float>(clip->length())));
}

wx::Routine ManagerSoundSource::AutoStop(float seconds) {
    // Real time: a sound goes on while the game is paused.
    co_await wx::RealSeconds{seconds};
    Stop(0);
}

void ManagerSoundSource::Pause(bool p) {
    paused = p;
    if (!source) return;
    if (p)
        source->Pause();
    else
        source->UnPause();
}

void ManagerSoundSource::Stop(float duration) {
    if (duration > 0) {
        if (fade_) StopRoutine(fade_);
        fade_ = StartRoutine(Fade(duration));
        if (fade_) return;
    }
    ManagerSound::StopSound(this);
}

wx::Routine ManagerSoundSource::Fade(float duration) {
    const float v0 = source ? source->volume : 0.0f;
    float t = 0;
    while (true) {
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
        if (t >= duration) break;
        if (source) {
            source->volume = v0 * (1 - t / duration);
            source->Apply();
        }
    }
    ManagerSound::StopSound(this);
}

wx::GameObject* ManagerSoundSource::CreateTemplate(wx::GameObject* parent) {
    wx::BuildScope scope;
    wx::GameObject* go = wx::GameObject::Create("SoundSource", parent);
    go->AddComponent<wx::AudioSource>();
    go->AddComponent<ManagerSoundSource>();
    // A model, not a sound: only its copies wake up.
    go->SetActive(false);
    if (!parent) wx::DontDestroyOnLoad(go);
    return go;
}

void ManagerSoundSource::Awake() {
    if (source) return;
    source = gameObject()->GetComponent<wx::AudioSource>();
    if (!source) source = gameObject()->AddComponent<wx::AudioSource>();
}

void ManagerSoundSource::OnDestroy() {
    StopAllRoutines();
    // Destroyed by something other than StopSound (a scene that owned it, a test reset): the
    // lists must not keep it, and a sound queued behind it must get its turn.
    if (!reference) return;
    ManagerSound::SourceList* kind = reference;
    reference = nullptr;
    std::erase_if(*kind, [this](const wx::Ref<ManagerSoundSource>& r) { return r.get() == this; });
    if (channel < 0 || channel >= ManagerSound::MAX_CHANNELS) return;
    auto& ch = ManagerSound::Channels[static_cast<size_t>(channel)];
    bool wasHead = !ch.empty() && ch.front().get() == this;
    std::erase_if(ch, [this](const wx::Ref<ManagerSoundSource>& r) { return r.get() == this; });
    if (wasHead) ManagerSound::HitNext(channel);
}

void ManagerSoundSource::Inspect(wx::Inspector& ins) const {
    ins.Field("clip", clip ? clip->name() : std::string());
    ins.Field("loop", loop);
    ins.Field("paused", paused);
    ins.Field("channel", channel);
    ins.Field("isPlaying", source && source->isPlaying());
}

std::unique_ptr<wx::Component> ManagerSoundSource::Clone() const {
    // A copy is a new sound: it takes only what a template can hold.
    return std::make_unique<ManagerSoundSource>();
}
