#pragma once
// A clean runtime with the sound manager started on a fresh template, the audio clock following
// the test's frames (no device: voices keep time silently), and clips made to measure.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "platform/audio/audio_device.h"
#include "platform/resources.h"
#include "tests/support/test_runtime.h"

namespace soundtest {

// Runs a function inside the next frame's Update, where game code plays its sounds (the frame
// clock is then one step ahead of the audio clock).
class DuringUpdate : public wx::Component {
public:
    std::function<void()> fn;
    void Update() override {
        if (fn) std::exchange(fn, nullptr)();
    }
};

class SoundTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        wx::AudioDevice::Init(wx::AudioMode::None);
        audioHook_ = wx::Engine::AddEndOfFrame(
            [](double) { wx::AudioDevice::Advance(wx::Time::unscaledDeltaTime()); });
        wx::Resources::SetRoots({WHEELIX_RESOURCES_DIR});
        ManagerSound::UserLanguage = [this] { return language; };
        ManagerSound::MUTED = false;
        model = ManagerSoundSource::CreateTemplate();
        ManagerSound::Init(model, 1, 1, 1, 1);
    }
    void TearDown() override {
        wx::Time::setTimeScale(1);
        wx::Engine::RemoveHook(audioHook_);
        RuntimeTest::TearDown();
        ManagerSound::Narrations.clear();
        ManagerSound::UserLanguage = nullptr;
        ManagerSound::Source = nullptr;
        wx::AudioDevice::Shutdown();
    }

    // A quiet sine of `seconds`, named `name`.
    static wx::AudioClipPtr Clip(const std::string& name, double seconds) {
        const int rate = 22050;
        std::vector<float> s(static_cast<size_t>(seconds * rate));
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(0.05f * float(i));
        return wx::AudioClip::FromSamples(name, std::move(s), 1, rate);
    }
    static int Frames(double seconds) { return static_cast<int>(std::ceil(seconds * 60)); }
    using SoundRef = wx::Ref<ManagerSoundSource>;
    static bool Playing(const SoundRef& s) { return s && s->source && s->source->isPlaying(); }
    // Stopped: destroyed, or waiting for the end of the frame to be.
    static bool Gone(const SoundRef& s) { return !s || s->gameObject()->destroyRequested(); }
    static ManagerSoundSource* Head(int channel) {
        auto& ch = ManagerSound::Channels[static_cast<size_t>(channel)];
        return ch.empty() ? nullptr : ch.front().get();
    }
    static size_t Count(int channel) {
        return ManagerSound::Channels[static_cast<size_t>(channel)].size();
    }

    void InFrame(std::function<void()> fn) {
        wx::GameObject::Create("InFrame")->AddComponent<DuringUpdate>()->fn = std::move(fn);
        Step();
    }

    std::string language = "es";
    wx::GameObject* model = nullptr;

private:
    int audioHook_ = 0;
};

}  // namespace soundtest
