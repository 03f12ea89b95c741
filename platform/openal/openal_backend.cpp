/*
 * Plays clips through OpenAL, either on the default sound device or into a loopback device whose
 * mix the caller pulls with Render. Open builds the device and context, and playback calls do
 * nothing without a context. A voice takes a source from AcquireSource, gives it a clip with Start
 * and hands it back with ReleaseSource for reuse; source 0 stands for a silent voice and is
 * ignored. Samples are uploaded once per clip id into a buffer that sources share until ForgetClip
 * or Close deletes it.
 */
#include "platform/openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/log.h"

namespace wx {
namespace {

// Only a cast back to OpenAL's type, so a null handle stays null.
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

// More sources than any scene plays at once; OpenAL Soft's default limit is 256.
constexpr size_t kMaxSources = 128;

}  // namespace

// Whatever was open is closed first, so earlier sources and buffers are gone even if this call
// fails. sampleRate matters only for Loopback; Device leaves the rate to OpenAL.
bool OpenAlBackend::Open(Kind kind, int sampleRate) {
    Close();
    kind_ = kind;
    ALCint renderType = ALC_FLOAT_SOFT;
    if (kind == Kind::Device) {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            Debug::LogWarning("Audio: cannot open the default sound device");
            return false;
        }
    } else {
        // Asked with a null device because none is open yet. The extension's functions are then
        // fetched by name at run time.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Debug::LogWarning("Audio: OpenAL has no loopback device (ALC_SOFT_loopback)");
            return false;
        }
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        // The one loopback function needed after Open. For Kind::Device it stays null from Close,
        // which turns Render into a no-op.
        renderFn_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !isSupported || !renderFn_) {
            Debug::LogWarning("Audio: OpenAL's loopback functions are missing");
            return false;
        }
        device_ = openLoopback(nullptr);
        if (!device_) {
            Debug::LogWarning("Audio: cannot open an OpenAL loopback device");
            return false;
        }
        // Float is tried first; 16-bit is the fallback, and Render then has to convert.
        if (!isSupported(Dev(device_), sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            renderType = ALC_SHORT_SOFT;
            if (!isSupported(Dev(device_), sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
                Debug::LogWarning("Audio: the loopback device cannot render stereo at " +
                                  std::to_string(sampleRate) + " Hz");
                Close();
                return false;
            }
        }
    }
    // A list of key and value pairs ended by a 0. A loopback context has to be told its output
    // format here, while a device gets only the sends entry.
    std::vector<ALCint> attrs;
    if (kind == Kind::Loopback) {
        attrs = {ALC_FORMAT_CHANNELS_SOFT,
                 ALC_STEREO_SOFT,
                 ALC_FORMAT_TYPE_SOFT,
                 renderType,
                 ALC_FREQUENCY,
                 sampleRate};
    }
    // No effect slots are ever used: without their sends each of the voices OpenAL Soft makes up
    // front (256, whatever the source limits) is an eighth smaller, about 0.8 MiB in all.
    attrs.insert(attrs.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
    context_ = alcCreateContext(Dev(device_), attrs.data());
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        Debug::LogWarning("Audio: cannot create an OpenAL context");
        Close();
        return false;
    }
    // Asked only now because AL queries, unlike the ALC ones, need a current context.
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32");
    // Renders as float when it can; remember which so Render converts when it could not.
    renderFloat_ = renderType == ALC_FLOAT_SOFT;
    ALCint mono = 0, stereo = 0;
    alcGetIntegerv(Dev(device_), ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(Dev(device_), ALC_STEREO_SOURCES, 1, &stereo);
    // Kept between 16 and 128: a reported 255 + 1 gives 128, and 0 + 0 gives 16. This is only a
    // starting limit, which AcquireSource lowers if OpenAL runs out earlier.
    maxSources_ = std::min(kMaxSources, static_cast<size_t>(std::max(mono + stereo, 16)));
    warnedFull_ = false;
    return true;
}

// Tears down in dependency order: sources, buffers, context, device. Can be called at any stage,
// including after a partly failed Open or twice in a row.
void OpenAlBackend::Close() {
    if (context_) {
        alcMakeContextCurrent(Ctx(context_));
        for (Source s : allSources_) {
            alSourceStop(s);
            // OpenAL refuses to delete a buffer that is still attached to a source, so every
            // source lets go of its buffer first.
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!allSources_.empty()) {
            alDeleteSources(static_cast<ALsizei>(allSources_.size()), allSources_.data());
        }
        for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
        context_ = nullptr;
    }
    allSources_.clear();
    freeSources_.clear();
    buffers_.clear();
    sourcesMade_ = 0;
    if (device_) {
        alcCloseDevice(Dev(device_));
        device_ = nullptr;
    }
    renderFn_ = nullptr;
}

std::string OpenAlBackend::deviceName() const {
    if (!device_) return {};
    const ALCchar* name = alcGetString(Dev(device_), ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// Writes interleaved stereo, so `out` needs room for frames * 2 floats.
void OpenAlBackend::Render(float* out, int frames) {
    if (!context_ || !renderFn_ || frames <= 0) return;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_);
    if (renderFloat_) {
        render(Dev(device_), out, frames);
        return;
    }
    shortScratch_.resize(static_cast<size_t>(frames) * 2);
    render(Dev(device_), shortScratch_.data(), frames);
    // Scales to the float range: -32768 becomes -1.0 and 16384 becomes 0.5.
    for (size_t i = 0; i < shortScratch_.size(); ++i) out[i] = shortScratch_[i] / 32768.0f;
}

// Reuses a released source before making a new one, and returns 0 when neither is possible.
OpenAlBackend::Source OpenAlBackend::AcquireSource() {
    if (!context_) return 0;
    if (!freeSources_.empty()) {
        // A reused source still has its last gain, pitch and loop setting; Start overwrites them.
        Source s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (sourcesMade_ < maxSources_) {
        // Clears any older error, so that the check below reports on alGenSources alone.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR && s != 0) {
            ++sourcesMade_;
            allSources_.push_back(s);
            // Sounds are not placed in space: every voice plays centred on the listener.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
            return s;
        }
        // If the 41st source fails, the limit drops to 40 and later calls no longer ask OpenAL.
        maxSources_ = sourcesMade_;
    }
    if (!warnedFull_) {
        // Warns once per Open, not for each voice that finds no source.
        warnedFull_ = true;
        Debug::LogWarning("Audio: all " + std::to_string(sourcesMade_) +
                          " sources are busy; further voices play silently");
    }
    return 0;
}

// Detaching the buffer lets ForgetClip delete it later. Release a source once per acquire, since
// the free list does not check for duplicates.
void OpenAlBackend::ReleaseSource(Source s) {
    if (!context_ || s == 0) return;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    freeSources_.push_back(s);
}

// Returns the clip's buffer, uploading it on first use, or 0 on failure. Later calls find the id
// in the map and never touch the samples.
unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const bool stereo = clip.channels() == 2;
    if (clip.format() == SampleFormat::Int16) {
        const auto& d = clip.samplesInt16();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.data(),
                     static_cast<ALsizei>(d.size() * sizeof(int16_t)), clip.sampleRate());
    } else if (floatBuffers_) {
        const auto& d = clip.samplesFloat();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, d.data(),
                     static_cast<ALsizei>(d.size() * sizeof(float)), clip.sampleRate());
    } else {
        const auto& d = clip.samplesFloat();
        std::vector<int16_t> pcm(d.size());
        for (size_t i = 0; i < d.size(); ++i) {
            // Clamping comes first because a value beyond the 16-bit range has no defined result
            // in the cast: 1.5 becomes 32767, and 0.5 becomes 16383 after truncation.
            pcm[i] = static_cast<int16_t>(std::clamp(d[i], -1.0f, 1.0f) * 32767.0f);
        }
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        // Nothing is cached on failure, so the next Start with this clip tries the upload again.
        alDeleteBuffers(1, &buffer);
        Debug::LogWarning("Audio: OpenAL refused the samples of '" + clip.name() + "'");
        return 0;
    }
    buffers_[clip.id()] = buffer;
    // OpenAL holds the samples now.
    clip.ReleaseSamples();
    return buffer;
}

void OpenAlBackend::Start(Source s, const AudioClip& clip, bool loop, float gain, float pitch,
                          double offsetSeconds) {
    if (!context_ || s == 0) return;
    unsigned buffer = BufferFor(clip);
    // OpenAL rejects a new buffer on a source that is playing or paused, hence the stop first.
    alSourceStop(s);
    // A failed upload gives 0, which detaches the previous clip and leaves the source silent.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer == 0) return;
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_PITCH, pitch);
    // The offset refers to the attached buffer, so it is set after AL_BUFFER; on a stopped source
    // it takes effect at the play call.
    alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    alSourcePlay(s);
}

void OpenAlBackend::Pause(Source s) {
    if (context_ && s) alSourcePause(s);
}

void OpenAlBackend::Resume(Source s) {
    if (!context_ || !s) return;
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing would restart it from the beginning, and a stopped
    // one would sound again, so only paused sources continue.
    if (state == AL_PAUSED) alSourcePlay(s);
}

void OpenAlBackend::SetGain(Source s, float gain) {
    if (context_ && s) alSourcef(s, AL_GAIN, gain);
}

void OpenAlBackend::SetPitch(Source s, float pitch) {
    if (context_ && s) alSourcef(s, AL_PITCH, pitch);
}

void OpenAlBackend::SetLoop(Source s, bool loop) {
    if (context_ && s) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetOffset(Source s, double seconds) {
    if (context_ && s) alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

// Multiplies with each source's own gain: 0.5 here and 0.5 on a source give 0.25.
void OpenAlBackend::SetListenerGain(float gain) {
    if (context_) alListenerf(AL_GAIN, gain);
}

// Clips that were never uploaded, or whose buffers Close already deleted, are simply not found.
void OpenAlBackend::ForgetClip(uint64_t clipId) {
    auto it = buffers_.find(clipId);
    if (it == buffers_.end()) return;
    // Voices hold their clip, so no source can still be playing this buffer here.
    if (context_) alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

}  // namespace wx
