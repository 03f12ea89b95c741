/*
 * Shows the parents' settings and the child's progress, and passes each choice on to the core.
 * Start takes over the sound, listens for language changes and registers the back key before the
 * first drawing; OnDestroy undoes the registrations. The settings are not copied here: a callback
 * changes them in the core and Refresh reads them back, so the buttons show what is really stored.
 * Closing the page and a successful fresh start both leave through a Transition.
 */
#include "menus/parents_page.h"

#include <cmath>

#include "core/back_key.h"
#include "core/fresh_start.h"
#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/parents_settings.h"
#include "core/play_time.h"
#include "core/transition.h"
#include "menus/desplegable.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"

namespace Menu {

// Tries the user's language, then English, then the first entry: a list of es and en gives en to a
// user set to fr. An empty list gives an empty text.
std::string ParentsPage::Pick(const std::vector<TextTranslation>& t) {
    if (const TextTranslation* e = FindTranslation(t, ManagerUser::UserInfo.Language))
        return e->Text;
    if (const TextTranslation* e = FindTranslation(t, "en")) return e->Text;
    return t.empty() ? std::string() : t.front().Text;
}

void ParentsPage::Start() {
    wx::Debug::Log("Parents: page open");
    // The page has its own close button; the side menu's buttons are for the child's screens.
    if (Desplegable* d = Desplegable::Instance()) d->SetMode(Desplegable::INVISIBLE);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    if (music) ManagerSound::PlayBackground(music);
    // The texts are picked in Refresh, so a language changed while the page is open needs a new
    // pass.
    languageId_ = ManagerUser::OnChangeLenguage.Add([this] { Refresh(); });
    backKey_ = BackKey::Opened([this] { CallbackClose(); });
    if (confirm) confirm->SetActive(false);
    ShowSection(current_);
    Refresh();
}

void ParentsPage::OnDestroy() {
    // The listener and both back key handlers capture this page, so all three go before it does.
    // confirmKey_ is 0 when no question is open.
    ManagerUser::OnChangeLenguage.Remove(languageId_);
    BackKey::Closed(confirmKey_);
    BackKey::Closed(backKey_);
}

void ParentsPage::PlayClick() {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
}

void ParentsPage::ShowSection(int index) {
    // An index out of range leaves the open section as it is; otherwise exactly one content is
    // active afterwards.
    if (index < 0 || index >= static_cast<int>(sections.size())) return;
    current_ = index;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        if (wx::GameObject* c = sections[i].content.get()) c->SetActive(i == index);
        if (wx::Image* t = sections[i].tab.get()) t->sprite = i == index ? tabOn : tabOff;
    }
}

void ParentsPage::Refresh() {
    for (const Game& g : games) {
        const Score* s = ManagerUser::GetScoreLevel(g.key);
        // A game with no score yet counts as 0 wins.
        const int wins = s ? s->counter : 0;
        if (wx::Text* t = g.wins.get()) {
            std::string f = Pick(winsFormat);
            // Works on a fresh copy, so the format keeps its mark for the next Refresh: "Won {n}
            // times" with 4 wins becomes "Won 4 times". Only the first mark is replaced, and a
            // text without one is shown unchanged.
            if (auto at = f.find("{n}"); at != std::string::npos)
                f.replace(at, 3, std::to_string(wins));
            t->text = f;
        }
        if (wx::GameObject* c = g.check.get()) c->SetActive(ManagerUser::GameCompleted(g.key));
    }
    // Stops at the shorter of the two lists, as the buttons come from scene data. If the stored
    // limit equals none of kLimits, no button is shown as chosen.
    for (size_t i = 0; i < limitButtons.size() && i < ParentsSettings::kLimits.size(); ++i)
        if (wx::Image* b = limitButtons[i].get())
            b->sprite =
                ParentsSettings::kLimits[i] == ParentsSettings::limitMinutes ? choiceOn : choiceOff;
    if (wx::Text* t = playedText.get()) {
        std::string f = Pick(playedFormat);
        // Whole minutes, rounded down: 119 shows as 1 and 59 as 0.
        const int minutes = static_cast<int>(std::floor(PlayTime::Played() / 60));
        if (auto at = f.find("{n}"); at != std::string::npos)
            f.replace(at, 3, std::to_string(minutes));
        t->text = f;
    }
    if (wx::Image* b = lockButton.get()) b->sprite = ParentsSettings::childLock ? lockOn : lockOff;
    if (wx::Text* t = lockText.get())
        t->text = Pick(ParentsSettings::childLock ? lockOnText : lockOffText);
}

void ParentsPage::CallbackLimit(int index) {
    if (index < 0 || index >= static_cast<int>(ParentsSettings::kLimits.size())) return;
    PlayClick();
    ParentsSettings::SetLimit(ParentsSettings::kLimits[index]);
    Refresh();
}

void ParentsPage::CallbackLock() {
    PlayClick();
    ParentsSettings::SetChildLock(!ParentsSettings::childLock);
    Refresh();
}

void ParentsPage::CallbackFreshStart() {
    PlayClick();
    if (wx::GameObject* c = confirm.get()) c->SetActive(true);
    // Drops the handler of an earlier tap first, so one question holds one handler, and back then
    // means no.
    BackKey::Closed(confirmKey_);
    confirmKey_ = BackKey::Opened([this] { CallbackConfirmFreshStart(false); });
}

void ParentsPage::CallbackConfirmFreshStart(bool yes) {
    PlayClick();
    BackKey::Closed(confirmKey_);
    // Cleared so that OnDestroy does not close an old id again.
    confirmKey_ = 0;
    if (wx::GameObject* c = confirm.get()) c->SetActive(false);
    if (!yes) return;
    // An empty result means failure: the page stays open with the message, and the sounds and
    // scene are left alone.
    if (FreshStart::Run().empty()) {
        // Nothing was erased: the old profile could not be kept.
        if (wx::Text* t = freshText.get()) t->text = Pick(freshFailed);
        return;
    }
    ManagerSound::StopAll();
    Transition::Load("Splash");
}

void ParentsPage::CallbackLanguage() {
    PlayClick();
    // Loaded on top of this page, which stays alive and redraws through its language listener.
    ManagerScenes::LoadSceneAdditiveMerge("Lenguage");
}

void ParentsPage::CallbackClose() {
    PlayClick();
    ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND);
    Transition::Load("Menu");
}

void ParentsPage::Inspect(wx::Inspector& ins) const {
    // The list may be empty while current_ is still 0, so the index is checked before use.
    ins.Field("section", current_ >= 0 && current_ < static_cast<int>(sections.size())
                             ? sections[current_].name
                             : std::string());
    ins.Field("limitMinutes", ParentsSettings::limitMinutes);
    ins.Field("childLock", ParentsSettings::childLock);
    ins.Field("music", ParentsSettings::music);
    ins.Field("voice", ParentsSettings::voice);
    ins.Field("effects", ParentsSettings::effects);
}

}  // namespace Menu
