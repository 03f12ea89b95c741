// A voice must keep the same time in every mode: by the clock given to Advance.
#include "platform/audio/audio_voice.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/log.h"
#include "tests/audio/audio_test_util.h"

namespace wx {
namespace {

using test::RunFrames;
using test::SineClip;

// Each test body runs once per audio mode, with the device opened before it and shut down after
// it. Positions are compared with the time handed to the device, not with real time, so the
// expected values are the same in every mode and just the source counts depend on expectsSource.
class VoiceTest : public ::testing::TestWithParam<AudioMode> {
protected:
    // The case goes on only if Init reports the very mode it was asked for. A fatal failure here
    // skips the test body, while TearDown still runs.
    void SetUp() override {
        Debug::SetStderr(false);
        ASSERT_EQ(AudioDevice::Init(GetParam()), GetParam());
    }
    void TearDown() override {
        AudioDevice::Shutdown();
        Debug::SetStderr(true);
    }
    // Heard through OpenAL whenever there is an OpenAL device.
    bool expectsSource() const { return GetParam() != AudioMode::None; }
};

TEST_P(VoiceTest, NonLoopingClipStopsAfterItsLength) {
    AudioVoice v;
    v.setClip(SineClip(0.5));
    v.Play();
    EXPECT_TRUE(v.IsPlaying());
    EXPECT_EQ(v.hasSource(), expectsSource());
    RunFrames(0.45);
    EXPECT_TRUE(v.IsPlaying());
    EXPECT_NEAR(v.time(), 0.45, 1e-9);
    RunFrames(0.05);  // exactly the clip's length
    EXPECT_FALSE(v.IsPlaying());
    EXPECT_FALSE(v.IsPaused());
    EXPECT_EQ(v.time(), 0.0);
    EXPECT_FALSE(v.hasSource());
    EXPECT_EQ(AudioDevice::activeVoices(), 0u);
    EXPECT_EQ(AudioDevice::sourcesInUse(), 0u);
}

// 18 frames before the pause and 42 after it make up the 60 frames of the one-second clip. The 5 s
// spent paused must not count.
TEST_P(VoiceTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
    AudioVoice v;
    v.setClip(SineClip(1.0));
    v.Play();
    RunFrames(0.3);
    v.Pause();
    EXPECT_FALSE(v.IsPlaying());
    EXPECT_TRUE(v.IsPaused());
    RunFrames(5.0);  // far past the clip's end
    EXPECT_TRUE(v.IsPaused());
    EXPECT_NEAR(v.time(), 0.3, 1e-9);
    EXPECT_EQ(v.hasSource(), expectsSource());  // a paused voice keeps its source
    v.Resume();
    EXPECT_TRUE(v.IsPlaying());
    RunFrames(0.65);
    EXPECT_TRUE(v.IsPlaying());
    EXPECT_NEAR(v.time(), 0.95, 1e-9);
    RunFrames(0.05);
    EXPECT_FALSE(v.IsPlaying());
}

// 3.1 s is twelve rounds of 0.25 s plus 0.1 s. The wider tolerance leaves room for rounding over
// 186 frames.
TEST_P(VoiceTest, LoopingVoiceWrapsAndKeepsPlaying) {
    AudioVoice v;
    v.setClip(SineClip(0.25));
    v.setLoop(true);
    v.Play();
    RunFrames(3.1);
    EXPECT_TRUE(v.IsPlaying());
    EXPECT_NEAR(v.time(), 0.1, 1e-6);
    // Turning the loop off lets it finish the round it is in.
    v.setLoop(false);
    // From 0.1 s, these 9 frames reach 0.25 s, the end of the current round.
    RunFrames(0.15);
    EXPECT_FALSE(v.IsPlaying());
}

// A one-second clip lasts 1 / 2 = 0.5 s at pitch 2 and 1 / 0.5 = 2 s at pitch 0.5, so the two
// voices end 1.5 s apart.
TEST_P(VoiceTest, PitchScalesHowLongAClipLasts) {
    AudioVoice fast, slow;
    fast.setClip(SineClip(1.0));
    slow.setClip(fast.clip());
    fast.setPitch(2.0f);
    slow.setPitch(0.5f);
    fast.Play();
    slow.Play();
    RunFrames(0.5);
    EXPECT_FALSE(fast.IsPlaying());
    EXPECT_TRUE(slow.IsPlaying());
    RunFrames(1.5);
    EXPECT_FALSE(slow.IsPlaying());
}

TEST_P(VoiceTest, PlayRestartsResumeNeedsAPauseStopRewinds) {
    AudioVoice v;
    v.Play();  // no clip: nothing happens
    EXPECT_FALSE(v.IsPlaying());
    v.setClip(SineClip(1.0));
    v.Resume();  // not paused: nothing happens
    EXPECT_FALSE(v.IsPlaying());
    v.Play();
    RunFrames(0.5);
    v.Play();
    EXPECT_EQ(v.time(), 0.0);
    EXPECT_TRUE(v.IsPlaying());
    RunFrames(0.2);
    v.Pause();
    v.Play();  // from a pause, Play also starts over
    EXPECT_TRUE(v.IsPlaying());
    EXPECT_EQ(v.time(), 0.0);
    v.Stop();
    EXPECT_FALSE(v.IsPlaying());
    EXPECT_FALSE(v.IsPaused());
    // A stopped voice is not a paused one, so Resume has nothing to continue.
    v.Resume();
    EXPECT_FALSE(v.IsPlaying());
    // A new clip stops the old one.
    v.Play();
    v.setClip(SineClip(2.0));
    EXPECT_FALSE(v.IsPlaying());
}

// Seeking to 0.9 s leaves 6 frames of the clip: it still plays after 3 and ends with the next 3.
TEST_P(VoiceTest, SeekingMovesThePosition) {
    AudioVoice v;
    v.setClip(SineClip(1.0));
    v.Play();
    v.setTime(0.9);
    RunFrames(0.05);
    EXPECT_TRUE(v.IsPlaying());
    RunFrames(0.05);
    EXPECT_FALSE(v.IsPlaying());
    v.setLoop(true);
    v.Play();
    v.setTime(2.25);  // wraps for a looping voice
    EXPECT_NEAR(v.time(), 0.25, 1e-9);
}

TEST_P(VoiceTest, DyingVoiceGivesBackItsSource) {
    auto clip = SineClip(1.0);
    {
        auto a = std::make_unique<AudioVoice>();
        AudioVoice b;
        a->setClip(clip);
        b.setClip(clip);
        a->Play();
        b.Play();
        EXPECT_EQ(AudioDevice::activeVoices(), 2u);
        EXPECT_EQ(AudioDevice::sourcesInUse(), expectsSource() ? 2u : 0u);
        a.reset();
        EXPECT_EQ(AudioDevice::activeVoices(), 1u);
        RunFrames(0.1);  // the survivor is still ticked correctly after the swap
        EXPECT_NEAR(b.time(), 0.1, 1e-9);
    }
    EXPECT_EQ(AudioDevice::activeVoices(), 0u);
    EXPECT_EQ(AudioDevice::sourcesInUse(), 0u);
}

// 300 voices are more than the 256 sources allowed, so in the modes with sources some voices have
// none. These must still end after 30 frames like the rest, and the shortage may be logged as a
// warning once at most, not once per voice.
TEST_P(VoiceTest, MoreVoicesThanSourcesStillKeepTime) {
    LogCapture log;
    auto clip = SineClip(0.5);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 300; ++i) {
        voices.push_back(std::make_unique<AudioVoice>());
        voices.back()->setClip(clip);
        voices.back()->Play();
    }
    EXPECT_LE(AudioDevice::sourcesInUse(), 256u);
    RunFrames(0.25);
    for (auto& v : voices) EXPECT_TRUE(v->IsPlaying());
    RunFrames(0.25);
    for (auto& v : voices) EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(AudioDevice::sourcesInUse(), 0u);
    int warnings = 0;
    for (auto& line : log.lines()) warnings += line.level == LogLevel::Warning;
    EXPECT_LE(warnings, 1);
}

// The clock moves voices even while the device is shut down: 0.2 s before and 0.2 s after Shutdown
// give 0.4 s. Init then hands the playing voice a source again, and the last 0.6 s finish the
// clip.
TEST_P(VoiceTest, VoicesOutliveADeviceRestart) {
    AudioVoice v;
    v.setClip(SineClip(1.0));
    v.Play();
    RunFrames(0.2);
    AudioDevice::Shutdown();
    EXPECT_FALSE(v.hasSource());
    AudioDevice::Advance(0.2);
    EXPECT_NEAR(v.time(), 0.4, 1e-9);
    ASSERT_EQ(AudioDevice::Init(GetParam()), GetParam());
    EXPECT_EQ(v.hasSource(), expectsSource());
    RunFrames(0.6);
    EXPECT_FALSE(v.IsPlaying());
}

TEST_P(VoiceTest, SettersClampAndIgnoreNonsense) {
    AudioVoice v;
    v.setVolume(3.0f);
    EXPECT_EQ(v.volume(), 1.0f);
    v.setVolume(-1.0f);
    EXPECT_EQ(v.volume(), 0.0f);
    v.setVolume(std::nanf(""));
    EXPECT_EQ(v.volume(), 0.0f);
    v.setPitch(0.0f);
    EXPECT_GT(v.pitch(), 0.0f);
    v.setPitch(1000.0f);
    EXPECT_EQ(v.pitch(), 16.0f);
    // Neither NaN nor a negative step may move the clock, since one NaN added to it would spoil
    // every later sum.
    AudioDevice::Advance(std::nan(""));
    AudioDevice::Advance(-1);
    EXPECT_EQ(AudioDevice::time(), 0.0);
}

// The last argument names each case after its mode. GoogleTest accepts only letters, digits and
// underscores there, so ToString must return such text.
INSTANTIATE_TEST_SUITE_P(AllModes, VoiceTest,
                         ::testing::Values(AudioMode::None, AudioMode::Loopback, AudioMode::Device),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace
}  // namespace wx
