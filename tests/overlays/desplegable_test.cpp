// The side menu: its layouts and how each call switches them, the glides of folding and
// unfolding, the back button's colour, the language code and the sound button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "overlays_fixture.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace overlaytest {
namespace {

using Menu::Desplegable;
using RT = wx::Ref<wx::RectTransform>;

class DesplegableTest : public OverlayTest {
protected:
    Desplegable* Load() {
        wx::SceneManager::LoadSceneNow("Desplegable", wx::LoadSceneMode::Additive);
        Steps(2);  // laid out, and the buttons put on their places
        return Desplegable::Instance();
    }
    static bool On(const RT& r) { return r && r->gameObject()->activeSelf(); }
    // Which buttons show, button and placeholder alike ("O" options, "B" back, "S" sound,
    // "L" language); a button shown without its placeholder (or the reverse) shows as "?".
    static std::string Layout(const Desplegable& d) {
        std::string out;
        auto pair = [&](char c, const RT& t, const RT& tp) {
            if (On(t) != On(tp))
                out += '?';
            else if (On(t))
                out += c;
        };
        pair('O', d.optionsT, d.optionsTP);
        pair('B', d.backT, d.backTP);
        pair('S', d.soundT, d.soundTP);
        pair('L', d.languageT, d.languageTP);
        return out;
    }
    static wx::Vec2 At(const RT& r) { return r->transform().position(); }
    static float Alpha(const RT& r) {
        return r->gameObject()->GetComponent<wx::CanvasGroup>()->alpha;
    }
    void Unfold(Desplegable& d) {
        d.CallbackOptions();
        Steps(30);
    }
};

TEST_F(DesplegableTest, WakesFoldedWithTheOptionsButtonOnly) {
    wx::LogCapture log;
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(log.Contains("Desplegable: OnAwakeCallback"));
    EXPECT_EQ(Layout(*d), "O");
    EXPECT_TRUE(d->collapsed);
    // A second copy of the menu (a scene loaded again) goes away and leaves this one.
    wx::SceneManager::LoadSceneNow("Desplegable", wx::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(Desplegable::Instance(), d);
    EXPECT_EQ(Layout(*d), "O");
}

TEST_F(DesplegableTest, EveryModeGivesItsLayoutFromEveryOtherLayout) {
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    struct Start {
        const char* name;
        std::function<void(Desplegable&)> go;
    };
    const std::vector<Start> starts = {
        {"folded", [](Desplegable& m) { m.SetMode(Desplegable::OPTIONS); }},
        {"unfolded",
         [this](Desplegable& m) {
             m.SetMode(Desplegable::OPTIONS);
             Unfold(m);
         }},
        {"back", [](Desplegable& m) { m.SetMode(Desplegable::BACK); }},
        {"invisible", [](Desplegable& m) { m.SetMode(Desplegable::INVISIBLE); }},
    };
    for (const Start& s : starts) {
        for (auto mode : {Desplegable::OPTIONS, Desplegable::BACK, Desplegable::INVISIBLE}) {
            SCOPED_TRACE(std::string(s.name) + " -> " + Desplegable::ModeName(mode));
            s.go(*d);
            bool collapsedBefore = d->collapsed;
            wx::LogCapture log;
            d->SetMode(mode);
            EXPECT_TRUE(log.Contains("Desplegable SetMode: " + Desplegable::ModeName(mode)));
            switch (mode) {
                case Desplegable::OPTIONS:
                    EXPECT_EQ(Layout(*d), "O");
                    EXPECT_TRUE(d->collapsed);  // always folded, whatever it was
                    break;
                case Desplegable::BACK:
                    EXPECT_EQ(Layout(*d), "B");
                    break;
                case Desplegable::INVISIBLE:
                    EXPECT_EQ(Layout(*d), "");
                    EXPECT_EQ(d->collapsed, collapsedBefore);
                    break;
            }
        }
    }
    // A value outside the three is only logged.
    d->SetMode(Desplegable::BACK);
    wx::LogCapture log;
    d->SetMode(static_cast<Desplegable::DesplegableMode>(7));
    EXPECT_TRUE(log.Contains("Desplegable SetMode: 7"));
    EXPECT_EQ(Layout(*d), "B");
}

TEST_F(DesplegableTest, UnfoldingGlidesOutAndASecondTapFoldsBackFromWhereTheButtonsAre) {
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    wx::Vec2 home = At(d->optionsTP);
    EXPECT_LT(wx::Vec2::Distance(At(d->soundT), home), 0.01f);

    d->CallbackOptions();
    EXPECT_FALSE(d->collapsed);
    EXPECT_EQ(Layout(*d), "OSL");
    EXPECT_FLOAT_EQ(Alpha(d->soundT), 1);
    EXPECT_LT(wx::Vec2::Distance(At(d->soundT), home), 0.01f);  // the first step does not move
    Step();                                                     // the placeholders are laid out now
    wx::Vec2 soundPlace = At(d->soundTP), languagePlace = At(d->languageTP);
    EXPECT_GT(wx::Vec2::Distance(soundPlace, home), 100);
    EXPECT_GT(wx::Vec2::Distance(languagePlace, soundPlace), 100);
    Steps(4);
    wx::Vec2 midway = At(d->soundT);
    float travelled = wx::Vec2::Distance(midway, home);
    EXPECT_GT(travelled, 1);
    EXPECT_LT(travelled, wx::Vec2::Distance(soundPlace, home) - 1);

    // The second tap stops the unfolding and folds from there.
    d->CallbackOptions();
    EXPECT_TRUE(d->collapsed);
    EXPECT_FALSE(On(d->soundTP));
    EXPECT_TRUE(On(d->soundT));
    Step();
    EXPECT_LE(wx::Vec2::Distance(At(d->soundT), home), travelled + 0.01f);
    Step();
    EXPECT_LT(Alpha(d->soundT), 1);
    Steps(30);
    EXPECT_EQ(Layout(*d), "O");
    EXPECT_LT(wx::Vec2::Distance(At(d->soundT), home), 0.01f);
    EXPECT_LT(wx::Vec2::Distance(At(d->languageT), home), 0.01f);

    // Unfolded all the way, the buttons sit exactly on their places.
    Unfold(*d);
    EXPECT_LT(wx::Vec2::Distance(At(d->soundT), At(d->soundTP)), 0.01f);
    EXPECT_LT(wx::Vec2::Distance(At(d->languageT), At(d->languageTP)), 0.01f);
}

// A language chosen from the open options rebuilds the screen, which sets the layout again: the
// strip behind the buttons must fold with them, not stay long over the carousel's arrow.
TEST_F(DesplegableTest, ALayoutSetWhileTheOptionsAreOpenFoldsTheStripAtOnce) {
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    Step();
    const wx::Vec2 folded = At(d->backgroundT);
    Unfold(*d);
    ASSERT_GT(wx::Vec2::Distance(At(d->backgroundT), folded), 50) << "the strip unfolded";
    d->SetMode(Desplegable::OPTIONS);
    Step();
    EXPECT_TRUE(d->collapsed);
    EXPECT_EQ(Layout(*d), "O");
    EXPECT_LT(wx::Vec2::Distance(At(d->backgroundT), folded), 0.01f);
    Steps(30);
    EXPECT_LT(wx::Vec2::Distance(At(d->backgroundT), folded), 0.01f);
}

TEST_F(DesplegableTest, AGameShowsTheBackButtonInItsCharactersColourAndKeepsItAtTheEnd) {
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->backButtonSprites.size(), 5u);
    Unfold(*d);
    TestLevel* level = MakeLevel(false, 3, "Farm");
    Step();  // the game starts: it sets the character and raises its start event
    EXPECT_EQ(Desplegable::selectedPlayer, 3);
    EXPECT_EQ(Layout(*d), "B");
    EXPECT_FALSE(d->collapsed);
    EXPECT_EQ(d->backButton->sprite, d->backButtonSprites[3]);
    auto* tab = d->backgroundT->gameObject()->GetComponent<wx::Image>();
    EXPECT_EQ(tab->color, wx::Color::White());
    level->End(true);
    EXPECT_EQ(Layout(*d), "B");
    EXPECT_EQ(d->backButton->sprite, d->backButtonSprites[3]);
    // The finish screen dims everything under it: the tab goes dim with it, and is bright again
    // for the next play.
    EXPECT_EQ(tab->color, d->tabDimmed);
    EXPECT_LT(d->tabDimmed.r, 0.7f);
    level = MakeLevel(false, 3, "Farm");
    Step();
    EXPECT_EQ(tab->color, wx::Color::White());

    // A stray character index keeps the picture instead of reading past the table.
    wx::LogCapture log;
    Desplegable::selectedPlayer = 12;
    d->SetMode(Desplegable::BACK);
    EXPECT_EQ(d->backButton->sprite, d->backButtonSprites[3]);
    EXPECT_TRUE(log.Contains("Desplegable: no back button picture for character 12"));
    d->SetBackButtonColor(1);
    EXPECT_EQ(d->backButton->sprite, d->backButtonSprites[1]);
}

TEST_F(DesplegableTest, TheLanguageCodeWaitsForTheProfileAndFollowsEveryChange) {
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->clear);
    int waiting = ManagerUser::OnDataLoad.count();
    EXPECT_GE(waiting, 1);
    wx::Application::SetSystemLocale("de_DE.UTF-8");
    ManagerUser::DataLoad();
    EXPECT_EQ(d->languageText->text, "DE");
    EXPECT_EQ(ManagerUser::OnDataLoad.count(), waiting - 1);
    ManagerUser::ChangeLanguage("ko");
    EXPECT_EQ(d->languageText->text, "KO");
}

TEST_F(DesplegableTest, TheSoundButtonMutesSavesAndShowsIt) {
    LoadProfile();
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->languageText->text, "EN");
    std::filesystem::remove(ManagerUser::SavePath());
    d->CallbackSound();
    EXPECT_TRUE(ManagerSound::MUTED);
    EXPECT_TRUE(ManagerUser::UserInfo.Muted);
    EXPECT_EQ(d->soundImage->sprite, d->soundOff);
    EXPECT_TRUE(std::filesystem::exists(ManagerUser::SavePath()));
    d->CallbackSound();
    EXPECT_FALSE(ManagerSound::MUTED);
    EXPECT_FALSE(ManagerUser::UserInfo.Muted);
    EXPECT_EQ(d->soundImage->sprite, d->soundOn);
}

TEST_F(DesplegableTest, LanguageAndBackButtonsRaiseTheirEventsWithTheMenu) {
    Desplegable* d = Load();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> raised;
    Desplegable::ClickLanguage.Add([&](Desplegable* m) { raised.push_back(m == d ? "L" : "?"); });
    Desplegable::ClickBack.Add([&](Desplegable* m) {
        raised.push_back(m == d ? "B" : "?");
        // The back layout is in place before the handlers run.
        EXPECT_EQ(Layout(*m), "B");
    });
    d->CallbackLanguage();
    d->SetMode(Desplegable::BACK);
    d->CallbackBack();
    EXPECT_EQ(raised, (std::vector<std::string>{"L", "B"}));
    EXPECT_FALSE(d->collapsed);
}

}  // namespace
}  // namespace overlaytest
