/*
 * Writes small sound files into a temporary folder, reads them back through AudioClip and compares
 * shape, samples and logged errors. Load reads at once and gives null on failure. LoadSoon gives a
 * clip straight away, and LoadFolder leaves Ogg files undecoded until first use, so with these a
 * bad file can show up later as a silent clip with an error in the log.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "platform/audio/wav_writer.h"
#include "platform/log.h"
#include "tests/audio/audio_test_util.h"

namespace wx {
namespace {

using test::TempDir;

// Writes a file of any format libsndfile knows, with a quiet ramp as its samples.
void WriteSound(const std::string& path, int format, int channels, int rate, int frames) {
    // For writing, libsndfile takes the channels, rate and format from this struct, so they are
    // set before the open.
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function that returns void.
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    // The sine runs over the interleaved samples and first reaches its peak of 0.25 near i = 157,
    // so a file needs at least that many samples for a peak check.
    for (size_t i = 0; i < data.size(); ++i) data[i] = 0.25f * std::sin(0.01f * float(i));
    // The count here is in frames, not samples: the buffer holds frames times channels values.
    sf_writef_float(f, data.data(), frames);
    sf_close(f);
}

class ClipTest : public ::testing::Test {
protected:
    // Errors are expected in these tests, so they are kept off the terminal; the capture below
    // still receives them. The switch is shared by the whole program, hence the reset in TearDown.
    void SetUp() override { Debug::SetStderr(false); }
    void TearDown() override { Debug::SetStderr(true); }
    TempDir dir;
    LogCapture log;

    // The level and the text must match on the same line, so a warning that names the file does
    // not count.
    bool LoggedError(const std::string& part) const {
        for (auto& l : log.lines()) {
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ClipTest, LoadsPcmAndFloatWavAndOggWithTheirShape) {
    struct Case {
        std::string file;
        int format, channels, rate, frames;
        // The format the samples have in memory: of these files only the float WAV keeps floats,
        // while Ogg and FLAC become 16-bit like PCM.
        SampleFormat stored;
    };
    const Case cases[] = {
        {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 11025, SampleFormat::Int16},
        {"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4410, SampleFormat::Int16},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000, 24000, SampleFormat::Float32},
        {"voice.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 22050, SampleFormat::Int16},
        {"loop.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, 4410, SampleFormat::Int16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteSound(dir / c.file, c.format, c.channels, c.rate, c.frames);
        auto clip = AudioClip::Load(dir / c.file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.file.substr(0, c.file.find('.')));
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_DOUBLE_EQ(clip->length(), double(c.frames) / c.rate);
        EXPECT_EQ(clip->format(), c.stored);
        // Vorbis is lossy, so the peak is only near the 0.25 that was written.
        EXPECT_NEAR(clip->Peak(), 0.25f, 0.03f);
    }
}

TEST_F(ClipTest, ClipsReadSoonHoldWhatClipsReadAtOnceHold) {
    struct Case {
        std::string file;
        int format, channels, rate, frames;
    };
    // The order matters: the clips are matched back to their rows by index below.
    const Case cases[] = {
        {"music.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 88200},
        {"line.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 22050},
        {"beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 4410},
    };
    for (const Case& c : cases) WriteSound(dir / c.file, c.format, c.channels, c.rate, c.frames);
    // Several at once, and each asked for straight away: the use waits for the thread, or reads
    // the clip itself.
    std::vector<AudioClipPtr> soon;
    for (int round = 0; round < 4; ++round)
        for (const Case& c : cases) soon.push_back(AudioClip::LoadSoon(dir / c.file));
    for (size_t i = 0; i < soon.size(); ++i) {
        // The twelve clips were queued in rounds of three, so soon[7] has 7 % 3 = 1 and is a
        // line.ogg.
        const Case& c = cases[i % 3];
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(soon[i]);
        EXPECT_EQ(soon[i]->name(), c.file.substr(0, c.file.find('.')));
        auto once = AudioClip::Load(dir / c.file);
        ASSERT_TRUE(once);
        EXPECT_EQ(soon[i]->frames(), c.frames);
        EXPECT_EQ(soon[i]->channels(), c.channels);
        EXPECT_EQ(soon[i]->sampleRate(), c.rate);
        EXPECT_EQ(soon[i]->format(), once->format());
        EXPECT_EQ(soon[i]->samplesInt16(), once->samplesInt16());
        EXPECT_EQ(soon[i]->samplesFloat(), once->samplesFloat());
    }
    // One that cannot be read is silent when first used, and says why.
    auto missing = AudioClip::LoadSoon(dir / "gone.flac");
    // Unlike Load, LoadSoon gives a clip even for a missing file; asking for its frames brings the
    // failure out, so the log is checked after that.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->frames(), 0);
    EXPECT_TRUE(LoggedError("gone.flac"));
}

TEST_F(ClipTest, MissingOrBrokenFilesGiveNullAndAClearError) {
    EXPECT_EQ(AudioClip::Load(dir / "nothing_here.wav"), nullptr);
    EXPECT_TRUE(LoggedError("nothing_here.wav"));

    std::ofstream(dir / "text.wav") << "this is not a sound";
    EXPECT_EQ(AudioClip::Load(dir / "text.wav"), nullptr);
    EXPECT_TRUE(LoggedError("text.wav"));

    // A header that promises data it does not have.
    WavWriter w;
    ASSERT_TRUE(w.Open(dir / "empty.wav", 44100, 1));
    // Closed with no samples written: a sound of zero frames is refused, not loaded as an empty
    // clip.
    w.Close();
    EXPECT_EQ(AudioClip::Load(dir / "empty.wav"), nullptr);
    EXPECT_TRUE(LoggedError("empty.wav"));

    // A well-formed file this time, refused for its six channels alone.
    WriteSound(dir / "six.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 44100, 100);
    EXPECT_EQ(AudioClip::Load(dir / "six.wav"), nullptr);
    EXPECT_TRUE(LoggedError("mono or stereo"));
}

TEST_F(ClipTest, FolderLoadsSoundFilesSortedByStemAndSkipsTheRest) {
    const int pcm = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    WriteSound(dir / "zebra.wav", pcm, 1, 22050, 100);
    WriteSound(dir / "apple.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 2000);
    WriteSound(dir / "Mango.WAV", pcm, 1, 22050, 100);
    WriteSound(dir / "banana.wav", pcm, 2, 22050, 100);
    WriteSound(dir / "notes.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, 100);
    std::ofstream(dir / "readme.txt") << "not a sound";
    std::ofstream(dir / "broken.wav") << "garbage";
    // A folder whose name ends like a sound file must be passed over too.
    std::filesystem::create_directory(dir / "sub.wav");

    auto clips = AudioClip::LoadFolder(dir.str());
    std::vector<std::string> names;
    for (auto& c : clips) names.push_back(c->name());
    // Sorted by character code, so the capital M comes before the small a. The .WAV ending counts
    // whatever its case, and the broken file does not stop the others from loading.
    EXPECT_EQ(names, (std::vector<std::string>{"Mango", "apple", "banana", "zebra"}));
    EXPECT_TRUE(LoggedError("broken.wav"));

    // Cleared so that the error found below can only come from the missing folder.
    log.Clear();
    EXPECT_TRUE(AudioClip::LoadFolder(dir / "Narrations/xx").empty());
    EXPECT_TRUE(LoggedError("Narrations/xx"));
}

TEST_F(ClipTest, FolderOggClipsAreDecodedOnFirstUse) {
    WriteSound(dir / "hello.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 22050);
    std::ofstream(dir / "fake.ogg") << "not Ogg at all";
    std::ofstream(dir / "cut.ogg") << "OggS but nothing after it";

    auto clips = AudioClip::LoadFolder(dir.str());
    EXPECT_TRUE(LoggedError("fake.ogg")) << "a file that is not Ogg is refused at once";
    // Must hold before the two clips are taken by index; cut sorts ahead of hello.
    ASSERT_EQ(clips.size(), 2u);
    const AudioClipPtr& cut = clips[0];
    const AudioClipPtr& hello = clips[1];
    EXPECT_EQ(hello->name(), "hello");
    // Checked before frames() is called, since that call decodes the clip.
    EXPECT_FALSE(hello->decoded()) << "listing a folder decodes nothing";

    EXPECT_EQ(hello->frames(), 22050);
    EXPECT_TRUE(hello->decoded());
    EXPECT_EQ(hello->sampleRate(), 22050);
    EXPECT_EQ(hello->samplesInt16().size(), 22050u);
    EXPECT_NEAR(hello->Peak(), 0.25f, 0.03f);

    // A file that only looks like Ogg is found out when first played: silent, and said so.
    EXPECT_FALSE(LoggedError("cut.ogg"));
    EXPECT_EQ(cut->frames(), 0);
    EXPECT_EQ(cut->length(), 0.0);
    EXPECT_TRUE(LoggedError("cut.ogg"));
}

TEST_F(ClipTest, ClipsFromSamplesAreSanitised) {
    auto clip =
        AudioClip::FromSamples("s", std::vector<float>{0.5f, -0.5f, 2.0f, NAN, 0.1f}, 2, 44100);
    ASSERT_TRUE(clip);
    // Five samples in two channels make 5 / 2 = 2 frames and the 0.1 is dropped. The second frame
    // holds 2.0, cut to 1, and NAN, turned to 0.
    EXPECT_EQ(clip->frames(), 2);  // the odd sample is not half a frame
    EXPECT_EQ(clip->Sample(1, 0), 1.0f);
    EXPECT_EQ(clip->Sample(1, 1), 0.0f);
    EXPECT_EQ(clip->Sample(7, 0), 0.0f);  // out of range reads as silence

    auto pcm = AudioClip::FromSamples("p", std::vector<int16_t>{-32768, 16384}, 1, 8000);
    ASSERT_TRUE(pcm);
    // 16-bit samples read as value / 32768, so -32768 gives -1 and 16384 gives 0.5.
    EXPECT_EQ(pcm->Sample(0, 0), -1.0f);
    EXPECT_EQ(pcm->Sample(1, 0), 0.5f);
    EXPECT_DOUBLE_EQ(pcm->length(), 2.0 / 8000);

    // Three channels or a rate of 0 give null, as a clip must be mono or stereo and its length is
    // frames divided by rate.
    EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<float>{0}, 3, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<float>{0}, 1, 0), nullptr);
    EXPECT_NE(clip->id(), pcm->id());
}

}  // namespace
}  // namespace wx
