/*
 * Brings the program's core up in order and then turns game events into what the player hears and
 * sees. OnAwakeCallback loads the profile, feeds money and sound from it, and subscribes to the
 * process-wide events of Level and the side menu. The handlers play or stop sounds, record wins
 * and bring up the finish screen; finishShownFor_ is the state that OnEndLevel and OnRestartLevel
 * share. The short methods at the end are the handlers' way into the managers.
 */
#include "core/main.h"

#include <algorithm>

#include "core/child_lock.h"
#include "core/manager_money.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/parents_settings.h"
#include "core/transition.h"
#include "core/user.h"
#include "menus/desplegable.h"
#include "menus/fade.h"
#include "menus/finish_screen.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "util/ratios.h"

void Main::OnAwakeCallback() {
    wx::Debug::Log("####### MAIN AWAKE #######");
    // UserInfo comes first because steps below read it, and sound is set up before MuteSound acts
    // on it. Main does not own the record: LoadUser gives the address of the one ManagerUser
    // returns by reference.
    UserInfo = LoadUser();
    if (!ads_enabled && UserInfo) UserInfo->Advertisment = false;
    SetMoney();
    InitSound();
    if (UserInfo && UserInfo->Muted) MuteSound();
    InitRatios();
    ManagerScenes::Initialize();
    wx::Screen::SetNeverSleep(true);
    StartLevelEvents();
    CreateDesplegable();
}

void Main::OnDestroy() {
    // Only the registered Main ever subscribed; the events outlive it in tests and at exit.
    if (IsRegisteredInstance()) {
        // Each handler captures this, so one left behind in a static event would call a Main that
        // is gone.
        for (auto& [event, id] : levelSubscriptions_) event->Remove(id);
        levelSubscriptions_.clear();
        UnsubscribeDesplegable();
    }
    Singleton<Main>::OnDestroy();
}

void Main::StartLevelEvents() {
    // The same colour with no opacity, so FlashWrong changes only how strongly the colour covers
    // the screen, not its tint.
    wrongColorStart = {wrongColor.r, wrongColor.g, wrongColor.b, 0};
    // Keeps the event's address beside the id, because OnDestroy has to call Remove on the very
    // event that gave the id.
    auto subscribe = [this](Level::LevelEvent& event, void (Main::*handler)(Level*)) {
        levelSubscriptions_.emplace_back(
            &event, event.Add([this, handler](Level* l) { (this->*handler)(l); }));
    };
    subscribe(Level::OnStart, &Main::OnStartLevel);
    subscribe(Level::OnRestart, &Main::OnRestartLevel);
    subscribe(Level::OnScore, &Main::OnScoreLevel);
    subscribe(Level::OnCongrats, &Main::OnCongratsLevel);
    subscribe(Level::OnEnd, &Main::OnEndLevel);
    subscribe(Level::OnAnswerGood, &Main::OnAnswerGoodLevel);
    subscribe(Level::OnAnswerWrong, &Main::OnAnswerWrongLevel);
}

void Main::CreateDesplegable() {
    ManagerScenes::LoadSceneAdditiveMerge("Desplegable");
    SubscribeDesplegable();
}

void Main::OnStartLevel(Level* level) {
    if (!level) return;
    wx::Debug::LogDebug("Main: OnStartLevel " + level->gameName);
    StopSoundType(ManagerSound::TYPE_NARRATION);
    // A game with no music of its own leaves the current background playing.
    if (level->backgroundSound) {
        StopSoundType(ManagerSound::TYPE_BACKGROUND);
        PlayBackground(level->backgroundSound);
    }
    if (level->playInstructionOnEnter) PlayNarration(level->instructionSound);
}

void Main::OnRestartLevel(Level* level) {
    if (!level) return;
    wx::Debug::LogDebug("Main: OnRestartLevel " + level->gameName);
    // Play again removes the finish screen; the next end of this level brings a new one.
    finishShownFor_ = nullptr;
    StopSoundType(ManagerSound::TYPE_NARRATION);
    StopSoundType(ManagerSound::TYPE_BACKGROUND);
    PlayBackground(level->backgroundSound);
    // Level::Restart raises OnRestart and not OnStart, so the side menu is told of the new play
    // from here.
    DesplegableOnStartLevel(level);
}

void Main::OnScoreLevel(Level* /*level*/) {
    PlayEffect(scorePointsSound);
}

void Main::OnCongratsLevel(Level* /*level*/) {}

void Main::OnEndLevel(Level* level) {
    if (!level) return;
    wx::Debug::LogDebug("Main: OnEndLevel " + level->gameName +
                        (level->victory ? " won" : " lost"));
    if (level->victory) {
        if (UserInfo) {
            // A name is added only when absent, while ScoreLevel and DataSave run on every win:
            // winning the same game twice leaves one entry and makes two calls.
            auto& done = UserInfo->gamesCompleted;
            if (std::find(done.begin(), done.end(), level->gameName) == done.end())
                done.push_back(level->gameName);
        }
        ScoreLevel(1, ManagerScenes::activeScene);
        DataSave();
    }
    // A further W or L over the finish screen still counts as above, but the screen already
    // there stays the only one, its sounds playing: each press used to stack another one.
    if (finishShownFor_ == level) {
        wx::Debug::LogDebug("Main: the finish screen is already over " +
                            ManagerScenes::activeScene);
        return;
    }
    finishShownFor_ = level;
    StopSoundType(ManagerSound::TYPE_NARRATION);
    StopSoundType(ManagerSound::TYPE_EFFECT);
    StopSoundType(ManagerSound::TYPE_BACKGROUND);
    // The level is handed over before the scene loads, so the finish screen can find it from its
    // first moment.
    SetFinishScreenLevel(level);
    ManagerScenes::LoadSceneAdditiveMerge("FinishScreen");
    wx::Debug::LogDebug("Main: finish screen requested over " + ManagerScenes::activeScene);
}

void Main::OnAnswerGoodLevel(Level* /*level*/) {
    PlayEffect(goodAnswer);
}

void Main::OnAnswerWrongLevel(Level* /*level*/) {
    PlayEffect(wrongAnswer);
    FlashWrong();
}

void Main::OnClickLenguage(Menu::Desplegable* /*desplegable*/) {
    ManagerScenes::LoadSceneAdditiveMerge("Lenguage");
}

void Main::OnClickBack(Menu::Desplegable* /*desplegable*/) {
    StopSoundType(ManagerSound::TYPE_NARRATION);
    // Effects are stopped before the click is played, or the click would be cut off too.
    StopSoundType(ManagerSound::TYPE_EFFECT);
    PlayEffect(clickButtonMenu);
    // Back climbs one step: CharacterMenu leads to Menu, and a game leads to CharacterMenu.
    if (ManagerScenes::activeScene == "CharacterMenu") {
        Transition::Load("Menu");
    } else {
        Transition::Load("CharacterMenu");
    }
}

void Main::Inspect(wx::Inspector& ins) const {
    ins.Field("globalSound", globalSound);
    ins.Field("backgroundMusic", backgroundMusic);
    ins.Field("narrations", narrations);
    ins.Field("effects", effects);
    ins.Field("hasUserInfo", UserInfo != nullptr);
}

// Calls into the parts around the core ------------------------------------------------------

User* Main::LoadUser() {
    return &ManagerUser::DataLoad();
}

void Main::SetMoney() {
    if (UserInfo) ManagerMoney::Money = UserInfo->Money;
    ManagerMoney::MaximumMoney = MaximumMoney;
}

// The language is asked for through a function that reads the profile at each call. It captures
// nothing, so it does not depend on this Main staying alive.
void Main::InitSound() {
    // The narrations follow the profile's language, now and after every change of it.
    ManagerSound::UserLanguage = [] { return ManagerUser::UserInfo.Language; };
    // A change of language reloads them itself (ManagerUser::ChangeLanguage), once.
    ManagerSound::DUCK_DB = narrationDuckDb;
    ManagerSound::DUCK_SECONDS = narrationDuckSeconds;
    ManagerSound::Init(SoundSource.get(), backgroundMusic, effects, narrations, globalSound);
    // What a parent set on this device: the volumes, the limit, the lock.
    ParentsSettings::Load();
    ChildLock::Install();
}

void Main::MuteSound() {
    ManagerSound::Mute();
}

void Main::InitRatios() {
    Ratios::Initialize();
}

void Main::SubscribeDesplegable() {
    desplegableSubscriptions_ = {
        Menu::Desplegable::ClickLanguage.Add([this](Menu::Desplegable* d) { OnClickLenguage(d); }),
        Menu::Desplegable::ClickBack.Add([this](Menu::Desplegable* d) { OnClickBack(d); })};
}

void Main::UnsubscribeDesplegable() {
    // Both subscriptions exist or neither does, so the size tells which. The order matches
    // SubscribeDesplegable: swapped, each id would go to the wrong event.
    if (desplegableSubscriptions_.size() == 2) {
        Menu::Desplegable::ClickLanguage.Remove(desplegableSubscriptions_[0]);
        Menu::Desplegable::ClickBack.Remove(desplegableSubscriptions_[1]);
    }
    desplegableSubscriptions_.clear();
}

void Main::StopSoundType(int type) {
    ManagerSound::StopType(type, 0);
}

void Main::PlayBackground(const std::shared_ptr<wx::AudioClip>& clip) {
    ManagerSound::PlayBackground(clip);
}

void Main::PlayNarration(const std::shared_ptr<wx::AudioClip>& clip) {
    ManagerSound::PlayNarration(clip);
}

void Main::PlayEffect(const std::shared_ptr<wx::AudioClip>& clip) {
    ManagerSound::PlayEffect(clip);
}

void Main::FlashWrong() {
    // Without a Fade a wrong answer still has its sound, and only the flash is missing.
    if (Fade* f = Fade::Instance())
        f->FadeTo(wrongColorStart, wrongColor, Fade::Standard, 0.05f, 0);
}

void Main::DesplegableOnStartLevel(Level* level) {
    if (auto* d = Menu::Desplegable::Instance()) d->OnStartLevel(level);
}

// Here level is a name, not a Level: OnEndLevel passes the active scene's name, while
// gamesCompleted stores gameName.
void Main::ScoreLevel(int score, const std::string& level) {
    ManagerUser::ScoreLevel(score, level);
}

void Main::DataSave() {
    ManagerUser::DataSave();
}

void Main::SetFinishScreenLevel(Level* level) {
    Menu::FinishScreen::level = level;
}
