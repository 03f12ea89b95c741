// The parental gate and the web-page button: the challenge in words, the entry line, what a
// right and a wrong sequence do, the nine languages' words, and a child tapping along the row.
#include <algorithm>
#include <set>

#include "links/url_button.h"
#include "links_fixture.h"
#include "menus/action_on_click_ui.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace linkstest {
namespace {

// Cuts a text at each separator and keeps empty pieces, so a text without a separator comes back
// as one piece. The separator must not be empty, or the search would find the same place for ever.
std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t from = 0;
    // With "1 - 2" and " - " the match is at 1, so "1" is taken and the search goes on from 4,
    // just past the separator.
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

// The tests put a web-page button on the screen, tap it and wait for the gate, then press digits.
// What got through is read from the list of opened addresses.
class GateTest : public LinksTest {
protected:
    // A web-page button on the screen, as the side menu carries one.
    UrlButton* MakeUrlButton(const std::string& url) {
        wx::GameObject* canvas = wx::GameObject::Create("Canvas");
        canvas->AddComponent<wx::Canvas>();
        wx::GameObject* go = wx::GameObject::Create("Web", canvas);
        go->AddComponent<wx::RectTransform>()->Set({0, 1}, {95, -75}, {110, 117});
        go->AddComponent<wx::Image>();
        auto* b = go->AddComponent<UrlButton>();
        b->url = url;
        // One frame, so that the button is live before the first tap.
        Step();
        return b;
    }
    // Opens the gate from a button and returns it.
    ParentalControl* OpenFrom(UrlButton* b) {
        // An ASSERT macro can be used only in a function that returns void, so this is an EXPECT,
        // and the callers check the returned gate for null themselves.
        EXPECT_TRUE(Tap(b->gameObject()));
        return WaitForGate();
    }
    // The index counts from 0, so index 0 is the button labelled 1. The values of challenge()
    // count the same way.
    static wx::GameObject* DigitButton(ParentalControl* gate, int j) {
        return gate->numberButtons[j]->gameObject();
    }
    // Runs a frame before it looks, so that a requested closing can take effect. Both the static
    // pointer and the object in the scene have to be gone.
    bool GateGone() {
        Step();
        return ParentalControl::Current() == nullptr &&
               wx::FindObject("ParentalControl") == nullptr;
    }
};

TEST_F(GateTest, TheRightSequenceTappedInWordsOrderOpensThePageOnce) {
    UrlButton* web = MakeUrlButton("https://example.org/privacy");
    ParentalControl* gate = OpenFrom(web);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(opened.empty()) << "nothing opens before the gate is solved";
    // Copied, because the gate is destroyed once it is solved and the code is still needed after
    // that.
    const std::vector<int> code = gate->challenge();
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(std::set<int>(code.begin(), code.end()).size(), 4u) << "four different digits";
    const std::vector<std::string> english = {"one", "two",   "three", "four", "five",
                                              "six", "seven", "eight", "nine"};
    std::vector<std::string> words = Split(gate->stringCodeText->text, " - ");
    ASSERT_EQ(words.size(), 4u) << gate->stringCodeText->text;
    // A challenge value is an index and not the digit itself: 0 stands for "one" and for the
    // button labelled 1.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(words[k], english[code[k]]);
    EXPECT_EQ(gate->numberCodeText->text, "");
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(gate->numberButtons[j]->text->text, std::to_string(j + 1));

    std::string expected;
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(Tap(DigitButton(gate, code[k])));
        // The fourth right press solves the gate, so there is no entry line left to compare.
        if (k == 3) break;
        // For the code 4, 0, 7, 2 the line grows from "5 - " to "5 - 1 - " and then "5 - 1 - 8 -
        // ", with the separator at its end each time.
        expected += std::to_string(code[k] + 1) + " - ";
        EXPECT_EQ(gate->numberCodeText->text, expected);
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(GateGone());
    EXPECT_FALSE(ParentalControl::solutionCallback);
    // The log holds the index and not the digit, so pressing the button labelled 1 is logged as 0.
    EXPECT_TRUE(Logged("CallbackNumber: " + std::to_string(code[0])));
}

TEST_F(GateTest, AnyWrongPressOrAClosingClosesTheGateAndOpensNothing) {
    struct Case {
        const char* name;
        int rightPresses;  // right digits pressed before the ending
        enum { Wrong, CloseButton, BackKeyPress, Dim } ending;
    };
    const Case cases[] = {
        {"wrong first digit", 0, Case::Wrong},
        {"three right, wrong fourth", 3, Case::Wrong},
        {"the close button after two", 2, Case::CloseButton},
        {"the back key", 1, Case::BackKeyPress},
        {"a tap beside the card does nothing", 0, Case::Dim},
    };
    // One button serves all the cases, so each round also shows that the gate can be opened again
    // after the ending before it.
    UrlButton* web = MakeUrlButton("https://example.org/privacy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParentalControl* gate = OpenFrom(web);
        ASSERT_NE(gate, nullptr);
        const std::vector<int> code = gate->challenge();
        for (int k = 0; k < c.rightPresses; ++k) ASSERT_TRUE(Tap(DigitButton(gate, code[k])));
        switch (c.ending) {
            case Case::Wrong: {
                // The neighbouring index is always wrong at this place, and the remainder keeps it
                // within the nine buttons: 8 becomes 0.
                int wrong = (code[c.rightPresses] + 1) % 9;
                ASSERT_TRUE(Tap(DigitButton(gate, wrong)));
                break;
            }
            case Case::CloseButton:
                ASSERT_TRUE(Tap(gate->gameObject()->FindChild("Panel/Close")));
                break;
            case Case::BackKeyPress:
                EXPECT_TRUE(BackKey::CloseTopmost());
                break;
            case Case::Dim:
                ASSERT_TRUE(Tap(gate->gameObject()->FindChild("Dim")));
                Step();
                EXPECT_EQ(ParentalControl::Current(), gate) << "still open";
                // The rest of the challenge still passes.
                for (int k = 0; k < 4; ++k) ASSERT_TRUE(Tap(DigitButton(gate, code[k])));
                EXPECT_EQ(opened.size(), 1u);
                opened.clear();
                EXPECT_TRUE(GateGone());
                // Goes on with the next case in the loop, because the checks after the switch
                // expect that nothing was opened, and here the gate was solved.
                continue;
        }
        EXPECT_TRUE(GateGone());
        EXPECT_FALSE(ParentalControl::solutionCallback) << "the waiting action is dropped";
        EXPECT_TRUE(opened.empty());
    }
    // A press reaching a closed gate in its last frame counts for nothing.
    ParentalControl* gate = OpenFrom(web);
    ASSERT_NE(gate, nullptr);
    const std::vector<int> code = gate->challenge();
    // Called directly and with no frame in between, so the gate object still exists when the right
    // digits follow the wrong one.
    gate->CallbackNumber((code[0] + 1) % 9);
    for (int v : code) gate->CallbackNumber(v);
    EXPECT_TRUE(GateGone());
    EXPECT_TRUE(opened.empty());
}

TEST_F(GateTest, TheWordsNameTheDigitsInEveryLanguageAndAnUnknownOneGetsEnglish) {
    // Written out here on their own, not taken from the scene: the two must agree.
    const std::vector<std::pair<std::string, std::vector<std::string>>> languages = {
        {"es", {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
        {"la", {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
        {"en", {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
        {"de", {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
        {"fr", {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
        {"pt", {"um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
        {"ru", {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}},
        {"it", {"uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
        {"ko", {"일", "이", "삼", "사", "오", "육", "칠", "팔", "구"}},
        {"xx", {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
    };
    UrlButton* web = MakeUrlButton("https://example.org/privacy");
    for (const auto& [language, numbers] : languages) {
        SCOPED_TRACE(language);
        // Set before the gate opens, so that its words are written in this language.
        ManagerUser::UserInfo.Language = language;
        // Several draws, so every word shows up in every language.
        std::set<int> seen;
        // Twelve rounds of four words. If the draws are even, one given digit is missed in all of
        // them with a chance of (5/9)^12, about 0.09 percent.
        for (int round = 0; round < 12; ++round) {
            ParentalControl* gate = OpenFrom(web);
            ASSERT_NE(gate, nullptr);
            std::vector<std::string> words = Split(gate->stringCodeText->text, " - ");
            ASSERT_EQ(words.size(), 4u);
            // The reader goes by the words alone.
            for (const std::string& w : words) {
                auto it = std::find(numbers.begin(), numbers.end(), w);
                ASSERT_NE(it, numbers.end()) << "'" << w << "' is no number word";
                // The place of the word in the list is also the index of its button.
                seen.insert(static_cast<int>(it - numbers.begin()));
                ASSERT_TRUE(Tap(DigitButton(gate, static_cast<int>(it - numbers.begin()))));
            }
            ASSERT_EQ(opened.size(), 1u) << gate->stringCodeText->text;
            opened.clear();
            ASSERT_TRUE(GateGone());
        }
        // Eight and not nine leaves room for one digit that chance kept out of all the rounds.
        EXPECT_GE(seen.size(), 8u);
    }
}

TEST_F(GateTest, TappingAlongTheRowNeverPassesAndEachOpeningDrawsAgain) {
    UrlButton* web = MakeUrlButton("https://example.org/privacy");
    for (uint64_t seed = 0; seed < 120; ++seed) {
        // A fixed seed makes a failure repeatable from the number in its message.
        wx::Random::InitState(seed);
        ParentalControl* gate = OpenFrom(web);
        ASSERT_NE(gate, nullptr);
        // From any button, left to right or right to left, until the gate shuts.
        const int start = static_cast<int>(seed % 9);
        // The start goes by the remainder of 9 and the direction by odd or even, so 18 seeds in a
        // row cover every pair. The 120 seeds try each pair at least six times.
        const int dir = seed % 2 == 0 ? 1 : -1;
        for (int j = start; j >= 0 && j < 9; j += dir) gate->CallbackNumber(j);
        EXPECT_TRUE(opened.empty()) << "seed " << seed;
        // A run too short to fail (one right press at the row's end) leaves it waiting.
        gate->CallbackClose();
        EXPECT_TRUE(GateGone());
    }
    // Enough draws that a run of neighbours (12 of the 3024 challenges) would turn up.
    std::set<std::vector<int>> challenges;
    wx::Random::InitState(7);
    // If runs were not kept out, about 12 of 3000 even draws would be one, since 3000 * 12 / 3024
    // is 11.9.
    for (int draw = 0; draw < 3000; ++draw) {
        wx::GameObject* go = wx::GameObject::Create("Gate");
        auto* gate = go->AddComponent<ParentalControl>();
        // The gate is added to a bare object here, without its buttons and texts. The frame lets
        // it start and draw its challenge.
        Step();
        const std::vector<int> c = gate->challenge();
        ASSERT_EQ(c.size(), 4u);
        challenges.insert(c);
        bool up = true, down = true;
        // Both flags start true and one broken step clears them for good: 2, 3, 4, 5 stays a run
        // upwards, while 2, 3, 5, 6 is none.
        for (size_t k = 1; k < c.size(); ++k) {
            up = up && c[k] == c[k - 1] + 1;
            down = down && c[k] == c[k - 1] - 1;
        }
        ASSERT_FALSE(up || down) << "draw " << draw;
        gate->CallbackClose();
        Step();
    }
    // 3000 even draws out of some 3000 challenges give about 1900 different ones, so the limit
    // leaves a wide margin for chance.
    EXPECT_GT(challenges.size(), 1500u) << "a new challenge at each opening";
}

TEST_F(GateTest, ASecondOpenerReplacesTheWaitingActionWithoutASecondGate) {
    UrlButton* first = MakeUrlButton("https://example.org/first");
    // No frame runs between these calls, so all three requests are made before the gate has
    // arrived.
    first->ButtonCallback();
    first->ButtonCallback();  // a double tap before the gate has arrived
    ParentalControl::Open([this] { opened.push_back("second"); });
    ParentalControl* gate = WaitForGate();
    ASSERT_NE(gate, nullptr);
    Steps(3);
    int count = 0;
    // All loaded scenes are searched, because a second gate might sit in a scene of its own.
    // Objects already marked for destruction do not count.
    for (const wx::Scene& scene : wx::SceneManager::LoadedScenes())
        for (wx::GameObject* root : scene.GetRootGameObjects())
            if (root->GetComponent<ParentalControl>() && !root->destroyRequested()) ++count;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(gate->gameObject()->scene().name(), "Screen") << "merged into the screen";
    for (int v : gate->challenge()) gate->CallbackNumber(v);
    // Only the last action runs, so the first button's page is not opened, not even after the new
    // one.
    EXPECT_EQ(opened, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace linkstest
