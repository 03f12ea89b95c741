#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/tracing/letter_shape.h"
#include "games/tracing/tests/tracing_fixture.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_device.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "tests/support/sound_probe.h"

namespace {

using Tracing::LetterShape;
using Tracing::PointerType;
using tracingtest::TracingTest;

// The search takes in inactive objects too, so the activeInHierarchy test is what leaves only the
// dots on show. The result can be empty, so a caller that uses front() needs at least one dot.
std::vector<wx::Color> DotColors(Tracing::Controller* c) {
    std::vector<wx::Color> out;
    for (auto* r : c->brushParent->GetComponentsInChildren<wx::SpriteRenderer>(true))
        if (r->gameObject()->activeInHierarchy()) out.push_back(r->color);
    return out;
}

// Each letter file reads whole, and every letter's pointers make strokes a child can follow.
TEST(TracingLetters, EveryLetterOfTheThreeScriptsAndEveryDigitGivesStrokesOfCloseGuides) {
    wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
    for (const char* file : {"latin", "cyrillic", "hangul", "digits"}) {
        wx::LogCapture log;
        auto letters =
            LetterShape::LoadAll(std::string("games/tracing/assets/letters/") + file + ".json");
        EXPECT_GE(letters.size(), 10u) << file;
        EXPECT_EQ(log.lines().size(), 0u) << file;
        for (const LetterShape& s : letters) {
            auto guides = s.Guides();
            ASSERT_GE(guides.size(), 2u) << s.name;
            int starts = 0, ends = 0;
            for (size_t i = 0; i < guides.size(); ++i) {
                const auto& g = guides[i];
                starts += g.type == PointerType::StartPointer;
                ends += g.type == PointerType::EndPointer;
                // A stroke is a start, its continues and an end, in that order.
                bool after_end = i == 0 || guides[i - 1].type == PointerType::EndPointer;
                EXPECT_EQ(g.type == PointerType::StartPointer, after_end) << s.name << " " << i;
                if (!after_end) {
                    // Close enough that the direction of a section is that of its stroke.
                    float d = wx::Vec2::Distance(guides[i - 1].position, g.position);
                    EXPECT_LT(d, LetterShape::kSpacing * 1.6f) << s.name << " " << i;
                }
                EXPECT_GE(g.position.x, 0) << s.name;
                EXPECT_LE(g.position.x, s.width) << s.name;
            }
            EXPECT_EQ(starts, static_cast<int>(s.strokes.size())) << s.name;
            EXPECT_EQ(ends, starts) << s.name;
        }
    }
}

TEST(TracingLetters, ABrokenLetterIsLeftOutAndABrokenFileGivesNone) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The JSON is well formed in every case, so the refusal comes from LetterShape::Parse and not
    // from the JSON library. The expected text is just a part of the message.
    const Case cases[] = {
        {R"({"width": 50, "strokes": [[[0, 0], [0, 100]]]})", "needs a \"name\""},
        {R"({"name": "A", "width": -1, "strokes": [[[0, 0], [0, 100]]]})", "\"width\" above 0"},
        {R"({"name": "A", "width": 50, "strokes": []})", "one stroke at least"},
        {R"({"name": "A", "width": 50, "strokes": [[[0, 0]]]})", "two points at least"},
        {R"({"name": "A", "width": 50, "strokes": [[[0, 0], "up"]]})", "neither [x, y]"},
        {R"({"name": "A", "width": 50, "strokes": [[{"arc": [1, 2, 3]}]]})", "neither [x, y]"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message from the case before cannot match.
        std::string error;
        EXPECT_FALSE(LetterShape::Parse(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
    wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
    // The capture must be in place before the load, since an unreadable file shows itself only by
    // an empty list and a log line.
    wx::LogCapture log;
    EXPECT_TRUE(LetterShape::LoadAll("games/tracing/assets/letters/none.json").empty());
    EXPECT_TRUE(
        log.Contains("Tracing: cannot read the letters of games/tracing/assets/letters/none.json"));
}

TEST_F(TracingTest, ALetterStartsWithOnlyItsFirstPointerShowingAndPointingTheWay) {
    ASSERT_NE(Load(), nullptr);
    Step();
    EXPECT_EQ(controller->currentLevel, 1);
    ASSERT_NE(controller->itemUsing(), nullptr);
    // The second pointer's position is read below, so the test stops here without one.
    ASSERT_GE(controller->pointerCount(), 2);
    EXPECT_EQ(controller->PointerAt(0)->pointerType, PointerType::StartPointer);
    for (int i = 0; i < controller->pointerCount(); ++i)
        EXPECT_EQ(controller->PointerAt(i)->gameObject()->activeSelf(), i == 0) << i;
    // Its arrow turns from up towards the next pointer.
    wx::Vec2 d = PointerWorld(1) - PointerWorld(0);
    // Up is (0, 1), and turning it by a gives (-sin a, cos a): 90 degrees gives (-1, 0), which
    // points left.
    float a = controller->PointerAt(0)->transform().localRotation * wx::kDeg2Rad;
    wx::Vec2 arrow{-std::sin(a), std::cos(a)};
    // A cross product near zero puts the arrow on the line through both pointers; the positive dot
    // product below rules out the opposite direction.
    EXPECT_NEAR(arrow.x * d.y - arrow.y * d.x, 0, 1e-3);
    EXPECT_GT(arrow.x * d.x + arrow.y * d.y, 0);
}

// Each pointer, as it shows, turns its arrow to the pointer after it, whichever way that lies.
TEST_F(TracingTest, EveryArrowShownPointsToThePointerAfterIt) {
    const std::pair<const char*, const char*> letters[] = {{"en", "A"}, {"en", "Z"}, {"en", "S"},
                                                           {"en", "2"}, {"ru", "Я"}, {"ko", "ㅅ"}};
    for (const auto& [language, name] : letters) {
        ASSERT_NE(LoadLetter(language, name), nullptr) << name;
        int checked = 0;
        auto look = [&] {
            int i = controller->index();
            Tracing::Pointers* p = controller->PointerAt(i);
            if (!p || p->pointerType == PointerType::EndPointer || !controller->PointerAt(i + 1))
                return;
            wx::Vec2 d = PointerWorld(i + 1) - PointerWorld(i);
            float a = p->transform().localRotation * wx::kDeg2Rad;
            wx::Vec2 arrow{-std::sin(a), std::cos(a)};
            EXPECT_NEAR((arrow.x * d.x + arrow.y * d.y) / d.Length(), 1, 1e-3) << name << " " << i;
            ++checked;
        };
        look();
        TraceAlongStrokes(look);
        EXPECT_GT(checked, 0) << name;
        EXPECT_EQ(controller->counterLetters(), 1) << name;
    }
}

TEST_F(TracingTest, SlidingOntoAPointerWithoutTracingDoesNothing) {
    Load();
    Step();
    // A press beside the start pointer, then a slide onto it: only a press starts a stroke.
    Press(PointerWorld(0) + wx::Vec2{0, -1.2f});
    SlideTo(PointerWorld(0));
    Steps(2);
    EXPECT_EQ(controller->index(), 0);
    EXPECT_FALSE(controller->canPaint);
    EXPECT_EQ(controller->DotCount(), 0);
}

// A stroke ends at its end pointer: the held finger draws nothing more, and sliding onto the
// next stroke's start does not begin it; a press does.
TEST_F(TracingTest, AStrokeEndsAtItsEndPointerAndTheNextBeginsOnlyWithAPress) {
    ASSERT_NE(LoadLetter("en", "T"), nullptr);
    int end1 = 0;
    while (controller->PointerAt(end1)->pointerType != PointerType::EndPointer) ++end1;
    Press(PointerWorld(0));
    Step();
    SlideTo(PointerWorld(end1), [&] { return controller->index() == end1 + 1; });
    ASSERT_EQ(controller->index(), end1 + 1);
    Step();
    EXPECT_FALSE(controller->canPaint);
    int dots = controller->DotCount();
    // Back along the bar, still pressed, onto the stem's start pointer.
    SlideTo(PointerWorld(end1 + 1));
    Steps(2);
    EXPECT_EQ(controller->index(), end1 + 1);
    EXPECT_EQ(controller->DotCount(), dots);
    Release();
    Press(PointerWorld(end1 + 1));
    Step();
    EXPECT_EQ(controller->index(), end1 + 2);
    EXPECT_TRUE(controller->canPaint);
}

TEST_F(TracingTest, ThePressStartsTracingOnTheNextFrameAndAStillFingerAddsNoDots) {
    Load();
    Step();
    wx::Vec2 start = PointerWorld(0);
    // Both events are sent before a single step, so the press and its position arrive in the same
    // frame.
    wx::Input::OnPointer(wx::PointerAction::Move, Screen(start));
    wx::Input::OnPointer(wx::PointerAction::Down, Screen(start));
    Step();
    EXPECT_EQ(controller->index(), 1);
    EXPECT_TRUE(controller->buttPressed() || controller->canPaint);
    Step();
    EXPECT_TRUE(controller->canPaint);
    int dots = controller->DotCount();
    EXPECT_GE(dots, 1);
    // Within 0.1 on both axes of the last point: no dot.
    finger = start;
    MoveTo(start + wx::Vec2{0.05f, -0.08f});
    MoveTo(start + wx::Vec2{-0.04f, 0.09f});
    EXPECT_EQ(controller->DotCount(), dots);
    // One axis past 0.1 is enough: x has not changed from the start, but y is 0.25 away.
    MoveTo(start + wx::Vec2{0.0f, -0.25f});
    EXPECT_GT(controller->DotCount(), dots);
}

TEST_F(TracingTest, AFastStrokeHasItsGapsFilledWithDots) {
    ASSERT_NE(LoadLetter("en", "I"), nullptr);
    Press(PointerWorld(0));
    Step();
    int before = controller->DotCount();
    // One frame's jump of 0.5 along the first section with gaps allowed up to 0.15: the dot at
    // the finger, and the gap halved twice (three dots between).
    controller->maxDistance = 0.15f;
    wx::Vec2 d = PointerWorld(1) - PointerWorld(0);
    MoveTo(PointerWorld(0) + d * (0.5f / d.Length()));
    EXPECT_EQ(controller->DotCount(), before + 4);
}

TEST_F(TracingTest, ASectionTracedBackwardsFlashesRedAndOnlyItsDotsGo) {
    ASSERT_NE(LoadLetter("en", "I"), nullptr);
    Press(PointerWorld(0));
    Step();
    SlideTo(PointerWorld(1), [&] { return controller->index() != 1; });
    ASSERT_EQ(controller->index(), 2);
    Steps(2);
    // The dots of the first section: its own group, the first under the brush.
    int firstSection =
        controller->brushParent->transform().GetChildObject(0)->transform().childCount();
    ASSERT_GT(firstSection, 0);
    wx::LogCapture log;
    // Part of the way on, then back along the stroke past the pointer just passed: judged
    // wrong once the last ten points lead backwards.
    wx::Vec2 p1 = PointerWorld(1), p2 = PointerWorld(2);
    wx::Vec2 unit = (p2 - p1) * (1 / wx::Vec2::Distance(p1, p2));
    SlideTo(p1 + (p2 - p1) * 0.45f);
    ASSERT_TRUE(controller->canPaint);
    ASSERT_EQ(controller->index(), 2);
    int frames = 0;
    SlideTo(p1 - unit * 0.4f, [&] {
        ++frames;
        return !controller->canPaint;
    });
    EXPECT_TRUE(log.Contains("Tracing: section 2 redone"));
    EXPECT_GT(frames, 5);
    EXPECT_FALSE(controller->canPaint);
    for (wx::Color c : DotColors(controller)) EXPECT_EQ(c, controller->errorColor);
    EXPECT_FALSE(controller->PointerAt(2)->gameObject()->activeSelf());
    Steps(58);
    EXPECT_EQ(DotColors(controller).front(), controller->errorColor);
    Steps(4);
    // A second later the section's own dots are gone, the rest back to the right colour, and
    // the section's first pointer shows again, to be pressed.
    EXPECT_EQ(controller->DotCount(), firstSection);
    for (wx::Color c : DotColors(controller)) EXPECT_EQ(c, controller->rightColor);
    EXPECT_EQ(controller->index(), 1);
    EXPECT_TRUE(controller->PointerAt(1)->gameObject()->activeSelf());
    // Sliding back onto it does not take it up again: it must be pressed.
    SlideTo(PointerWorld(1));
    EXPECT_EQ(controller->index(), 1);
    Release();
    Press(PointerWorld(1));
    EXPECT_EQ(controller->index(), 2);
}

TEST_F(TracingTest, LeavingTheLetterWhileTracingRedoesTheSection) {
    Load();
    Step();
    Press(PointerWorld(0));
    Step();
    wx::Vec2 d = PointerWorld(1) - PointerWorld(0);
    // Turning d by a quarter gives a direction square to the stroke, so the slide leaves the
    // letter's band sideways without nearing the next pointer.
    wx::Vec2 side{-d.y, d.x};
    side = side * (1 / side.Length());
    wx::LogCapture log;
    SlideTo(PointerWorld(0) + side * 2.0f, [&] { return !controller->canPaint; });
    EXPECT_TRUE(log.Contains("Tracing: section 1 redone"));
    Steps(62);
    // Section 1 has nothing before it, so its redo goes back to index 0 and leaves no dots at all.
    EXPECT_EQ(controller->index(), 0);
    EXPECT_EQ(controller->DotCount(), 0);
}

TEST_F(TracingTest, LeavingTheLetterAsAPointerIsPassedIsNoRedo) {
    Load();
    Step();
    // The controller is called directly here, to hold it in the one frame between passing a
    // pointer and painting again.
    controller->NextPointer(true);
    EXPECT_TRUE(controller->buttPressed());
    // Ignored while buttPressed() is set. After the next step canPaint is true, and the same call
    // is accepted.
    controller->RedoSection();
    EXPECT_FALSE(controller->needRedo());
    Step();
    EXPECT_TRUE(controller->canPaint);
    controller->RedoSection();
    EXPECT_TRUE(controller->needRedo());
}

TEST_F(TracingTest, ASecondFingerNeverMovesTheFirstOnesStroke) {
    Load();
    Step();
    wx::Input::OnTouch(1, wx::PointerAction::Down, Screen(PointerWorld(0)));
    Step();
    Step();
    ASSERT_EQ(controller->index(), 1);
    // A second finger goes down far away and slides onto the pointer showing.
    wx::Vec2 away = PointerWorld(1) + wx::Vec2{3, 0};
    wx::Input::OnTouch(2, wx::PointerAction::Down, Screen(away));
    Step();
    // Thirty moves of 0.1 cover the 3 units, and the last, at k = 30, lands exactly on the
    // pointer.
    for (int k = 1; k <= 30; ++k) {
        wx::Input::OnTouch(2, wx::PointerAction::Move,
                           Screen(away + (PointerWorld(1) - away) * (k / 30.0f)));
        Step();
    }
    EXPECT_EQ(controller->index(), 1);
    EXPECT_FALSE(controller->needRedo());
    // Both touches are lifted and stepped, so neither is still held when the test ends.
    wx::Input::OnTouch(2, wx::PointerAction::Up, Screen(PointerWorld(1)));
    wx::Input::OnTouch(1, wx::PointerAction::Up, Screen(PointerWorld(0)));
    Step();
}

TEST_F(TracingTest, APlayTracesDifferentLettersFillsTheBarAndIsWonAfterTheLast) {
    Load();
    Step();
    std::set<std::string> seen;
    for (int letter = 1; letter <= controller->iterations; ++letter) {
        // The next letter comes some frames after the last one, and the lines below use it, so a
        // wait that runs out stops the test.
        ASSERT_TRUE(StepUntil([&] { return controller->itemUsing() != nullptr; }, 200));
        seen.insert(controller->itemUsing()->GetComponent<Tracing::Letters>()->letter);
        TraceLetter();
        EXPECT_EQ(controller->counterLetters(), letter);
        Steps(40);
        // With 4 iterations the bar should read 0.25, 0.5, 0.75 and 1.
        EXPECT_NEAR(controller->progressBar->amount(),
                    static_cast<float>(letter) / controller->iterations, 1e-3);
        if (letter < controller->iterations) {
            EXPECT_FALSE(controller->gameFinished);
            // The hand shows the first letter only.
            EXPECT_FALSE(controller->hand);
            Steps(30);
            EXPECT_EQ(controller->DotCount(), 0);
        }
    }
    // A repeated letter would make the set smaller than the number of rounds. The used indexes are
    // checked in the same way below.
    EXPECT_EQ(static_cast<int>(seen.size()), controller->iterations);
    std::vector<int> used = controller->itemIndexUsed();
    EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), used.size());
    EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 60));
    EXPECT_TRUE(controller->victory);
}

// Every language gets its whole alphabet and the digits, each letter once.
TEST_F(TracingTest, EachLanguageTracesItsWholeAlphabetAndTheDigits) {
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string cyrillic = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    const std::string hangul = "ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣ";
    struct Case {
        const char* language;
        const std::string& alphabet;
        size_t letters;
    };
    const Case cases[] = {{"es", latin, 26}, {"en", latin, 26},    {"de", latin, 26},
                          {"fr", latin, 26}, {"pt", latin, 26},    {"la", latin, 26},
                          {"it", latin, 26}, {"ru", cyrillic, 33}, {"ko", hangul, 24}};
    for (const Case& c : cases) {
        Load(c.language);
        std::vector<std::string> names;
        for (const auto& t : controller->items) names.push_back(t.name);
        std::vector<std::string> expected;
        // Each letter of these alphabets is one UTF-8 sequence of a lead byte and its followers.
        for (size_t i = 0; i < c.alphabet.size();) {
            size_t n = 1;
            while (i + n < c.alphabet.size() && (c.alphabet[i + n] & 0xC0) == 0x80) ++n;
            expected.push_back(c.alphabet.substr(i, n));
            i += n;
        }
        ASSERT_EQ(expected.size(), c.letters);
        for (char d = '0'; d <= '9'; ++d) expected.push_back(std::string(1, d));
        EXPECT_EQ(names, expected) << c.language;
    }
}

// The slate's board is the green inside its wooden frame; every letter of every script, its
// pointers included, lies on it with air to spare.
TEST_F(TracingTest, EveryLetterOfEveryScriptLiesOnTheBoardWithAMargin) {
    for (const char* language : {"en", "ru", "ko"}) {
        Load(language);
        wx::GameObject* slate = wx::FindObject("Slate");
        ASSERT_NE(slate, nullptr);
        auto* art = slate->GetComponent<wx::SpriteRenderer>();
        wx::Rect s = art->localRect();
        wx::Vec2 at = slate->transform().position();
        // 28 of the slate picture's 720 pixels on each side are frame.
        float frame = s.width * 28 / 720;
        wx::Rect board{at.x + s.x + frame, at.y + s.y + frame, s.width - 2 * frame,
                       s.height - 2 * frame};
        auto inside = [&](wx::Rect r, float margin) {
            return r.x >= board.x + margin && r.y >= board.y + margin &&
                   r.x + r.width <= board.x + board.width - margin &&
                   r.y + r.height <= board.y + board.height - margin;
        };
        for (const wx::Template& t : controller->items) {
            wx::GameObject* letter = wx::Instantiate(t, controller->gameObject());
            wx::Vec2 o = letter->transform().position();
            wx::Rect drawn = letter->GetComponent<wx::SpriteRenderer>()->localRect();
            drawn.x += o.x;
            drawn.y += o.y;
            EXPECT_TRUE(inside(drawn, 0.2f)) << language << " " << t.name;
            // The drawing is no smaller than a child's letter needs.
            EXPECT_GT(drawn.height, 0.75f * board.height) << language << " " << t.name;
            for (auto* p : letter->GetComponentsInChildren<Tracing::Pointers>(true)) {
                wx::Vec2 c = p->transform().position();
                float r = p->gameObject()->GetComponent<wx::SpriteRenderer>()->drawSize().x / 2;
                EXPECT_TRUE(inside({c.x - r, c.y - r, 2 * r, 2 * r}, 0.1f))
                    << language << " " << t.name << " " << p->gameObject()->name;
            }
            wx::Destroy(letter);
        }
    }
}

// A teacher's tracing of every letter and digit of each script, stroke by stroke along the
// middle lines, arcs included: every section is judged right, every letter finished, the play won.
TEST_F(TracingTest, EveryLetterTracedAlongItsStrokesIsJudgedRightAndTheWholeAlphabetIsWon) {
    for (const char* language : {"en", "ru", "ko"}) {
        Load(language);
        controller->iterations = static_cast<int>(controller->items.size());
        Step();
        std::set<std::string> traced;
        for (int letter = 1; letter <= controller->iterations; ++letter) {
            ASSERT_TRUE(StepUntil(
                [&] { return controller->currentLevel == letter && controller->itemUsing(); },
                200));
            std::string name = Letter()->letter;
            traced.insert(name);
            wx::LogCapture log;
            TraceAlongStrokes();
            EXPECT_FALSE(log.Contains("redone")) << language << " " << name;
            ASSERT_EQ(controller->counterLetters(), letter) << language << " " << name;
        }
        EXPECT_EQ(traced.size(), controller->items.size()) << language;
        EXPECT_TRUE(StepUntil([&] { return controller->gameFinished; }, 60)) << language;
        EXPECT_TRUE(controller->victory) << language;
    }
}

// The fault a child met: lifted mid-section and put down elsewhere, the finger joined the two
// places with a line of dots across the slate, and the trail turned red.
TEST_F(TracingTest, ALiftedFingerTakesTheSectionUpAgainOnlyWhereItGoesOn) {
    ASSERT_NE(LoadLetter("en", "L"), nullptr);
    wx::Vec2 p0 = PointerWorld(0), p1 = PointerWorld(1);
    Press(p0);
    Step();
    SlideTo(p0 + (p1 - p0) * 0.4f);
    Release();
    ASSERT_EQ(controller->index(), 1);
    int dots = controller->DotCount();
    wx::LogCapture log;
    // Down again off the letter, low on the board, and a slide there and onto the pointer
    // showing: nothing is drawn, nothing is judged, the section does not move on.
    wx::Vec2 away = controller->transform().position() + wx::Vec2{2.4f, -2.2f};
    Press(away);
    SlideTo(away + wx::Vec2{0.5f, 0});
    EXPECT_EQ(controller->DotCount(), dots);
    SlideTo(p1);
    Steps(3);
    EXPECT_EQ(controller->index(), 1);
    EXPECT_EQ(controller->DotCount(), dots);
    Release();
    Steps(70);
    EXPECT_FALSE(log.Contains("redone"));
    for (wx::Color c : DotColors(controller)) EXPECT_EQ(c, controller->rightColor);
    // Down again just past the trail's end, on the way: the trail goes on to the pointer.
    Press(p0 + (p1 - p0) * 0.5f);
    EXPECT_GT(controller->DotCount(), dots);
    SlideTo(p1, [&] { return controller->index() != 1; });
    EXPECT_EQ(controller->index(), 2);
    EXPECT_FALSE(log.Contains("redone"));
    for (wx::Color c : DotColors(controller)) EXPECT_EQ(c, controller->rightColor);
}

// A start pointer tapped and let go leaves its section waiting with no trail yet: a press off
// the letter draws nothing there, a press by the pointer traces on.
TEST_F(TracingTest, AfterATapOnAStartPointerOnlyAPressOnItsSectionTraces) {
    ASSERT_NE(LoadLetter("en", "L"), nullptr);
    wx::Vec2 p0 = PointerWorld(0), p1 = PointerWorld(1);
    Press(p0);
    Release();
    ASSERT_TRUE(controller->canPaint);
    ASSERT_EQ(controller->DotCount(), 0);
    wx::Vec2 away = controller->transform().position() + wx::Vec2{2.4f, -2.2f};
    Press(away);
    SlideTo(away + wx::Vec2{0.5f, 0.3f});
    EXPECT_EQ(controller->DotCount(), 0);
    Release();
    Press(p0 + (p1 - p0) * 0.1f);
    EXPECT_EQ(controller->DotCount(), 1);
    SlideTo(p1, [&] { return controller->index() != 1; });
    EXPECT_EQ(controller->index(), 2);
}

// On a touch screen a lifted finger leaves whatever it was over, the letter too: that is no
// stray from the letter, and the section goes on from a press where it stopped.
TEST_F(TracingTest, AFingerLiftedFromATouchScreenMidSectionIsNoRedo) {
    ASSERT_NE(LoadLetter("en", "L"), nullptr);
    wx::Vec2 p0 = PointerWorld(0), p1 = PointerWorld(1);
    auto touch = [&](wx::PointerAction a, wx::Vec2 at) {
        wx::Input::OnTouch(1, a, Screen(at));
        Step();
    };
    touch(wx::PointerAction::Down, p0);
    Step();
    for (int k = 1; k <= 8; ++k) touch(wx::PointerAction::Move, p0 + (p1 - p0) * (0.05f * k));
    wx::LogCapture log;
    touch(wx::PointerAction::Up, p0 + (p1 - p0) * 0.4f);
    Steps(5);
    touch(wx::PointerAction::Down, p0 + (p1 - p0) * 0.45f);
    for (int k = 10; k <= 20 && controller->index() == 1; ++k)
        touch(wx::PointerAction::Move, p0 + (p1 - p0) * (0.05f * k));
    EXPECT_EQ(controller->index(), 2);
    EXPECT_FALSE(log.Contains("redone"));
    touch(wx::PointerAction::Up, p1);
}

// The way a finger goes is judged over the ten newest trail points: first when the tenth is
// taken, not before.
TEST_F(TracingTest, TheDirectionIsFirstJudgedAtTheTenthPointOfASection) {
    ASSERT_NE(LoadLetter("en", "I"), nullptr);
    // Down the letter's one stroke to its third pointer; then back up it, on the letter all
    // the while, away from the pointer showing.
    wx::Vec2 p0 = PointerWorld(0), p2 = PointerWorld(2);
    Press(p0);
    Step();
    SlideTo(p2, [&] { return controller->index() == 3; });
    ASSERT_EQ(controller->index(), 3);
    ASSERT_EQ(controller->positions().size(), 1u);
    wx::Vec2 at = finger, up = (p0 - p2) * (1 / wx::Vec2::Distance(p0, p2));
    wx::LogCapture log;
    for (int k = 1; k <= 8; ++k) MoveTo(at + up * (0.15f * k));
    EXPECT_EQ(controller->positions().size(), 9u);
    EXPECT_TRUE(controller->canPaint);
    EXPECT_FALSE(log.Contains("redone"));
    MoveTo(at + up * (0.15f * 9));
    EXPECT_FALSE(controller->canPaint);
    EXPECT_TRUE(log.Contains("Tracing: section 3 redone"));
}

// The hand shows the letter's strokes: from each stroke's start through all its pointers at an
// even pace, then straight across to the next stroke's start without drawing the way there.
TEST_F(TracingTest, TheHandTracesEachStrokeThroughItsPointersAndJumpsBetweenStrokes) {
    ASSERT_NE(LoadLetter("en", "T"), nullptr);
    ASSERT_TRUE(controller->hand);
    auto hand = [&] { return controller->hand->transform().position(); };
    ASSERT_TRUE(StepUntil([&] { return wx::Vec2::Distance(hand(), PointerWorld(0)) < 1e-3f; }, 5));
    std::vector<wx::Vec2> at;
    for (int f = 0; f < 150; ++f) {
        at.push_back(hand());
        Step();
    }
    // The first stroke's pointers are passed in order, each one within a frame's travel.
    int n = controller->pointerCount(), next = 0;
    int end1 = 0;
    while (controller->PointerAt(end1)->pointerType != PointerType::EndPointer) ++end1;
    for (const wx::Vec2& p : at)
        if (next < n && wx::Vec2::Distance(p, PointerWorld(next)) < 0.06f) ++next;
    EXPECT_EQ(next, n) << "pointers passed by the hand, in order";
    // Between strokes one leap, from the end of the top bar to the start of the stem, and at
    // the end of a pass one back to the beginning; every other frame moves a small step.
    auto near = [&](wx::Vec2 p, int i) { return wx::Vec2::Distance(p, PointerWorld(i)) < 0.06f; };
    int leaps = 0, passes = 0;
    for (size_t f = 1; f < at.size(); ++f) {
        if (wx::Vec2::Distance(at[f - 1], at[f]) < 0.2f) continue;
        if (near(at[f - 1], n - 1) && near(at[f], 0)) {
            ++passes;
            continue;
        }
        ++leaps;
        EXPECT_TRUE(near(at[f - 1], end1) && near(at[f], end1 + 1)) << "a leap at frame " << f;
    }
    EXPECT_EQ(leaps, 1);
    EXPECT_LE(passes, 1);
}

// The last letter done: stars burst, the bar fills, the cheer is heard, and the play is won a
// moment later, not at once.
TEST_F(TracingTest, TheLastLetterIsCheeredAndThePlayIsWonAMomentLater) {
    wx::AudioDevice::Init(wx::AudioMode::None);
    ManagerSound::Init(ManagerSoundSource::CreateTemplate(), 1, 1, 1, 1);
    // The program's own sounds, the cheer among them, are rendered into the build.
    wx::Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
    ASSERT_NE(ProgramSounds::LoadShared().goodAnswer, nullptr);
    ASSERT_NE(LoadLetter("en", "I"), nullptr);
    Wallet* wallet = Wallet::instance.get();
    ASSERT_NE(wallet, nullptr);
    int stars = wallet->starsPS()->particleCount();
    // The one stroke, down to its end pointer and no further.
    Press(PointerWorld(0));
    Step();
    SlideTo(PointerWorld(controller->pointerCount() - 1),
            [&] { return controller->counterLetters() == 1; });
    ASSERT_EQ(controller->counterLetters(), 1);
    EXPECT_EQ(wallet->starsPS()->particleCount() - stars, 42);
    const std::string cheer = ProgramSounds::LoadShared().goodAnswer->name();
    EXPECT_EQ(soundprobe::Narrations(), std::vector<std::string>{cheer});
    // 0.42 seconds: 24 frames are not enough, 27 are.
    Steps(24);
    EXPECT_FALSE(controller->gameFinished);
    Steps(3);
    EXPECT_TRUE(controller->gameFinished);
    EXPECT_TRUE(controller->victory);
    EXPECT_NEAR(controller->progressBar->amount(), 1.0f, 1e-3);
    ManagerSound::StopAll();
    Step();
    ManagerSound::Source = nullptr;
    wx::AudioDevice::Shutdown();
}

TEST_F(TracingTest, AUserWhoWonTracingBeforeGetsNoHand) {
    // Set before the load, so that the scene already finds the game completed when it starts.
    ManagerUser::UserInfo.gamesCompleted = {"Tracing"};
    Load();
    Step();
    Step();
    EXPECT_FALSE(controller->hand);
    EXPECT_EQ(wx::FindObject("Hand"), nullptr);
}

TEST_F(TracingTest, APointerIsHeardWhenPressedAndWhenSlidOntoEvenIfNothingHappens) {
    wx::AudioDevice::Init(wx::AudioMode::None);
    ManagerSound::Init(ManagerSoundSource::CreateTemplate(), 1, 1, 1, 1);
    Load();
    Step();
    // Counts the effect sources that hold the pointer's clip, passing over references whose source
    // is gone.
    auto heard = [&] {
        int n = 0;
        for (const auto& ref : ManagerSound::EffectsL)
            if (ManagerSoundSource* s = ref.get()) n += s->clip == controller->pointerSound;
        return n;
    };
    // A null clip would also match sources that have no clip, and heard() would count those.
    ASSERT_NE(controller->pointerSound, nullptr);
    // Slid onto while not tracing: ignored, but heard.
    Press(PointerWorld(0) + wx::Vec2{0, -1.2f});
    SlideTo(PointerWorld(0), [&] { return heard() > 0; });
    EXPECT_EQ(heard(), 1);
    EXPECT_EQ(controller->index(), 0);
    Release();
    Steps(30);
    Press(PointerWorld(0));
    EXPECT_GE(heard(), 1);
    EXPECT_EQ(controller->index(), 1);
    Release();
    // The sound manager's state is static and outlives the test, so the sounds are stopped, a
    // frame is stepped and the source is dropped before the device shuts down.
    ManagerSound::StopAll();
    Step();
    ManagerSound::Source = nullptr;
    wx::AudioDevice::Shutdown();
}

TEST_F(TracingTest, RestartReloadsTheScene) {
    Load();
    Step();
    controller->Restart();
    // Only the request for the scene is checked; the test ends before stepping any further.
    EXPECT_EQ(Transition::sceneToLoad, "Tracing");
}

}  // namespace
