// The loopback mix follows the simulated clock sample for sample and lands in a plain WAV.
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_voice.h"
#include "platform/log.h"
#include "tests/audio/audio_test_util.h"

namespace wx {
namespace {

using test::RunFrames;
using test::SineClip;
using test::TempDir;

// Reads four bytes with the lowest first, as RIFF stores them, whatever the byte order of the
// host: 44 AC 00 00 gives 0xAC44 = 44100. The unsigned cast keeps bytes from 0x80 up from
// spreading their sign over the result. The caller must make sure that at + 3 is inside the
// string.
uint32_t Le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Largest sample between two times, of one channel or (-1) of all.
float PeakOf(const AudioClip& c, double from, double to, int channel = -1) {
    float peak = 0;
    // Times are rounded to the nearest frame and the end is not included. Frames past the end of
    // the clip read as silence, so a range that is too long does no harm.
    for (int64_t f = std::llround(from * c.sampleRate()); f < std::llround(to * c.sampleRate());
         ++f) {
        for (int ch = 0; ch < c.channels(); ++ch) {
            if (channel < 0 || ch == channel) peak = std::max(peak, std::fabs(c.Sample(f, ch)));
        }
    }
    return peak;
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStderr(false); }
    // Device, mute and gain are shared by the whole process, and the last two survive Shutdown, so
    // each is put back here even when a test stopped halfway.
    void TearDown() override {
        AudioDevice::Shutdown();
        AudioDevice::SetMuted(false);
        AudioDevice::SetMasterGain(1.0f);
        Debug::SetStderr(true);
    }
    TempDir dir;
};

TEST_F(DeviceTest, LoopbackCaptureHoldsExactlyTheClockAndTheTone) {
    ASSERT_EQ(AudioDevice::Init(AudioMode::Loopback), AudioMode::Loopback);
    const std::string path = dir / "out.wav";
    // Capture starts before the voice plays, so time 0 in the file is also the start of the tone.
    ASSERT_TRUE(AudioDevice::Capture(path));
    AudioVoice v;
    v.setClip(SineClip(0.5, 440, 0.5f));
    v.Play();
    // 10 s of 60 Hz frames: 1/60 s is 735 frames, but the sum of steps must not drift either.
    RunFrames(10.0);
    EXPECT_EQ(AudioDevice::renderedFrames(), 441000);
    // Ends the capture, so the file is complete before its bytes are read. The voice is still
    // alive at this point and is destroyed only after the device has gone.
    AudioDevice::Shutdown();

    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A frame is 2 channels x 2 bytes. This is an ASSERT because the reads at fixed offsets below
    // rely on the length.
    ASSERT_EQ(bytes.size(), 44u + 441000u * 4u);
    // The plain 44-byte PCM header, not WAVE_FORMAT_EXTENSIBLE.
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, which are the tag and the size itself.
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(bytes, 16), 16u);
    // Two 16-bit fields share these four bytes: the format tag is the low half and the channel
    // count the high half. The bit depth at 32 is read in the same way.
    EXPECT_EQ(Le32(bytes, 20) & 0xffff, 1u);  // PCM
    EXPECT_EQ(Le32(bytes, 20) >> 16, 2u);     // stereo
    EXPECT_EQ(Le32(bytes, 24), 44100u);
    EXPECT_EQ(Le32(bytes, 32) >> 16, 16u);  // bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Le32(bytes, 40), 441000u * 4u);

    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 441000);
    EXPECT_GT(PeakOf(*clip, 0.0, 0.5, 0), 0.2f);  // the tone, in both channels
    EXPECT_GT(PeakOf(*clip, 0.0, 0.5, 1), 0.2f);
    // The clip lasts 0.5 s; the extra 0.02 s keeps its very end out of the silent part.
    EXPECT_LT(PeakOf(*clip, 0.52, 10.0), 0.002f);  // and silence once it ended
}

TEST_F(DeviceTest, AFolderClipHeardIsHeldOnceByTheDevice) {
    // A spoken line as the program ships it: Ogg in a language's folder.
    std::filesystem::create_directories(dir / "voice");
    {
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = 22050;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open((dir / "voice/hello.ogg").c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> tone(11025);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(0.12f * float(i));
        sf_writef_float(f, tone.data(), static_cast<sf_count_t>(tone.size()));
        sf_close(f);
    }
    ASSERT_EQ(AudioDevice::Init(AudioMode::Loopback), AudioMode::Loopback);
    const std::string path = dir / "out.wav";
    ASSERT_TRUE(AudioDevice::Capture(path));
    // Listing the folder does not decode the clip, so the samples have to be fetched when the
    // voice plays it.
    auto clips = AudioClip::LoadFolder(dir / "voice");
    ASSERT_EQ(clips.size(), 1u);
    AudioClipPtr line = clips[0];
    AudioVoice v;
    v.setClip(line);
    v.Play();
    RunFrames(1.0);
    EXPECT_FALSE(line->decoded()) << "once OpenAL has the samples, the clip lets its own go";
    EXPECT_EQ(line->frames(), 11025) << "its length is still known without decoding again";
    EXPECT_FALSE(line->decoded());
    AudioDevice::Shutdown();

    auto heard = AudioClip::Load(path);
    ASSERT_TRUE(heard);
    EXPECT_GT(PeakOf(*heard, 0.0, 0.5), 0.3f) << "the line was heard whole";
    // Peak needs the samples, so it decodes the file once more, even though the device is already
    // shut down.
    EXPECT_NEAR(line->Peak(), 0.5f, 0.05f) << "its samples come back when asked for";
    EXPECT_TRUE(line->decoded());
}

TEST_F(DeviceTest, LongAndOddFramesRenderEveryFrameOnce) {
    ASSERT_EQ(AudioDevice::Init(AudioMode::Loopback), AudioMode::Loopback);
    // These steps are not whole frames: 0.0007 s is 30.87 of them. Cutting each one down would
    // give 30 + 14685 + 1470 + 110250 + 0 = 126435, while the total of 126436.2 rounds to 126436,
    // so the fractions have to be carried from step to step.
    for (double dt : {0.0007, 0.333, 1.0 / 30, 2.5, 1e-6}) AudioDevice::Advance(dt);
    const double total = 0.0007 + 0.333 + 1.0 / 30 + 2.5 + 1e-6;
    EXPECT_EQ(AudioDevice::renderedFrames(), std::llround(total * 44100));
    EXPECT_DOUBLE_EQ(AudioDevice::time(), total);
}

TEST_F(DeviceTest, MuteSilencesAndMasterGainScalesTheMix) {
    // Gain and mute are set before Init, so the test also needs them to carry over to a device
    // opened later.
    auto measure = [&](float gain, bool muted) {
        AudioDevice::SetMasterGain(gain);
        AudioDevice::SetMuted(muted);
        EXPECT_EQ(AudioDevice::Init(AudioMode::Loopback), AudioMode::Loopback);
        const std::string path = dir / "gain.wav";
        EXPECT_TRUE(AudioDevice::Capture(path));
        AudioVoice v;
        v.setClip(SineClip(0.5, 440, 0.5f));
        v.Play();
        RunFrames(0.5);
        AudioDevice::Shutdown();
        auto clip = AudioClip::Load(path);
        // The window from 0.1 to 0.4 s lies well inside the 0.5 s tone, away from its start and
        // end.
        return clip ? PeakOf(*clip, 0.1, 0.4) : -1.0f;
    };
    const float full = measure(1.0f, false);
    const float half = measure(0.5f, false);
    const float muted = measure(1.0f, true);
    ASSERT_GT(full, 0.2f);
    // Comparing two measured peaks cancels any fixed level change on the way through the mixer.
    EXPECT_NEAR(half / full, 0.5f, 0.02f);
    EXPECT_LT(muted, 0.001f);
    // The settings of the last measure call are still there after its Shutdown.
    EXPECT_EQ(AudioDevice::masterGain(), 1.0f);
    EXPECT_TRUE(AudioDevice::muted());
}

TEST_F(DeviceTest, SilentModeCapturesSilenceOfTheRunsLength) {
    LogCapture log;
    ASSERT_EQ(AudioDevice::Init(AudioMode::None), AudioMode::None);
    EXPECT_EQ(log.Count("Audio: no sound device, running silently"), 1);
    const std::string path = dir / "none.wav";
    ASSERT_TRUE(AudioDevice::Capture(path));
    AudioVoice v;
    v.setClip(SineClip(0.5));
    v.Play();
    // Without a device the clock still drives the capture, so one second gives 44100 frames, all
    // of them zero although a voice is playing.
    RunFrames(1.0);
    AudioDevice::Shutdown();
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 44100);
    EXPECT_EQ(clip->Peak(), 0.0f);
}

TEST_F(DeviceTest, RealDeviceRefusesToCaptureAndBadPathsFail) {
    ASSERT_EQ(AudioDevice::Init(AudioMode::Device), AudioMode::Device);  // the null driver
    EXPECT_FALSE(AudioDevice::Capture(dir / "device.wav"));
    // Init is called again without a Shutdown in between, and it switches the mode.
    AudioDevice::Init(AudioMode::Loopback);
    // Made after both Init calls, so the single line counted below comes from the failed Capture
    // alone.
    LogCapture log;
    EXPECT_FALSE(AudioDevice::Capture(dir / "no/such/folder/x.wav"));
    EXPECT_FALSE(AudioDevice::capturing());
    EXPECT_EQ(log.lines().size(), 1u);
    RunFrames(0.1);  // still mixes without a file
}

}  // namespace
}  // namespace wx
