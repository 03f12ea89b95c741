// The language panel and the translated elements: the languages' names, what a choice does
// to the profile and which screen it rebuilds, closing without a choice, and when translated
// texts and pictures take the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/autotranslated_image.h"
#include "localization/autotranslated_rich_text.h"
#include "localization/autotranslated_text.h"
#include "localization/dict.h"
#include "overlays_fixture.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"

namespace overlaytest {
namespace {

using Menu::Lenguage;

TEST(Dict, NamesEveryLanguageInItsOwnWordsAndNothingElse) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"es", "ESPAÑOL"},   {"en", "ENGLISH"},        {"de", "DEUTSCH"}, {"fr", "FRANÇAIS"},
        {"pt", "PORTUGUÊS"}, {"la", "ESPAÑOL LATINO"}, {"ru", "РУССКИЙ"}, {"it", "ITALIANO"},
        {"ko", "한국어"},    {"xx", "Missing"},        {"", "Missing"},   {"EN", "Missing"},
    };
    // The last two rows show that an empty code has no name and that the lookup is case-sensitive:
    // "en" is known and "EN" is not.
    for (const auto& [code, name] : rows) EXPECT_EQ(Quillon::Dict::FromCode(code), name) << code;
    // Equal sizes, together with a name for each listed code, show that neither list has a
    // language the other lacks, provided no code is repeated.
    EXPECT_EQ(Quillon::Dict::lenguages.size(), Main::Languages.size());
    for (const std::string& code : Main::Languages)
        EXPECT_NE(Quillon::Dict::FromCode(code), "Missing") << code;
    // The Russian name is all Cyrillic capitals: its first letter is Er (U+0420), not a Latin P.
    const std::string ru = Quillon::Dict::FromCode("ru");
    // In UTF-8 this letter takes the two bytes D0 A0, so two bytes are compared. A Latin P would
    // be the single byte 50.
    EXPECT_EQ(ru.substr(0, 2), "\xD0\xA0");
}

class LenguageTest : public OverlayTest {
protected:
    // Loaded additively, so the scene under the panel stays, as it does when the panel is opened
    // over a running screen.
    Lenguage* Open() {
        wx::SceneManager::LoadSceneNow("Lenguage", wx::LoadSceneMode::Additive);
        Step();
        wx::GameObject* root = wx::FindObject("Lenguage");
        return root ? root->GetComponent<Lenguage>() : nullptr;
    }
    // Shows `scene` as the full screen, the way the program does.
    void Show(const std::string& scene) {
        RegisterEmpty(scene);
        ManagerScenes::LoadScene(scene);
        // A failed ASSERT returns from Show alone and the calling test carries on, although it is
        // still marked as failed.
        ASSERT_TRUE(ReachScene(scene));
    }
};

TEST_F(LenguageTest, OpensWithItsPromptAndAButtonPerLanguageMarkingTheCurrentOne) {
    LoadProfile("fr");
    ProvideNarrations();
    Lenguage* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Lenguage::lenguageOpened);
    EXPECT_EQ(NarrationNames(), (std::vector<std::string>{"lenguage_prompt"}));
    // Equal counts are asserted first, so the loop below covers a button for each language and
    // cannot pass on an empty list.
    ASSERT_EQ(panel->lenguageButtons.size(), Main::Languages.size());
    for (const auto& b : panel->lenguageButtons) {
        SCOPED_TRACE(b->code);
        EXPECT_EQ(b->label->text, Quillon::Dict::FromCode(b->code));
        EXPECT_EQ(b->currentMark->activeSelf(), b->code == "fr");
    }
}

TEST_F(LenguageTest, AChoiceIsStoredAndRebuildsTheLobbyOrElseTheMainMenu) {
    struct Row {
        const char* showing;
        const char* code;
        const char* language;  // the profile's afterwards
        const char* rebuilt;
        bool refused;
    };
    // The lobby is rebuilt when it was showing, and from the other screens the choice leads to
    // "Menu". The unknown codes "xx" and "EN" leave the profile at "en", but the screen is still
    // rebuilt.
    const Row rows[] = {
        {"Menu", "ko", "ko", "Menu", false},          {"Lobby", "de", "de", "Lobby", false},
        {"CharacterMenu", "it", "it", "Menu", false}, {"Maze", "la", "la", "Menu", false},
        {"Lobby", "xx", "en", "Lobby", true},         {"Maze", "EN", "en", "Menu", true},
    };
    RegisterEmpty("Menu");
    RegisterEmpty("Lobby");
    ManagerScenes::Initialize();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.showing) + " " + r.code);
        // Each row starts from a new profile in "en"; otherwise the choice of the row before would
        // decide what a refused code leaves behind.
        ManagerUser::ResetForTests();
        LoadProfile("en");
        Show(r.showing);
        std::vector<std::string> rebuilt;
        // Added after Show, so the load of the starting screen is not recorded. The panel loads
        // additively and is left out by the mode check.
        int id = wx::SceneManager::sceneLoaded.Add([&](wx::Scene s, wx::LoadSceneMode m) {
            if (m == wx::LoadSceneMode::Single) rebuilt.push_back(s.name());
        });
        std::vector<std::string> announced;
        Lenguage::OnLenguageChange.Add([&](const std::string& c) { announced.push_back(c); });
        int relabels = 0;
        ManagerUser::OnChangeLenguage.Add([&] { ++relabels; });
        Lenguage* panel = Open();
        ASSERT_NE(panel, nullptr);
        // Opened after the panel, so the messages searched below come from the choice and what
        // follows it.
        wx::LogCapture log;
        panel->CallbackLenguageButton(r.code);
        // "es" is a valid code that no row uses. If this tap were accepted it would show in the
        // stored language, the announced list or the rebuilt list.
        panel->CallbackLenguageButton("es");  // a second tap while the curtain closes
        EXPECT_EQ(ManagerUser::UserInfo.Language, r.language);
        EXPECT_EQ(relabels, r.refused ? 0 : 1);
        EXPECT_EQ(log.Contains("Not found!"), r.refused);
        // The announcement carries the code that was asked for, even when the profile refused it.
        // The relabel event above fires just for an accepted one.
        EXPECT_EQ(announced, (std::vector<std::string>{r.code}));
        EXPECT_TRUE(log.Contains(std::string("Language changed to: ") + r.code));
        // The load waits for the curtain to close. At 60 frames a second this allows four seconds
        // and stops stepping as soon as the load is seen.
        EXPECT_TRUE(StepUntil([&] { return !rebuilt.empty(); }, 240));
        Steps(90);  // the curtain opens and goes
        EXPECT_EQ(rebuilt, (std::vector<std::string>{r.rebuilt}));
        EXPECT_EQ(ManagerScenes::activeScene, r.rebuilt);
        EXPECT_EQ(wx::FindObject("Lenguage"), nullptr);
        EXPECT_EQ(wx::FindObject("Transition"), nullptr);
        // This handler and the one cleared below refer to locals of this row, so both must go
        // before the row ends.
        wx::SceneManager::sceneLoaded.Remove(id);
        Lenguage::OnLenguageChange.Clear();
    }
}

TEST_F(LenguageTest, ClosingLeavesTheLanguageAndTheScreenAsTheyWere) {
    LoadProfile("pt");
    Lenguage* panel = Open();
    ASSERT_NE(panel, nullptr);
    int announced = 0;
    Lenguage::OnLenguageChange.Add([&](const std::string&) { ++announced; });
    panel->CallbackClose();
    EXPECT_FALSE(Lenguage::lenguageOpened);
    Step();
    EXPECT_EQ(wx::FindObject("Lenguage"), nullptr);
    EXPECT_EQ(ManagerUser::UserInfo.Language, "pt");
    EXPECT_EQ(announced, 0);
    // "Menu" is what the fixture put here before the test. Together with the missing curtain it
    // shows that closing asked for no scene change.
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    EXPECT_EQ(wx::FindObject("Transition"), nullptr);
}

// "en" appears twice to show which entry wins, and "it" is left out for the test of a language
// without an entry.
const std::vector<TextTranslation> kHello = {
    {"es", "Hola"}, {"en", "Hello"}, {"ko", "안녕"}, {"en", "Hi"}};

// Builds a label with its translations filled in while the scope is still open, before the
// component has had a frame to run. The starting text is no translation, so a label that was not
// touched is easy to tell.
wx::Text* TranslatedLabel(bool rich) {
    wx::BuildScope scope;
    wx::GameObject* go = wx::GameObject::Create(rich ? "Rich" : "Plain");
    auto* text = go->AddComponent<wx::Text>();
    text->text = "scene text";
    if (rich) {
        go->AddComponent<AutotranslatedRichText>()->translations = kHello;
    } else {
        go->AddComponent<AutotranslatedText>()->translations = kHello;
    }
    return text;
}

TEST_F(LenguageTest, TranslatedTextsMadeBeforeTheProfileTakeItsLanguageTheFrameItArrives) {
    wx::Text* plain = TranslatedLabel(false);
    wx::Text* rich = TranslatedLabel(true);
    Steps(3);
    EXPECT_EQ(plain->text, "scene text");
    EXPECT_EQ(rich->text, "scene text");
    // The labels have already run three frames without a profile. Loading it does not touch them
    // by itself: the text is still the old one until the next step, when they notice it.
    LoadProfile("ko");
    EXPECT_EQ(plain->text, "scene text");
    Step();
    EXPECT_EQ(plain->text, "안녕");
    EXPECT_EQ(rich->text, "안녕");
    // Applied once: a later change reaches them only through UpdateText (or a new screen).
    ManagerUser::UserInfo.Language = "en";
    Steps(2);
    EXPECT_EQ(plain->text, "안녕");
    plain->gameObject()->GetComponent<AutotranslatedText>()->UpdateText();
    EXPECT_EQ(plain->text, "Hello");  // the first entry of the code wins
}

TEST_F(LenguageTest, ALanguageWithoutAnEntryKeepsTheSceneContent) {
    // Here the profile comes before the labels, so both look for "it" in their first frame and do
    // not have to wait.
    LoadProfile("it");
    wx::Text* plain = TranslatedLabel(false);
    wx::LogCapture log;
    wx::Text* rich = TranslatedLabel(true);
    Step();
    EXPECT_EQ(plain->text, "scene text");
    EXPECT_EQ(rich->text, "scene text");
    EXPECT_TRUE(log.Contains("AutotranslatedRichText: Language not found (it)"));
}

TEST_F(LenguageTest, TranslatedPicturesApplyAtStartOrOnceAFrameLater) {
    // The two pictures have the same content and differ as objects, so the checks below compare
    // which sprite was assigned.
    auto es = wx::Sprite::FromSvg(
        "es", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    auto ko = wx::Sprite::FromSvg(
        "ko", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    auto make = [&] {
        wx::BuildScope scope;
        wx::GameObject* go = wx::GameObject::Create("Picture");
        auto* img = go->AddComponent<wx::Image>();
        go->AddComponent<AutotranslatedImage>()->translations = {{"es", es}, {"ko", ko}};
        return img;
    };
    // Not loaded yet: one more frame, then it applies whatever the profile says, once.
    wx::Image* early = make();
    Step();  // started
    // The image was made without a sprite, so null shows that the first frame applied nothing.
    EXPECT_EQ(early->sprite, nullptr);
    LoadProfile("ko");
    Step();
    EXPECT_EQ(early->sprite, ko);
    // Loaded: at once, when it starts.
    ManagerUser::UserInfo.Language = "es";
    wx::Image* late = make();
    // One frame is enough here, whereas the early picture needed a second one after its start.
    Step();
    EXPECT_EQ(late->sprite, es);
}

}  // namespace
}  // namespace overlaytest
