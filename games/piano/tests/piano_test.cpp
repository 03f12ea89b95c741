#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/hand.h"
#include "games/piano/backdrop_view.h"
#include "games/piano/tests/piano_fixture.h"
#include "menus/progress_bar.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "tests/support/sound_probe.h"
#include "tests/support/test_runtime.h"

namespace {

using pianotest::EventLog;
using pianotest::PianoTest;

// One song over keys 1, 2 and 3, a beat apart: each test knows which note falls first.
const char* kThreeNotes =
    R"({"songs": [{"name": "Steps", "notes": [1, 2, 3], "rithm": [1, 1, 1]}]})";

int LinesStartingWith(const wx::LogCapture& log, const std::string& prefix) {
    int n = 0;
    for (const auto& t : log.texts()) n += t.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(PianoTest, KeysPlayUnjudgedUntilThePlayButtonThenTheFirstNoteFallsInItsColumn) {
    SongBook(kThreeNotes);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(controller->gameName, "Piano");
    EXPECT_EQ(controller->character, 1);
    Steps(3);
    EXPECT_TRUE(wx::FindObject("PlayButton")->activeSelf());
    EXPECT_FALSE(controller->loseScreen->activeSelf());
    EXPECT_FLOAT_EQ(controller->scoreToWin, 3);
    EventLog log;
    PressKey(0);
    Step();
    EXPECT_TRUE(log.events.empty()) << "a key tried before the song is not judged";
    EXPECT_TRUE(controller->activeNotes.empty());

    Tap(wx::FindObject("PlayButton/Button")->transform().position());
    Step();
    EXPECT_FALSE(wx::FindObject("PlayButton")->activeSelf());
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(KeyAt(i)->locked);
        EXPECT_EQ(KeyAt(i)->keyId(), i);
        EXPECT_FLOAT_EQ(controller->keyPositions[i].x, KeyAt(i)->transform().position().x);
    }
    ASSERT_EQ(controller->activeNotes.size(), 1u);
    Piano::Note* n = Oldest();
    EXPECT_EQ(n->id, 0);
    EXPECT_FLOAT_EQ(n->transform().position().x, controller->keyPositions[0].x);
}

// Where the oldest note is when its key goes down decides the press.
TEST_F(PianoTest, TheHitWindowsJudgeTheOldestNoteByItsDistanceFromTheZone) {
    struct Case {
        float above;  // how far over its zone the note is pressed (negative: below)
        const char* verdict;
        float score;  // after the press
        bool wrong;   // a wrong answer was raised
        bool stays;   // the note goes on falling
        int effect;   // what is seen: 0 gold star and confetti, 1 blue star, 2 grey puff
    };
    const Case cases[] = {
        {0.1f, "Well done!", 2, false, false, 0}, {-0.2f, "Well done!", 2, false, false, 0},
        {0.55f, "Not bad!", 1, false, false, 1},  {-0.6f, "Not bad!", 1, false, false, 1},
        {1.4f, "Too soon!", 0, true, true, 2},    {-0.85f, "Too soon!", 0, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict + std::string(" at ") + std::to_string(c.above));
        soundprobe::Listening listening;
        SongBook(kThreeNotes);
        LoadAndPlay();
        ASSERT_TRUE(FallTo(c.above));
        Piano::Note* note = Oldest();
        wx::Ref<Piano::Note> ref = note;
        float distance = std::abs(note->transform().position().y - ZoneY(0));
        EventLog events;
        wx::LogCapture log;
        PressKey(0);
        EXPECT_EQ(log.Count(c.verdict), 1);
        EXPECT_EQ(LinesStartingWith(log, "d: "), 1);
        EXPECT_EQ(log.Count("id: 0, distance: " + std::to_string(distance)), 1);
        EXPECT_FLOAT_EQ(controller->currentScore(), c.score);
        EXPECT_EQ(events.Count("wrong"), c.wrong ? 1 : 0);
        // Heard whatever the verdict: the key's own pitch.
        std::vector<std::string> heard = soundprobe::Effects();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), controller->noteSounds[0]->name());
        EXPECT_EQ(controller->goodPS->particleCount(), c.effect == 0 ? 1 : 0);
        EXPECT_EQ(controller->confetisPS->particleCount(), c.effect == 0 ? 10 : 0);
        EXPECT_EQ(controller->regularPS->particleCount(), c.effect == 1 ? 1 : 0);
        EXPECT_EQ(controller->badPS->particleCount(), c.effect == 2 ? 1 : 0);
        Step();
        EXPECT_EQ(static_cast<bool>(ref), c.stays);
        EXPECT_EQ(!controller->activeNotes.empty() && controller->activeNotes.front() == ref,
                  c.stays);
        Steps(30);
        EXPECT_NEAR(controller->progressBar->amount(), c.score / 3, 1e-3);
    }
}

TEST_F(PianoTest, APressThatIsNotTheOldestNotesKeyIsWrongWithThePuffUnderTheFinger) {
    SongBook(kThreeNotes);
    LoadAndPlay();
    // Two notes fall: key 1's (the oldest) and key 2's. Key 2 is pressed with its note right
    // in its zone's reach, and key 5 has no note at all.
    ASSERT_TRUE(StepUntil([&] { return controller->activeNotes.size() == 2; }, 200));
    for (int key : {1, 4}) {
        EventLog events;
        wx::LogCapture log;
        size_t falling = controller->activeNotes.size();
        int puffs = controller->badPS->particleCount();
        PressKey(key);
        EXPECT_EQ(log.Count("WRONG!"), 1);
        EXPECT_EQ(log.Count("Key pressed in controller: " + std::to_string(key)), 1);
        EXPECT_EQ(events.Count("wrong"), 1);
        wx::Vec2 puff = controller->badPS->transform().position();
        EXPECT_NEAR(puff.x, KeyAt(key)->transform().position().x, 0.02f);
        EXPECT_NEAR(puff.y, KeyAt(key)->transform().position().y, 0.02f);
        EXPECT_EQ(controller->badPS->particleCount(), puffs + 1);
        EXPECT_EQ(controller->activeNotes.size(), falling) << "no note is taken";
        Steps(20);
    }
}

TEST_F(PianoTest, AMissedNoteCostsHalfAUnitWithoutAWrongAnswerAndTakesTheHandAway) {
    SongBook(kThreeNotes);
    LoadAndPlay();
    // Won songs are not needed for the hand: this is a first play.
    ASSERT_TRUE(controller->hand);
    PressKey(4);  // a wrong press first, so there is score to lose: -0.5 -> clamped to 0
    Step();
    EXPECT_FLOAT_EQ(controller->currentScore(), 0);
    ASSERT_TRUE(FallTo(0.05f));
    PressKey(0);
    ASSERT_FLOAT_EQ(controller->currentScore(), 2);
    wx::Ref<Piano::Note> second = Oldest();
    ASSERT_TRUE(second);
    EventLog events;
    ASSERT_TRUE(StepUntil([&] { return !second; }, 400));
    EXPECT_FLOAT_EQ(controller->currentScore(), 1.5f);
    EXPECT_EQ(events.Count("wrong"), 0);
    EXPECT_FALSE(controller->hand);
}

TEST_F(PianoTest, TheTutorialHandTapsTheFirstNotesKeyAfterTwoSecondsUntilTheFirstHit) {
    SongBook(R"({"songs": [{"name": "Slow", "notes": [6, 1], "rithm": [4, 1]}]})");
    LoadAndPlay();
    Hand* hand = controller->hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    Steps(100);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    Steps(30);
    ASSERT_TRUE(controller->hand);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_NEAR(hand->position().x, KeyAt(5)->transform().position().x, 1e-4);
    ASSERT_TRUE(FallTo(0));
    PressKey(5);
    Step();
    EXPECT_FALSE(controller->hand) << "the first good press ends the tutorial";
}

TEST_F(PianoTest, AGameWonOnceHasNoHand) {
    SongBook(kThreeNotes);
    ManagerUser::UserInfo.gamesCompleted.push_back("Piano");
    LoadAndPlay();
    EXPECT_FALSE(controller->hand);
}

TEST_F(PianoTest, TheScoreIsHeldBetweenZeroAndAFifthOverTheSong) {
    SongBook(kThreeNotes);
    LoadAndPlay();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FallTo(0));
        PressKey(i);
    }
    Step();
    EXPECT_FLOAT_EQ(controller->currentScore(), 1.2f * 3) << "6 points held at 3.6";
}

// A song is passed with the bar exactly full, e.g. every note "Not bad!": the piano plays it
// back by itself, keys locked and lit one after the other on the playback beat, then wins.
TEST_F(PianoTest, AFullBarPassesTheSongAndThePianoPlaysItBack) {
    SongBook(kThreeNotes);
    LoadAndPlay();
    EventLog events;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FallTo(0.5f));
        PressKey(i);
    }
    EXPECT_FLOAT_EQ(controller->currentScore(), 3);
    wx::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Playing song: Steps"); }, 600));
    EXPECT_EQ(events.Count("good"), 1);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(KeyAt(i)->locked);
    // Key i lights at 0.2 s + i beats of the playback.
    double start = wx::Time::time();
    std::vector<double> lit(3, -1);
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int i = 0; i < 3; ++i) {
                auto* a = KeyAt(i)->anim.get();
                if (lit[i] < 0 && a->IsInState("Key_Anim") && a->stateTime() < 0.02f)
                    lit[i] = wx::Time::time() - start;
            }
            return controller->gameFinished;
        },
        600));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lit[i], 0.2 + i * controller->playSongNegraDuration, 1.5 / 60) << i;
    EXPECT_TRUE(controller->victory);
    EXPECT_EQ(events.Count("end"), 1);
}

TEST_F(PianoTest, ASongNotPassedEndsLostAfterTheLastNoteHasFallen) {
    SongBook(kThreeNotes);
    LoadAndPlay();
    EventLog events;
    wx::LogCapture log;
    double start = wx::Time::time();
    ASSERT_TRUE(StepUntil([&] { return controller->gameFinished; }, 1200));
    EXPECT_FALSE(controller->victory);
    EXPECT_TRUE(log.Contains("LOSE"));
    EXPECT_FALSE(log.Contains("Playing song: Steps"));
    EXPECT_EQ(events.Count("good"), 0);
    EXPECT_EQ(events.Count("wrong"), 0) << "missed notes raise no wrong answer";
    // Three beats of notes, then the fall from the start line to the keys.
    double fall =
        (controller->startPosition->transform().position().y - controller->keyPositions[0].y) /
        controller->noteSpeed;
    EXPECT_NEAR(wx::Time::time() - start, 3 * controller->gameNegraDuration + fall, 3.0 / 60);
}

// The notes come at the song's moments however long the frames are: with frames of 1/30 and
// 1/90 s by turns, every note is placed as if it came on time and none falls behind.
TEST_F(PianoTest, NotesKeepTheSongsTimeWithoutDriftOverUnevenFrames) {
    std::string notes, rithm;
    for (int i = 0; i < 60; ++i) {
        notes += (i ? "," : "") + std::to_string(1 + i % 8);
        rithm += (i ? "," : "") + std::string(i % 3 == 2 ? "0.5" : "0.25");
    }
    SongBook(R"({"songs": [{"name": "Run", "notes": [)" + notes + "], \"rithm\": [" + rithm +
             "]}]}");
    LoadAndPlay();
    double start = wx::Time::time();
    float startY = controller->startPosition->transform().position().y;
    std::vector<wx::Ref<Piano::Note>> seen;
    std::vector<double> due;
    double beats = 0;
    for (int i = 0; i < 60; ++i) {
        due.push_back(beats * controller->gameNegraDuration);
        beats += (i % 3 == 2) ? 0.5 : 0.25;
    }
    double worst = 0;
    for (int frame = 0; frame < 1200 && !controller->gameFinished; ++frame) {
        Step(frame % 2 ? 1.0 / 30 : 1.0 / 90);
        for (auto& r : controller->activeNotes) {
            Piano::Note* n = r.get();
            if (!n) continue;
            if (std::find(seen.begin(), seen.end(), r) == seen.end()) seen.push_back(r);
            size_t k = std::find(seen.begin(), seen.end(), r) - seen.begin();
            double t = wx::Time::time() - start - due[k];
            double expected = startY - controller->noteSpeed * t;
            worst = std::max(worst, std::abs(n->transform().position().y - expected));
        }
    }
    EXPECT_EQ(seen.size(), 60u);
    // Every note stands where it would had it come exactly on time.
    EXPECT_LT(worst, 1e-3);
}

TEST_F(PianoTest, TheFreeKeyboardOnlyPlaysItsKeys) {
    ASSERT_NE(Load("PianoFree"), nullptr);
    EXPECT_TRUE(controller->freeMode);
    Steps(3);
    EXPECT_EQ(wx::FindObject("PlayButton"), nullptr);
    EventLog events;
    wx::LogCapture log;
    for (int i = 0; i < 8; ++i) {
        PressKey(i);
        Step();
        EXPECT_EQ(KeyAt(i)->anim->currentStateName(), "Key_Anim");
    }
    EXPECT_EQ(LinesStartingWith(log, "Key pressed in controller: "), 8);
    EXPECT_EQ(log.Count("WRONG!"), 0);
    EXPECT_EQ(events.Count("wrong"), 0);
    EXPECT_TRUE(controller->songs().songs.empty());
    Steps(600);
    EXPECT_FALSE(controller->gameFinished);
}

// A key that simply plays, on the free keyboard or on the game's before its play button: it is
// heard, lights up and sends a note of its colour floating up; nothing is judged or scored.
TEST_F(PianoTest, AKeyThatSimplyPlaysIsHeardSeenAndNeverJudged) {
    for (const char* scene : {"Piano", "PianoFree"}) {
        SCOPED_TRACE(scene);
        soundprobe::Listening listening;
        SongBook(kThreeNotes);
        ASSERT_NE(Load(scene), nullptr);
        Steps(3);
        EventLog events;
        wx::LogCapture log;
        for (int i = 0; i < 8; ++i) {
            int floating = controller->freePS->particleCount();
            PressKey(i);
            Step();
            EXPECT_EQ(KeyAt(i)->anim->currentStateName(), "Key_Anim");
            std::vector<std::string> heard = soundprobe::Effects();
            EXPECT_NE(std::find(heard.begin(), heard.end(), controller->noteSounds[i]->name()),
                      heard.end())
                << "key " << i << " is silent";
            EXPECT_EQ(controller->freePS->particleCount(), floating + 1);
            EXPECT_EQ(controller->freePS->startColor, controller->noteColors[i]);
            EXPECT_NEAR(controller->freePS->transform().position().x,
                        KeyAt(i)->transform().position().x, 0.01f);
            Steps(5);
        }
        EXPECT_EQ(log.Count("WRONG!"), 0);
        EXPECT_EQ(events.Count("wrong"), 0);
        EXPECT_EQ(controller->badPS ? controller->badPS->particleCount() : 0, 0);
        EXPECT_FLOAT_EQ(controller->currentScore(), 0);
        EXPECT_TRUE(controller->activeNotes.empty());
    }
}

// Only the oldest note's own key takes it: another key pressed while that note sits right in
// its ring is wrong, sounds its own pitch, and the note falls on.
TEST_F(PianoTest, AnotherKeyNeverTakesTheOldestNoteEvenRightInItsRing) {
    soundprobe::Listening listening;
    SongBook(kThreeNotes);
    LoadAndPlay();
    ASSERT_TRUE(FallTo(0.05f));
    wx::Ref<Piano::Note> oldest = Oldest();
    ASSERT_EQ(oldest->id, 0);
    for (int key : {1, 2, 5}) {
        SCOPED_TRACE(key);
        EventLog events;
        wx::LogCapture log;
        int stars = controller->goodPS->particleCount();
        PressKey(key);
        EXPECT_EQ(log.Count("Well done!") + log.Count("Not bad!"), 0);
        EXPECT_EQ(events.Count("wrong"), 1);
        EXPECT_EQ(controller->goodPS->particleCount(), stars);
        std::vector<std::string> heard = soundprobe::Effects();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), controller->noteSounds[key]->name());
        ASSERT_TRUE(oldest);
        EXPECT_EQ(controller->activeNotes.front(), oldest);
    }
    Step();
    EXPECT_TRUE(oldest);
    EXPECT_FLOAT_EQ(controller->currentScore(), 0);
}

// Two fingers on two keys play both, each once, whichever goes down first.
TEST_F(PianoTest, TwoFingersPlayAChord) {
    ASSERT_NE(Load("PianoFree"), nullptr);
    Steps(3);
    wx::LogCapture log;
    auto at = [&](int key) {
        return wx::Camera::main()->WorldToScreenPoint(KeyAt(key)->transform().position());
    };
    wx::Input::OnTouch(1, wx::PointerAction::Down, at(0));
    Step();
    wx::Input::OnTouch(2, wx::PointerAction::Down, at(4));
    wx::Input::OnTouch(3, wx::PointerAction::Down, at(7));
    Step();
    Steps(3);
    for (int f : {1, 2, 3}) wx::Input::OnTouch(f, wx::PointerAction::Up, at(f == 1 ? 0 : 4));
    Steps(3);
    EXPECT_EQ(log.Count("Key pressed in controller: 0"), 1);
    EXPECT_EQ(log.Count("Key pressed in controller: 4"), 1);
    EXPECT_EQ(log.Count("Key pressed in controller: 7"), 1);
    EXPECT_EQ(LinesStartingWith(log, "Key pressed in controller: "), 3);
    // Lifted, the next finger leads again.
    wx::Input::OnTouch(4, wx::PointerAction::Down, at(2));
    Step();
    wx::Input::OnTouch(4, wx::PointerAction::Up, at(2));
    Steps(2);
    EXPECT_EQ(log.Count("Key pressed in controller: 2"), 1);
}

// Songs that cannot be played are left out of the book by name; the rest stay, in order.
TEST(SongsHolder, RefusesSongsThatCannotBePlayedAndNamesThem) {
    struct Case {
        const char* song;
        const char* fault;  // empty: kept
    };
    const Case cases[] = {
        {R"({"name": "Good", "notes": [1, 8], "rithm": [1, 0.5]})", ""},
        {R"({"name": "Empty", "notes": [], "rithm": []})", "no notes"},
        {R"({"name": "Short", "notes": [1, 2, 3], "rithm": [1, 1]})",
         "notes and rithm differ in length"},
        {R"({"name": "Long", "notes": [1], "rithm": [1, 1]})", "notes and rithm differ in length"},
        {R"({"name": "High", "notes": [9], "rithm": [1]})",
         "a note is not a key number from 1 to 8"},
        {R"({"name": "Zero", "notes": [0], "rithm": [1]})",
         "a note is not a key number from 1 to 8"},
        {R"({"name": "Still", "notes": [1], "rithm": [0]})", "a beat is not a positive number"},
        {R"({"name": "Words", "notes": ["C"], "rithm": [1]})",
         "a note is not a key number from 1 to 8"},
        {R"({"name": "Bare"})", "no notes or no rithm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        wx::LogCapture log;
        bool ok = false;
        auto book =
            Piano::SongsHolder::Parse(std::string(R"({"songs": [)") + c.song + "]}", 8, &ok);
        EXPECT_TRUE(ok);
        bool kept = std::string(c.fault).empty();
        ASSERT_EQ(book.songs.size(), kept ? 1u : 0u);
        if (!kept) {
            std::string name = nlohmann::json::parse(c.song)["name"];
            EXPECT_EQ(log.Count("Piano: song \"" + name + "\" skipped: " + c.fault), 1);
        }
    }
    for (const char* text : {"", "[]", "{\"songs\": 3}", "{\"tunes\": []}", "not json"}) {
        bool ok = true;
        EXPECT_TRUE(Piano::SongsHolder::Parse(text, 8, &ok).songs.empty());
        EXPECT_FALSE(ok) << text;
    }
}

TEST_F(PianoTest, ABookWithoutPlayableSongsStartsNoSong) {
    SongBook(R"({"songs": [{"name": "Empty", "notes": [], "rithm": []}]})");
    wx::LogCapture log;
    LoadAndPlay();
    Steps(120);
    EXPECT_TRUE(controller->activeNotes.empty());
    EXPECT_FALSE(controller->gameFinished);
    EXPECT_TRUE(log.Contains("Piano: song \"Empty\" skipped: no notes"));
}

// The shipped song book: at least eight songs on the eight keys, each one a child can follow:
// two notes of one key never come closer than half a beat.
TEST_F(PianoTest, TheSongBookHoldsEightSongsOrMoreThatFitTheKeys) {
    bool ok = false;
    std::string text = wx::Resources::ReadText("games/piano/assets/partitures.json", &ok);
    ASSERT_TRUE(ok);
    wx::LogCapture log;
    auto book = Piano::SongsHolder::Parse(text, 8, &ok);
    EXPECT_TRUE(ok);
    EXPECT_GE(book.songs.size(), 8u);
    EXPECT_EQ(LinesStartingWith(log, "Piano: song"), 0) << "every song is playable";
    for (const auto& s : book.songs) {
        SCOPED_TRACE(s.name);
        EXPECT_GE(s.notes.size(), 12u);
        for (float r : s.rithm) EXPECT_GE(r, 0.5f);
    }
    ASSERT_NE(Load(), nullptr);
    std::vector<int> listed = controller->songsToPlay;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed.size(), book.songs.size()) << "the scene plays every song of the book";
}

}  // namespace

namespace {

// Relative luminance of an 0xRRGGBB colour, and the contrast of two of them (1 = the same).
double Luminance(uint32_t c) {
    auto lin = [](uint32_t v) {
        double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((c >> 16) & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin(c & 0xFF);
}
double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class PianoRenderTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Resources::SetRoots(
            {WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR "/assets", WHEELIX_SOURCE_DIR});
        games::RegisterPiano();
    }
};

// Every lane stands out from the room's wall as drawn on screen, the yellow one as much as the
// others: a child follows its note down the lane to the ring.
TEST_F(PianoRenderTest, EveryLaneStandsOutFromTheWall) {
    wx::SceneManager::LoadSceneNow("Piano");
    auto* c = wx::FindObject("Piano")->GetComponent<Piano::Controller>();
    Steps(3);
    Render();
    wx::Camera* cam = wx::Camera::main();
    const uint32_t wall = 0xfff4cf;
    // Over the start line, clear of the bar above and of Sola and the play button below.
    float y = c->startPosition->transform().position().y + 0.3f;
    for (size_t i = 0; i < c->keys.size(); ++i) {
        wx::Vec2 p = cam->WorldToScreenPoint({c->keys[i]->transform().position().x, y});
        uint32_t lane =
            PixelAt(static_cast<int>(p.x), wx::Screen::height() - static_cast<int>(p.y));
        EXPECT_GE(Contrast(lane, wall), 1.12) << "lane " << i + 1 << " is #" << std::hex << lane;
    }
}

}  // namespace

namespace {

// The backdrop is cut on whole pixels of the picture, a pixel to spare at each side, to what a
// view shows of it; a view past its edge keeps to the picture.
TEST(PianoBackdrop, TheCutIsThePartAViewShowsOnWholePixels) {
    const wx::Vec2 pixels{2200, 1000}, centre{0, 0.4f}, size{22, 10};
    struct Case {
        const char* what;
        wx::Rect view, cut;
    };
    const Case cases[] = {
        // 16:9 at 100 px a unit: 13.34 x 7.5 units around the origin.
        {"16:9", {-6.67f, -3.75f, 13.34f, 7.5f}, {432, 84, 1336, 752}},
        {"21:9", {-8.75f, -3.75f, 17.5f, 7.5f}, {224, 84, 1752, 752}},
        {"taller than the picture", {-6, -6, 12, 12}, {499, 0, 1202, 1000}},
        {"wider than the picture", {-20, -2, 40, 4}, {0, 259, 2200, 402}},
        {"beside it", {30, 0, 5, 5}, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        wx::Rect cut = Piano::BackdropView::Shown(pixels, centre, size, k.view);
        // A pixel either way where a view's edge falls on one, at each edge.
        EXPECT_NEAR(cut.x, k.cut.x, 1);
        EXPECT_NEAR(cut.y, k.cut.y, 1);
        EXPECT_NEAR(cut.width, k.cut.width, 2);
        EXPECT_NEAR(cut.height, k.cut.height, 2);
    }
}

// On any screen the backdrop drawn covers all of the view that the whole picture covers, from a
// picture no bigger than that and its spare pixels; the window resized, it is cut again.
TEST_F(PianoTest, TheBackdropCoversTheViewFromOnlyThePartItShows) {
    struct Case {
        const char* what;
        int w, h;
    };
    const Case screens[] = {
        {"16:9", 1334, 750}, {"4:3", 1000, 750}, {"21:9", 1750, 750}, {"big 16:9", 1920, 1080}};
    Load();
    // The whole picture: 22 x 10 units around (0, 0.4), 100 pixels a unit.
    const float left = -11, right = 11, bottom = -4.6f, top = 5.4f;
    for (const Case& k : screens) {
        SCOPED_TRACE(k.what);
        wx::Screen::SetSize(k.w, k.h);
        Steps(2);
        wx::Camera* cam = wx::Camera::main();
        auto* r = wx::FindObject("Background")->GetComponent<wx::SpriteRenderer>();
        ASSERT_NE(r->sprite, nullptr);
        const wx::Vec2 at = r->transform().position(), half = r->drawSize() * 0.5f;
        const wx::Vec2 eye = cam->transform().position();
        const float vx0 = std::max(left, eye.x - cam->halfWidth());
        const float vx1 = std::min(right, eye.x + cam->halfWidth());
        const float vy0 = std::max(bottom, eye.y - cam->orthographicSize);
        const float vy1 = std::min(top, eye.y + cam->orthographicSize);
        EXPECT_LE(at.x - half.x, vx0 + 1e-3f);
        EXPECT_GE(at.x + half.x, vx1 - 1e-3f);
        EXPECT_LE(at.y - half.y, vy0 + 1e-3f);
        EXPECT_GE(at.y + half.y, vy1 - 1e-3f);
        EXPECT_LE(r->sprite->pixelSize.x, (vx1 - vx0) * 100 + 4);
        EXPECT_LE(r->sprite->pixelSize.y, (vy1 - vy0) * 100 + 4);
    }
    wx::Screen::SetSize(1334, 750);
}

}  // namespace
