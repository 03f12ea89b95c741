// The narrations per language, the program's rendered sounds and the components that let scene
// data play sounds.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/animation_sound_event.h"
#include "core/program_sounds.h"
#include "core/spine_event_sound.h"
#include "platform/anim/animation_event.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/log.h"
#include "platform/random.h"
#include "sound_fixture.h"

using soundtest::SoundTest;

namespace {

// A set ignores order and repeats, so two languages are compared by which lines they have and not
// by how their folders are listed.
std::set<std::string> Names(const std::vector<wx::AudioClipPtr>& clips) {
    std::set<std::string> out;
    for (auto& c : clips) out.insert(c->name());
    return out;
}

}  // namespace

TEST_F(SoundTest, NarrationsOfEveryLanguageHaveTheSameLines) {
    std::set<std::string> spanish;
    for (const char* code : {"es", "en", "de", "fr", "pt", "la", "ru", "it", "ko"}) {
        SCOPED_TRACE(code);
        // The fixture's UserLanguage callback reads this member when it is called, so changing it
        // is enough for the next load to use the new language.
        language = code;
        ManagerSound::UnloadNarrations();
        ManagerSound::LoadNarrations();
        auto names = Names(ManagerSound::Narrations);
        // A shared line and a game's own line (Memory is in every build): both folders merged.
        EXPECT_TRUE(names.count("demo_greeting"));
        EXPECT_TRUE(names.count("instruction_memory"));
        // Spanish comes first in the list and becomes the reference that the other eight are
        // compared with. A line added to one language alone fails for its code.
        if (spanish.empty()) spanish = names;
        EXPECT_EQ(names, spanish);
        for (auto& c : ManagerSound::Narrations) EXPECT_GT(c->length(), 0.3) << c->name();
    }
}

TEST_F(SoundTest, ChangingLanguageLeavesThePlayingLineAlone) {
    language = "es";
    ManagerSound::LoadNarrations();
    SoundRef spoken = ManagerSound::PlayNarration("demo_greeting");
    ASSERT_TRUE(spoken);
    auto spanishClip = spoken->clip;
    language = "ru";
    ManagerSound::UnloadNarrations();
    // Unloading empties the lookup at once, while the sound that is speaking keeps the clip it was
    // started with.
    EXPECT_EQ(ManagerSound::FindNarration("demo_greeting"), nullptr);
    ManagerSound::LoadNarrations();
    Step();
    EXPECT_TRUE(Playing(spoken));
    EXPECT_EQ(spoken->clip, spanishClip);
    auto russian = ManagerSound::FindNarration("demo_greeting");
    ASSERT_TRUE(russian);
    // Both clips carry the same name, so comparing the pointers is what shows that the new
    // language was loaded.
    EXPECT_NE(russian, spanishClip);
    EXPECT_GT(spanishClip->frames(), 0) << "a released list does not empty a clip in use";
}

TEST_F(SoundTest, LanguageCodeThatIsNotACodeLoadsNothing) {
    // The code is used to find a folder, so it is checked for its form first: path parts, capitals
    // and spaces are refused with one logged error and nothing is loaded.
    for (const char* bad : {"../es", "es/..", "", "ES", "e s", "/tmp"}) {
        SCOPED_TRACE(bad);
        language = bad;
        wx::LogCapture log;
        ManagerSound::LoadNarrations();
        EXPECT_TRUE(ManagerSound::Narrations.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.rfind("ManagerSound error: ", 0), 0u);
    }
    language = "xx";  // well formed, but no such folder
    ManagerSound::LoadNarrations();
    EXPECT_TRUE(ManagerSound::Narrations.empty());
}

TEST_F(SoundTest, ProgramSoundsAreRealCleanClips) {
    // The clips are kept in static state, so clearing first makes this test load them itself
    // instead of seeing those of an earlier one.
    ProgramSounds::Clear();
    const auto& shared = ProgramSounds::LoadShared();
    struct Case {
        wx::AudioClipPtr clip;
        const char* name;
        double maxSeconds;
    };
    for (const Case& c : {Case{shared.scorePointsSound, ProgramSounds::kScorePoints, 2},
                          Case{shared.goodAnswer, ProgramSounds::kGoodAnswer, 2},
                          Case{shared.wrongAnswer, ProgramSounds::kWrongAnswer, 2},
                          Case{shared.clickButtonMenu, ProgramSounds::kClickButtonMenu, 0.5},
                          Case{ProgramSounds::StarsSparkle(), ProgramSounds::kStarsSparkle, 3},
                          Case{ProgramSounds::MenuMusic(), ProgramSounds::kMusicMenu, 30},
                          Case{ProgramSounds::GameMusic(), ProgramSounds::kMusicGame, 30}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->name(), c.name);
        EXPECT_GT(c.clip->length(), 0.02);
        // Each case has its own upper limit, from half a second for a menu click to 30 seconds for
        // music.
        EXPECT_LT(c.clip->length(), c.maxSeconds);
        EXPECT_GT(c.clip->Peak(), 0.1f) << "audible";
        EXPECT_LT(c.clip->Peak(), 0.9f) << "headroom to layer sounds";
    }
    // The same pointer must come back, which a second rendering with equal samples would not give.
    EXPECT_EQ(ProgramSounds::LoadShared().goodAnswer, shared.goodAnswer) << "loaded once";

    // A loop has no seam: the step from its last sample to its first is like any other step.
    for (auto music : {ProgramSounds::MenuMusic(), ProgramSounds::GameMusic()}) {
        SCOPED_TRACE(music->name());
        float largestStep = 0;
        // Finds the largest jump between neighbouring samples of the first channel, as the measure
        // for the jump a listener meets when the loop wraps round.
        for (int64_t f = 1; f < music->frames(); ++f)
            largestStep =
                std::max(largestStep, std::fabs(music->Sample(f, 0) - music->Sample(f - 1, 0)));
        float seam = std::fabs(music->Sample(0, 0) - music->Sample(music->frames() - 1, 0));
        EXPECT_LE(seam, largestStep);
        // The fixed limit is needed as well: in a clip with one large jump of its own, an equally
        // large seam would pass the comparison above.
        EXPECT_LT(seam, 0.05f);
    }
}

TEST_F(SoundTest, SetupDrawsVolumeThenPitchOverTheKindVolume) {
    ManagerSound::SetEffectVolume(0.5f);
    ManagerSound::Setup setup;
    setup.clip = Clip("hit", 1);
    setup.volumeRange = {0.2f, 0.6f};
    setup.pitchRange = {1.2f, 1.8f};
    // Replayed by hand from the same seed: the volume is the first draw, the pitch the second.
    for (uint64_t seed : {3u, 17u, 40u}) {
        SCOPED_TRACE(seed);
        wx::Random::InitState(seed);
        float volume = wx::Random::Range(0.2f, 0.6f);
        float pitch = wx::Random::Range(1.2f, 1.8f);
        wx::Random::InitState(seed);
        SoundRef s = setup.Play();
        ASSERT_TRUE(s);
        // The drawn volume replaces the kind's volume and is not multiplied by it: a draw of 0.4
        // is heard at 0.4, not at 0.2.
        EXPECT_EQ(s->source->volume, volume) << "in place of the effects' own 0.5";
        EXPECT_EQ(s->source->pitch, pitch);
        EXPECT_EQ(Head(ManagerSound::CH_EFFECTS), s.get());
    }

    setup.type = ManagerSound::Setup::Type::Background;
    setup.volumeRange = {0.1f, 0.9f};
    SoundRef m = setup.Play();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->loop);
    // The generator is not reseeded for this play, so only the bounds of the range can be checked.
    EXPECT_GE(m->source->volume, 0.1f);
    EXPECT_LE(m->source->volume, 0.9f);

    // As a narration, the setup's clip serves only to name a line. No narration is called "hit",
    // so the play fails although the clip itself is valid.
    setup.type = ManagerSound::Setup::Type::Narration;
    wx::LogCapture log;
    EXPECT_EQ(setup.Play(), nullptr) << "no such line in this language";
    EXPECT_EQ(log.Count("ManagerSound error: clip is NULL."), 1);
}

TEST_F(SoundTest, AnimationEventsPlayByKind) {
    wx::GameObject* go = wx::GameObject::Create("Figure");
    auto* ev = go->AddComponent<AnimationSoundEvent>();
    ev->sound = Clip("step", 1);
    // This clip is only a key that carries a name. The narration loaded under "hi" is found
    // through it when the event plays.
    ev->sound2 = wx::AudioClipPtr(ManagerSound::NarrationKey("hi"));
    ManagerSound::Narrations = {Clip("hi", 1)};

    wx::AnimationEvent e;
    e.functionName = "PlaySound";
    // The event reaches the component by its function name: PlaySound plays the first clip and
    // PlaySound2 the second.
    wx::DispatchAnimationEvent(go, e);
    ASSERT_EQ(ManagerSound::EffectsL.size(), 1u);
    EXPECT_EQ(ManagerSound::EffectsL[0]->clip, ev->sound);

    // The type is read when a sound is played, so the same component can change kind between
    // events.
    ev->type = AnimationSoundEvent::Type::Narration;
    e.functionName = "PlaySound2";
    wx::DispatchAnimationEvent(go, e);
    ASSERT_EQ(ManagerSound::NarrationsL.size(), 1u);
    EXPECT_EQ(ManagerSound::NarrationsL[0]->clip->name(), "hi");

    ev->type = AnimationSoundEvent::Type::Background;
    ev->PlaySound();
    ASSERT_EQ(ManagerSound::BackgroundsL.size(), 1u);
    EXPECT_TRUE(ManagerSound::BackgroundsL[0]->loop);
}

TEST_F(SoundTest, SkeletonEventsPlayTheFirstMatchingEntry) {
    auto data = std::make_shared<wx::SkeletonData>();
    data->name = "clapper";
    data->bones.push_back({});
    data->bones[0].name = "root";
    wx::SkeletonAnimationData anim;
    anim.name = "clap";
    anim.duration = 1;
    // The keys lie at 0.1, 0.3 and 0.5 seconds. The 40 frames stepped later are about 0.67
    // seconds, past the last key but within the one second animation.
    const std::pair<const char*, float> keys[] = {{"step", 0.1f}, {"clap", 0.3f}, {"hum", 0.5f}};
    for (auto [name, t] : keys) {
        wx::SkeletonEvent e;
        e.name = name;
        e.time = t;
        anim.events.push_back(e);
    }
    data->animations.push_back(anim);
    data->Prepare();

    wx::GameObject* go = wx::GameObject::Create("Figure");
    auto* figure = go->AddComponent<wx::SkeletonAnimation>();
    figure->skeletonData = data;
    auto* sounds = go->AddComponent<SpineEventSound>();
    // Clips of 5 seconds outlast the test, so EffectsL still holds all that was played and can be
    // read as a record.
    auto clap = Clip("clap", 5), clap2 = Clip("clap2", 5), step = Clip("step", 5);
    sounds->events = {{"clap", clap}, {"step", step}, {"clap", clap2}};
    Step();  // Start subscribes
    figure->animationState().SetAnimation(0, "clap", false);
    Steps(40);

    std::vector<std::string> played;
    for (auto& r : ManagerSound::EffectsL) played.push_back(r->clip->name());
    // Creation order; "hum" has no entry and the second "clap" entry is never reached.
    EXPECT_EQ(played, (std::vector<std::string>{"step", "clap"}));

    ManagerSound::StopAll();
    wx::Destroy(sounds);
    // Lets the stopped sounds and the component really go before the animation runs again. A
    // subscription that outlived its component would then be called by the same events.
    Step();
    figure->animationState().SetAnimation(0, "clap", false);
    Steps(40);
    EXPECT_TRUE(ManagerSound::EffectsL.empty()) << "no handler left behind";
}
