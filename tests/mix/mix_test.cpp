// The voice over the music, measured from the captured mix of the program's own screens: the
// lobby's greeting and three games' spoken instructions, each with the music its screen plays.
// Every screen is captured twice, once with the music alone heard and once with the voice alone
// (the parents' levels), so each can be measured where the other plays over it.
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_sound.h"
#include "games/registry.h"
#include "menus/lobby.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/scenes.h"
#include "tests/support/core_fixture.h"

namespace {

struct Span {
    double from = 0, to = 0;
};

// What one capture of a screen heard, and when its narrations were live.
struct Capture {
    std::vector<float> mono;  // the mix, both channels averaged
    std::vector<Span> narrations;
};

double Rms(const std::vector<float>& s, double from, double to) {
    const auto rate = wx::AudioDevice::kSampleRate;
    size_t a = static_cast<size_t>(std::max(0.0, from) * rate);
    size_t b = std::min(s.size(), static_cast<size_t>(to * rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

double Db(double rms) {
    return 20 * std::log10(std::max(rms, 1e-9));
}

struct Screen {
    const char* name;
    const char* scene;
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

class MixTest : public coretest::CoreTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Singleton<Main>::Quitting(false);
        wx::SceneManager::ClearRegistry();
        scenes::RegisterAll();
        games::RegisterAll();
        ASSERT_EQ(wx::AudioDevice::Init(wx::AudioMode::Loopback), wx::AudioMode::Loopback);
        audioHook_ = wx::Engine::AddEndOfFrame(
            [](double) { wx::AudioDevice::Advance(wx::Time::unscaledDeltaTime()); });
    }
    void TearDown() override {
        wx::Engine::RemoveHook(audioHook_);
        wx::AudioDevice::Shutdown();
        ManagerSound::SetLevel(ManagerSound::TYPE_BACKGROUND, 1);
        ManagerSound::SetLevel(ManagerSound::TYPE_NARRATION, 1);
        CoreTest::TearDown();
        Singleton<Main>::Quitting(false);
    }

    // The screen's music and spoken line, as its scene data sets them.
    struct Lines {
        wx::AudioClipPtr music, speech;
    };
    Lines OpenScreen(const std::string& scene) {
        scenes::Boot(scene);
        EXPECT_TRUE(
            StepUntil([&] { return wx::SceneManager::GetActiveScene().name() == scene; }, 900));
        Lines out;
        StepUntil(
            [&] {
                for (wx::GameObject* root :
                     wx::SceneManager::GetActiveScene().GetRootGameObjects()) {
                    if (auto l = root->GetComponentsInChildren<Level>(true); !l.empty()) {
                        out = {l[0]->backgroundSound, l[0]->instructionSound};
                        return true;
                    }
                    if (auto l = root->GetComponentsInChildren<Lobby>(true); !l.empty()) {
                        out = {l[0]->BackgroundClip, l[0]->LocutionClip};
                        return true;
                    }
                }
                return false;
            },
            60);
        // The screen's own start plays its line first; the captures come after it.
        Steps(60);
        return out;
    }

    // The music, then the line over it as the screen starts it, then, two seconds after it
    // ends, the same line once more: the music before and after a line can then be compared.
    // With no `speak`, the music plays alone for `seconds`.
    Capture Record(const Lines& lines, float music, float voice, bool speak = true,
                   double seconds = 0) {
        ManagerSound::StopAll();
        Steps(2);
        ManagerSound::SetLevel(ManagerSound::TYPE_BACKGROUND, music);
        ManagerSound::SetLevel(ManagerSound::TYPE_NARRATION, voice);
        std::string path = (dataDir_ / ("mix-" + std::to_string(++captures_) + ".wav")).string();
        std::filesystem::create_directories(dataDir_);
        wx::AudioDevice::Shutdown();
        wx::AudioDevice::Init(wx::AudioMode::Loopback);
        EXPECT_TRUE(wx::AudioDevice::Capture(path));
        Capture c;
        auto live = [&] {
            double now = wx::AudioDevice::time();
            bool on = ManagerSound::NarrationActive();
            if (on && (c.narrations.empty() || c.narrations.back().to >= 0))
                c.narrations.push_back({now, -1});
            else if (!on && !c.narrations.empty() && c.narrations.back().to < 0) {
                c.narrations.back().to = now;
            }
            return on;
        };
        ManagerSound::PlayBackground(lines.music);
        if (speak) ManagerSound::PlayNarration(lines.speech);
        for (int pass = 0; pass < 2; ++pass) {
            StepUntil([&] { return !live(); }, 60 * 30);
            for (int i = 0; i < 120; ++i) {
                live();
                Step();
            }
            if (pass == 0 && speak) ManagerSound::PlayNarration(lines.speech);
        }
        while (wx::AudioDevice::time() < seconds) Step();
        ManagerSound::StopAll();
        Step();
        wx::AudioDevice::Shutdown();
        auto clip = wx::AudioClip::Load(path);
        EXPECT_TRUE(clip);
        if (!clip) return c;
        const int ch = clip->channels();
        for (int64_t f = 0; f < clip->frames(); ++f) {
            float m = 0;
            for (int k = 0; k < ch; ++k) m += clip->Sample(f, k);
            c.mono.push_back(m / float(ch));
        }
        return c;
    }

    int audioHook_ = 0;
    int captures_ = 0;
};

TEST_P(MixTest, TheVoiceIsWellOverTheMusicAndTheMusicComesBackAfterIt) {
    const Screen screen = GetParam();
    Lines lines = OpenScreen(screen.scene);
    ASSERT_TRUE(lines.music) << screen.name << " plays no music";
    ASSERT_TRUE(lines.speech) << screen.name << " says nothing";

    Capture musicAlone = Record(lines, 1, 0);
    Capture voiceAlone = Record(lines, 0, 1);
    ASSERT_EQ(voiceAlone.narrations.size(), 2u);
    ASSERT_EQ(musicAlone.narrations.size(), 2u) << "a silent voice still counts as speaking";

    for (const Span& n : voiceAlone.narrations) {
        // The music glides down in about 0.3 s; the words are measured once it is down.
        Span words{n.from + 0.35, n.to};
        ASSERT_GT(words.to - words.from, 0.3) << screen.name;
        double speech = Db(Rms(voiceAlone.mono, words.from, words.to));
        double music = Db(Rms(musicAlone.mono, words.from, words.to));
        EXPECT_GT(speech, -40) << screen.name << ": the line is heard";
        EXPECT_GE(speech - music, 10) << screen.name << ": speech " << speech << " dB, music "
                                      << music << " dB at " << words.from << "–" << words.to;
    }
    // The music as it plays with nobody speaking: its own rises and falls are not the mix's.
    Capture reference = Record(lines, 1, 0, false, double(musicAlone.mono.size()) / 44100);
    auto lowering = [&](double from, double to) {
        return Db(Rms(musicAlone.mono, from, to)) - Db(Rms(reference.mono, from, to));
    };
    const Span& first = musicAlone.narrations[0];
    const Span& second = musicAlone.narrations[1];
    ASSERT_GT(second.from - first.to, 1.9) << "two seconds of music between the lines";
    double before = lowering(second.from - 1.2, second.from - 0.05);
    double under = lowering(second.from + 0.35, second.to);
    double after = lowering(second.to + 0.5, second.to + 1.6);
    EXPECT_NEAR(before, 0, 0.5) << screen.name << ": the music is back up before the next line";
    EXPECT_NEAR(under, -12, 1.0) << screen.name << ": lowered by about 12 dB under the voice";
    EXPECT_NEAR(after, before, 1.0) << screen.name << ": the music comes back to its level";
    // About 0.3 s each way: half way down a little after the line starts, and not yet up
    // right after it ends.
    EXPECT_LT(lowering(second.from + 0.02, second.from + 0.1), -0.5) << screen.name;
    EXPECT_GT(lowering(second.from + 0.02, second.from + 0.1), -9) << screen.name;
    EXPECT_LT(lowering(second.to + 0.02, second.to + 0.1), -3) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, MixTest,
                         ::testing::Values(Screen{"LobbyGreeting", "Lobby"},
                                           Screen{"Memory", "Memory"}, Screen{"Maze", "Maze"},
                                           Screen{"Tracing", "Tracing"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
