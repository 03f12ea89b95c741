// The sound manager's channels, kinds, volumes and messages, played frame by frame.
#include <cmath>
#include <limits>

#include "core/level.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "sound_fixture.h"

using soundtest::SoundTest;

namespace {

// What a play logs when it ends up with no clip. The error test compares whole log lines with it,
// so it has to match the manager's message to the last character.
constexpr const char* kClipNull = "ManagerSound error: clip is NULL.";

}  // namespace

TEST_F(SoundTest, SecondNarrationWaitsAndStartsWhenTheFirstEnds) {
    ManagerSound::Narrations = {Clip("first", 0.5), Clip("second", 0.3)};
    SoundRef a = ManagerSound::PlayNarration(ManagerSound::NarrationKey("first"));
    SoundRef b = ManagerSound::PlayNarration("second");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->clip, ManagerSound::Narrations[0]) << "the language's clip, not the key";
    // A channel's front is the sound whose turn it is. A queued narration joins behind it, so the
    // channel counts two sounds while one is heard.
    EXPECT_EQ(Head(ManagerSound::CH_NARRATIONS), a.get());
    EXPECT_EQ(Count(ManagerSound::CH_NARRATIONS), 2u);
    EXPECT_TRUE(Playing(a));
    EXPECT_FALSE(Playing(b));

    // Just before the first ends, the second still waits.
    Steps(Frames(0.5) - 2);
    // Frames(0.5) is 30 at 60 frames a second, so 28 frames have passed, about 0.467 s of the 0.5
    // s clip. The four frames allowed next cover the end itself with a little slack.
    EXPECT_TRUE(Playing(a));
    EXPECT_FALSE(Playing(b));
    ASSERT_TRUE(StepUntil([&] { return Playing(b); }, 4));
    EXPECT_TRUE(Gone(a));
    EXPECT_EQ(Head(ManagerSound::CH_NARRATIONS), b.get());

    ASSERT_TRUE(StepUntil([&] { return Gone(b); }, Frames(0.3) + 2));
    // Gone is already true when destruction has been requested. The reference turns null when the
    // object is really destroyed, which takes one more frame.
    Step();
    EXPECT_FALSE(b) << "a stopped sound's object is destroyed";
    EXPECT_TRUE(ManagerSound::NarrationsL.empty());
    EXPECT_EQ(Count(ManagerSound::CH_NARRATIONS), 0u);
}

TEST_F(SoundTest, EffectsOverlapNewestFirstAndEachPlaysOnce) {
    auto clip = Clip("pop", 0.25);
    SoundRef older, newer;
    // Both plays must fall in one Update so that the two sounds start, and therefore end, in the
    // same frame. That shared ending is the case the loop further down steps through.
    InFrame([&] {
        older = ManagerSound::PlayEffect(clip);
        newer = ManagerSound::PlayEffect(clip);
    });
    EXPECT_TRUE(Playing(older));
    EXPECT_TRUE(Playing(newer));
    // The channel and the kind list are ordered differently: a new effect goes to the front of its
    // channel but to the back of EffectsL. Code that needs the oldest effect can't take it from
    // the channel's front.
    EXPECT_EQ(Head(ManagerSound::CH_EFFECTS), newer.get());
    ASSERT_EQ(ManagerSound::EffectsL.size(), 2u);
    EXPECT_EQ(ManagerSound::EffectsL[0].get(), older.get()) << "kind lists keep creation order";

    // Both end in the same frame; the older one stopping must not replay the newer, which has
    // already fallen silent.
    for (int i = 0; i < Frames(0.25) + 3; ++i) {
        Step();
        EXPECT_TRUE(!newer || !newer->source->isPlaying() || newer->source->time() < 0.25)
            << "replayed from the start in frame " << i;
    }
    EXPECT_FALSE(older);
    EXPECT_FALSE(newer);
    EXPECT_TRUE(ManagerSound::EffectsL.empty());
    EXPECT_EQ(wx::AudioDevice::activeVoices(), 0u);
}

TEST_F(SoundTest, NewBackgroundReplacesTheOldAtOnceAndLoops) {
    SoundRef first = ManagerSound::PlayBackground(Clip("menu", 0.4));
    Step();
    SoundRef second = ManagerSound::PlayBackground(Clip("game", 0.4));
    EXPECT_TRUE(Gone(first));
    EXPECT_FALSE(Playing(first)) << "silenced in the same frame, not at its destruction";
    EXPECT_TRUE(Playing(second));
    // The replaced sound leaves the list during the play call itself, although its object lives on
    // until the frame ends. No step may come between the play and these checks, or they would no
    // longer show that.
    ASSERT_EQ(ManagerSound::BackgroundsL.size(), 1u);
    EXPECT_EQ(ManagerSound::BackgroundsL[0].get(), second.get());
    EXPECT_EQ(Count(ManagerSound::CH_BACKGROUND), 1u);

    // 90 frames are 1.5 s, nearly four lengths of the 0.4 s clip, so a sound that didn't loop
    // would have ended long before.
    Steps(Frames(1.5));
    EXPECT_TRUE(Playing(second)) << "music plays on past its clip's length";
}

TEST_F(SoundTest, SoundsGoOnAcrossASceneLoad) {
    wx::SceneManager::Register("Other", [](wx::Scene) { wx::GameObject::Create("Thing"); });
    SoundRef music = ManagerSound::PlayBackground(Clip("menu", 0.4));
    ManagerSound::Narrations = {Clip("hello", 1.0)};
    SoundRef line = ManagerSound::PlayNarration("hello");
    wx::SceneManager::LoadSceneAsync("Other");
    Steps(3);
    // Without this the checks below could pass simply because the load had not happened yet. Three
    // frames are also only 0.05 s, far less than the 1 s line, so the line can't have ended by
    // itself.
    ASSERT_EQ(wx::SceneManager::GetActiveScene().name(), "Other");
    EXPECT_TRUE(Playing(music));
    EXPECT_TRUE(Playing(line));
    EXPECT_TRUE(ManagerSound::Source) << "the template outlives the load too";
}

TEST_F(SoundTest, MuteTwiceRestoresTheBackgroundCeiling) {
    struct Case {
        float ceiling;
        float restored;
    };
    // A ceiling above 1 is read as a percentage and then limited to 1: 50 gives 0.5, while 250
    // gives 2.5 and so 1. Values up to 1 are taken as they are.
    for (Case c : {Case{1, 1}, Case{0.4f, 0.4f}, Case{50, 0.5f}, Case{250, 1}}) {
        SCOPED_TRACE(c.ceiling);
        ManagerSound::Init(model, c.ceiling, 1, 1, 1);
        ManagerSound::MUTED = false;
        SoundRef music = ManagerSound::PlayBackground(Clip("music", 1));
        // A volume that differs from each case's ceiling, so that the unmuting below shows which
        // of the two comes back: it is the ceiling, and this 0.3 is lost.
        ManagerSound::SetBackgroundVolume(0.3f);

        // Mute is a toggle that returns the new state: true for muted here, false on the second
        // call.
        EXPECT_TRUE(ManagerSound::Mute());
        EXPECT_EQ(ManagerSound::VOLUME_BACKGROUND, 0);
        EXPECT_EQ(music->source->volume, 0);
        // Music started while muted is silent; effects are not muted.
        SoundRef next = ManagerSound::PlayBackground(Clip("music2", 1));
        EXPECT_EQ(next->source->volume, 0);
        EXPECT_EQ(ManagerSound::PlayEffect(Clip("e", 0.1))->source->volume, 1);

        EXPECT_FALSE(ManagerSound::Mute());
        EXPECT_FLOAT_EQ(ManagerSound::VOLUME_BACKGROUND, c.restored);
        // The second music took the background channel from the first, so it is the live sound
        // that unmuting has to reach.
        EXPECT_FLOAT_EQ(next->source->volume, c.restored);
        ManagerSound::StopAll();
    }
}

TEST_F(SoundTest, TheParentsLevelsSurviveTheSpeakerButtonAndTheVoiceLowersOnlyTheMusic) {
    SoundRef music = ManagerSound::PlayBackground(Clip("music", 30));
    SoundRef effect = ManagerSound::PlayEffect(Clip("e", 10));
    // 60 is a percentage and 0.5 a fraction; both forms are accepted. Unlike a volume given to
    // SetBackgroundVolume, a level set here is what unmuting returns to.
    ManagerSound::SetLevel(ManagerSound::TYPE_BACKGROUND, 60);
    ManagerSound::SetLevel(ManagerSound::TYPE_EFFECT, 0.5f);
    EXPECT_FLOAT_EQ(music->source->volume, 0.6f) << "heard at once";
    EXPECT_FLOAT_EQ(effect->source->volume, 0.5f);
    ManagerSound::Mute();
    EXPECT_EQ(music->source->volume, 0);
    ManagerSound::Mute();
    EXPECT_FLOAT_EQ(music->source->volume, 0.6f) << "unmuted to the parent's level, not to full";

    // A line lowers the music by 12 dB in about 0.3 s, leaves the effect, and lets the music
    // back up as it ends; a queued line keeps it down between the two.
    ManagerSound::Narrations = {Clip("a", 1), Clip("b", 1)};
    ManagerSound::PlayNarration("a");
    ManagerSound::PlayNarration("b");
    Steps(Frames(0.15));
    // 12 dB in 0.3 s is 40 dB a second, so 9 frames (0.15 s) give -6 dB. After 12 more frames,
    // 0.35 s in all, the lowering has reached -12 dB and stays there.
    EXPECT_NEAR(ManagerSound::DuckDb(), -6, 0.5);
    Steps(Frames(0.2));
    EXPECT_FLOAT_EQ(ManagerSound::DuckDb(), -12);
    // -12 dB is a factor of 10^(-12/20), about 0.2512. It multiplies the parent's level: 0.6 *
    // 0.2512 is about 0.151.
    EXPECT_NEAR(music->source->volume, 0.6f * 0.2512f, 1e-3);
    EXPECT_FLOAT_EQ(effect->source->volume, 0.5f);
    ManagerSound::SetLevel(ManagerSound::TYPE_BACKGROUND, 1);
    EXPECT_NEAR(music->source->volume, 0.2512f, 1e-3) << "a new level keeps the lowering";
    Steps(Frames(1.5));
    // About 1.85 s have passed since the first line began. That line ended at 1 s and the second
    // speaks until about 2 s. The next 0.8 s reach 2.65 s, which leaves time for the 0.3 s rise.
    EXPECT_FLOAT_EQ(ManagerSound::DuckDb(), -12) << "still down while the second line speaks";
    Steps(Frames(0.8));
    EXPECT_FLOAT_EQ(ManagerSound::DuckDb(), 0);
    EXPECT_FLOAT_EQ(music->source->volume, 1);
    // Music that starts under a line starts lowered.
    ManagerSound::PlayNarration("a");
    Steps(Frames(0.4));
    SoundRef next = ManagerSound::PlayBackground(Clip("music2", 30));
    EXPECT_NEAR(next->source->volume, 0.2512f, 1e-3);
}

TEST_F(SoundTest, VolumesAreClampedAndReachLiveSoundsOfTheirKind) {
    struct Case {
        float in, out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SoundRef effect = ManagerSound::PlayEffect(Clip("e", 5));
    SoundRef music = ManagerSound::PlayBackground(Clip("m", 5));
    // The cases sit around the switch from fraction to percentage: 1 is full volume, not one
    // percent, while 99 is 0.99. 150 and -1 are cut to the range 0 to 1. NaN has to become 0,
    // which a clamp made of plain comparisons doesn't promise, as each comparison with NaN is
    // false.
    for (Case c : {Case{50, 0.5f}, Case{150, 1}, Case{-1, 0}, Case{0.25f, 0.25f}, Case{1, 1},
                   Case{99, 0.99f}, Case{100, 1}, Case{nan, 0}}) {
        SCOPED_TRACE(c.in);
        ManagerSound::SetEffectVolume(c.in);
        EXPECT_FLOAT_EQ(ManagerSound::VOLUME_EFFECTS, c.out);
        EXPECT_FLOAT_EQ(effect->source->volume, c.out);
        EXPECT_EQ(music->source->volume, 1) << "other kinds keep theirs";
    }

    // The ceiling scales before the clamp; the global volume multiplies every kind.
    ManagerSound::Init(model, 1, 0.5f, 1, 1);
    SoundRef e2 = ManagerSound::PlayEffect(Clip("e2", 5));
    SoundRef m2 = ManagerSound::PlayBackground(Clip("m2", 5));
    // Full volume times the effect ceiling of 0.5. Halving the global volume then gives 0.5 * 0.5
    // = 0.25 here, and 1 * 0.5 = 0.5 for the music, whose ceiling is 1.
    EXPECT_FLOAT_EQ(e2->source->volume, 0.5f);
    ManagerSound::SetGlobalVolume(50);
    EXPECT_FLOAT_EQ(ManagerSound::VOLUME_GLOBAL, 0.5f);
    EXPECT_FLOAT_EQ(e2->source->volume, 0.25f);
    EXPECT_FLOAT_EQ(m2->source->volume, 0.5f);
    ManagerSound::Narrations = {Clip("x", 1)};
    EXPECT_FLOAT_EQ(ManagerSound::PlayNarration("x")->source->volume, 0.5f)
        << "a new sound starts at global times its kind";
}

TEST_F(SoundTest, StopTypeDropsQueuedNarrationsAndLeavesOtherKinds) {
    ManagerSound::Narrations = {Clip("a", 1), Clip("b", 1), Clip("c", 1)};
    SoundRef a = ManagerSound::PlayNarration("a");
    SoundRef b = ManagerSound::PlayNarration("b");
    SoundRef c = ManagerSound::PlayNarration("c");
    SoundRef effect = ManagerSound::PlayEffect(Clip("e", 5));
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
    EXPECT_TRUE(ManagerSound::NarrationsL.empty());
    EXPECT_EQ(Count(ManagerSound::CH_NARRATIONS), 0u);
    EXPECT_TRUE(Gone(a) && Gone(b) && Gone(c));
    EXPECT_FALSE(Playing(b) || Playing(c)) << "stopping the head must not start the next";
    // 1.2 s is longer than any of the three clips, so a queued line that still started late would
    // have had its chance. The effect lasts 5 s and must still be heard.
    Steps(Frames(1.2));
    EXPECT_FALSE(a || b || c);
    EXPECT_TRUE(Playing(effect));

    ManagerSound::StopAll();
    EXPECT_TRUE(ManagerSound::EffectsL.empty());
}

TEST_F(SoundTest, PausedHeadIsNotRestartedButStillStopsInRealTime) {
    ManagerSound::Narrations = {Clip("a", 0.5), Clip("b", 0.5)};
    SoundRef a = ManagerSound::PlayNarration("a");
    SoundRef b = ManagerSound::PlayNarration("b");
    Steps(5);
    a->Pause(true);
    EXPECT_FALSE(Playing(a));
    EXPECT_TRUE(a->source->isPaused());
    // HitNext starts the head of a channel if it is due. A paused head is neither resumed nor
    // passed over, so the second line stays silent as well.
    ManagerSound::HitNext(ManagerSound::CH_NARRATIONS);
    EXPECT_FALSE(Playing(a));
    EXPECT_FALSE(Playing(b));

    // The game is paused too: the auto-stop counts real seconds.
    wx::Time::setTimeScale(0);
    // Five of the clip's 30 frames were played before the pause. The stop still comes within the
    // next 30, so neither the pause nor the stopped game clock extends it.
    ASSERT_TRUE(StepUntil([&] { return Gone(a); }, Frames(0.5)));
    EXPECT_TRUE(Playing(b));
}

TEST_F(SoundTest, PausedSoundWaitingInTheQueueIsSkippedByHitNext) {
    ManagerSound::Narrations = {Clip("a", 0.2), Clip("b", 0.2)};
    SoundRef a = ManagerSound::PlayNarration("a");
    SoundRef b = ManagerSound::PlayNarration("b");
    b->Pause(true);
    ASSERT_TRUE(StepUntil([&] { return Gone(a); }, Frames(0.2) + 2));
    EXPECT_EQ(Head(ManagerSound::CH_NARRATIONS), b.get());
    // The paused line moves up to the head but isn't started, so the channel stays silent until
    // something calls HitNext again, as the test does below.
    EXPECT_FALSE(Playing(b));
    b->Pause(false);  // it never started, so there is nothing to resume
    ManagerSound::HitNext(ManagerSound::CH_NARRATIONS);
    EXPECT_TRUE(Playing(b));
}

TEST_F(SoundTest, ErrorsAreLoggedWithTheirExactTexts) {
    ManagerSound::Narrations = {Clip("hello", 0.2)};
    wx::LogCapture log;

    EXPECT_EQ(ManagerSound::PlayNarration(ManagerSound::NarrationKey("goodbye")), nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{kClipNull})
        << "a line missing in this language gives only the play error";

    log.Clear();
    // A null clip gives two messages, first the narration's own and then the play error. A key
    // with no clip in this language, as above, gives the second alone.
    EXPECT_EQ(ManagerSound::PlayNarration(wx::AudioClipPtr{}), nullptr);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"ManagerSound error: AudioClip is null", kClipNull}));

    log.Clear();
    auto clip = Clip("e", 0.1);
    // 12 and -1 lie beyond either end of the channel range. Each is refused with null and the same
    // message, and no sound is left in the kind list.
    EXPECT_EQ(ManagerSound::PlaySound(clip, false, 12, ManagerSound::FLAG_PRIORITY_HIGH, 2),
              nullptr);
    EXPECT_EQ(ManagerSound::PlaySound(clip, false, -1, ManagerSound::FLAG_PRIORITY_HIGH, 2),
              nullptr);
    EXPECT_EQ(log.Count("ManagerSound error: channel is (<0) or (>MAX_CHANNELS)."), 2);
    EXPECT_EQ(ManagerSound::PlayEffect(nullptr), nullptr);
    EXPECT_EQ(log.Count(kClipNull), 1);
    EXPECT_EQ(log.lines().back().level, wx::LogLevel::Info) << "an ordinary log line";
    EXPECT_TRUE(ManagerSound::EffectsL.empty());
}

TEST_F(SoundTest, PriorityFlagsAreTestedClearThenLowThenHigh) {
    const int ch = 5;
    auto clip = Clip("s", 2);
    auto play = [&](int flags) {
        // The last argument, 2, files the sound under effects, which is why EffectsL is counted
        // below even for a sound on no channel.
        return SoundRef(ManagerSound::PlaySound(clip, false, ch, flags, 2));
    };

    SoundRef first = play(ManagerSound::FLAG_PRIORITY_HIGH);
    SoundRef low = play(ManagerSound::FLAG_PRIORITY_LOW | ManagerSound::FLAG_PRIORITY_HIGH);
    EXPECT_EQ(Head(ch), first.get()) << "low wins over high: queued behind";
    EXPECT_FALSE(Playing(low));

    SoundRef loose = play(0);
    EXPECT_EQ(Count(ch), 2u) << "no flag: on no channel";
    EXPECT_FALSE(Playing(loose));
    EXPECT_EQ(ManagerSound::EffectsL.size(), 3u);

    // Were low tested first, this sound would queue as the third on the channel. Clear wins, so
    // both queued sounds stop, while the loose one is spared because it is on no channel.
    SoundRef cleared = play(ManagerSound::FLAG_CLEAR_CHANNEL | ManagerSound::FLAG_PRIORITY_LOW);
    EXPECT_TRUE(Gone(first) && Gone(low));
    EXPECT_FALSE(Gone(loose));
    EXPECT_EQ(Count(ch), 1u);
    EXPECT_TRUE(Playing(cleared));
}

TEST_F(SoundTest, FirstFreeChannelFollowsThePlays) {
    EXPECT_EQ(ManagerSound::CH_FIRST_FREE(), 1);
    ManagerSound::PlayBackground(Clip("m", 1));
    EXPECT_EQ(ManagerSound::CH_FIRST_FREE(), 1) << "channel 0 never counts";
    ManagerSound::PlayEffect(Clip("e", 1));
    // The effect used channel 1, which was the first free one, so the counter moves on to 2. The
    // narration does the same with channel 2, but a play on channel 7 leaves the counter at 3.
    EXPECT_EQ(ManagerSound::CH_FIRST_FREE(), 2);
    ManagerSound::Narrations = {Clip("n", 1)};
    ManagerSound::PlayNarration("n");
    EXPECT_EQ(ManagerSound::CH_FIRST_FREE(), 3);
    // It only moves when the play used it.
    ManagerSound::PlaySound(Clip("x", 1), false, 7, ManagerSound::FLAG_PRIORITY_HIGH, 2);
    EXPECT_EQ(ManagerSound::CH_FIRST_FREE(), 3);
}

// The fade follows the game's clock: slowed, it takes longer; paused, it waits.
TEST_F(SoundTest, FadeLowersTheVolumeInGameTimeThenStops) {
    // The fade lasts 0.5 s of game time. At half speed, 15 frames are 0.125 s of it, leaving
    // volume 0.75; the other 0.375 s take 45 frames, and one is added as slack. At full speed 15
    // remain, again plus one. Zero frames marks the paused case, which never falls silent by
    // itself.
    struct Case {
        float timeScale;
        float volumeAfterAQuarterSecond;
        int framesToSilence;  // from then on, at most
    } cases[] = {{1, 0.5f, 16}, {0.5f, 0.75f, 46}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        wx::Time::setTimeScale(c.timeScale);
        SoundRef music = ManagerSound::PlayBackground(Clip("m", 30));
        music->Stop(0.5f);
        EXPECT_FALSE(Gone(music));
        Steps(15);  // a quarter of a second
        EXPECT_NEAR(music->source->volume, c.volumeAfterAQuarterSecond, 0.02f);
        EXPECT_TRUE(Playing(music));
        if (c.framesToSilence == 0) {
            Steps(60);
            EXPECT_FALSE(Gone(music)) << "a paused game holds the fade";
            // With the clock at zero the fade can't finish, so the sound is stopped outright;
            // otherwise the list would not be empty below.
            ManagerSound::StopSound(music.get());
        } else {
            EXPECT_TRUE(StepUntil([&] { return Gone(music); }, c.framesToSilence));
        }
        Step();
        EXPECT_TRUE(ManagerSound::BackgroundsL.empty());
    }
}

TEST_F(SoundTest, SoundDestroyedFromOutsideLeavesTheListsAndLetsTheQueueGoOn) {
    ManagerSound::Narrations = {Clip("a", 2), Clip("b", 2)};
    SoundRef a = ManagerSound::PlayNarration("a");
    SoundRef b = ManagerSound::PlayNarration("b");
    // Destroys the object without going through the manager, so the sound itself has to leave its
    // list and channel when it goes, and the next line has to be started then.
    wx::Destroy(a->gameObject());
    Step();
    EXPECT_FALSE(a);
    ASSERT_EQ(ManagerSound::NarrationsL.size(), 1u);
    EXPECT_EQ(Head(ManagerSound::CH_NARRATIONS), b.get());
    EXPECT_TRUE(Playing(b));
    wx::LogCapture log;
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    EXPECT_TRUE(ManagerSound::NarrationsL.empty());
    // A stale entry for the destroyed sound would show up here as an error while the kind is being
    // stopped.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundTest, NothingPlaysWithoutTheTemplate) {
    ManagerSound::Source = nullptr;
    wx::LogCapture log;
    EXPECT_EQ(ManagerSound::PlayEffect(Clip("e", 1)), nullptr);
    // Exactly one line: the play gives up at the missing template and doesn't go on to log further
    // errors.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("ManagerSound error: ", 0), 0u);
}

// A game's back key silences it before the curtain takes it back to its character's menu.
TEST_F(SoundTest, TheBackKeyInAGameStopsEveryKindOfSound) {
    struct Game : Level {};
    wx::GameObject* go = wx::GameObject::Create("Game");
    go->AddComponent<Game>();
    Step();  // the game starts
    SoundRef music = ManagerSound::PlayBackground(Clip("music", 5));
    SoundRef effect = ManagerSound::PlayEffect(Clip("pop", 5));
    SoundRef line = ManagerSound::PlayNarration("hello");
    Step();
    ASSERT_TRUE(Playing(music));
    ASSERT_TRUE(Playing(effect));
    ASSERT_TRUE(Playing(line));
    // The key is only recorded here; the game acts on it in the next frame, hence the step before
    // the checks.
    wx::Input::OnKey(wx::Key::Escape, true);
    Step();
    EXPECT_TRUE(Gone(music));
    EXPECT_TRUE(Gone(effect));
    EXPECT_TRUE(Gone(line));
}
