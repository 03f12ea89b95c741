/*
 * Runs the memory game as a chain of routines that share one series and its flags. Play starts
 * RestartGame, which fills `serie` and hands over to PlaySerie; once the lights have been shown,
 * ClickButton passes presses on to CheckPress. A finished series leads to SerieComplete, which
 * adds a step and shows the series again or asks for the end. A wrong press shows the same series
 * again or, late in the endless game, asks for the end.
 */
#include "games/simon/controller.h"

#include <string>

#include "core/children.h"
#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/simon/play_button.h"
#include "games/simon/simon_button.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "util/routines.h"

namespace Simon {

Controller::Controller() {
    SimonButton::controller = this;
    PlayButton::controller = this;
}

void Controller::Start2() {
    // The buttons' notes are the music here.
    ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND);
    // Only the key's presence counts, not its value. End2 writes it, so a win changes the mode at
    // the next load, not in the running game.
    infiniteGame = wx::PlayerPrefs::HasKey(Children::PrefKey(kCompletedKey));
    if (infiniteGame) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    if (Hand* h = hand.get()) h->gameObject()->SetActive(false);
    if (wx::GameObject* b = playButton.get()) b->SetActive(true);
    if (wx::GameObject* t = tintScreen.get()) t->SetActive(true);
}

void Controller::Play() {
    if (wx::GameObject* b = playButton.get()) b->SetActive(false);
    if (wx::GameObject* t = tintScreen.get()) t->SetActive(false);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
    StartRoutine(RestartGame());
}

int Controller::RandomButton() const {
    return wx::Random::Range(0, 4);
}

wx::Routine Controller::RestartGame() {
    wx::Debug::Log("RestartGame");
    co_await wx::NextFrame{};
    serie.clear();
    serieCheckIndex = 0;
    for (int i = 0; i < startSeriesLength; ++i) serie.push_back(RandomButton());
    serieRoutine_ = StartRoutine(PlaySerie());
}

wx::Routine Controller::PlaySerie() {
    playingSerie = true;
    co_await wx::Seconds{1.42f};
    // Each light waits for its own moment from the first, so a long series keeps its beat.
    double start = wx::Time::time();
    // The copy fixes the length and the ids while the routine sleeps between lights.
    const std::vector<int> shown = serie;
    for (size_t i = 0; i < shown.size(); ++i) {
        int id = shown[i];
        if (id >= 0 && id < static_cast<int>(buttons.size()) && buttons[id])
            buttons[id]->LightAnimation(timeBetweenLights);
        // With 0.9 s the waits end 0.9, 1.8 and 2.7 s after `start`. The last light gets its full
        // beat too, so it is dark again before presses count.
        co_await wx::UntilTime{start + static_cast<double>(i + 1) * timeBetweenLights};
    }
    playingSerie = false;
    // Stays true from here on; during later showings it is `playingSerie` that holds presses back.
    waitingForPlayer = true;
    Hand* h = hand.get();
    if (h && !shown.empty() && shown[0] < static_cast<int>(buttons.size()) && buttons[shown[0]]) {
        wx::Transform& b = buttons[shown[0]]->transform();
        wx::Vec2 anchor = b.childCount() > 1 ? b.GetChild(1)->position() : b.position();
        h->gameObject()->SetActive(true);
        h->Click(anchor);
    }
}

void Controller::ClickButton(int id) {
    // A press during a showing does nothing at all: no light, no verdict, and the tutorial hand
    // stays.
    if (playingSerie || gameFinished) return;
    if (id >= 0 && id < static_cast<int>(buttons.size()) && buttons[id])
        buttons[id]->LightAnimation(timeBetweenLights);
    CheckPress(id);
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

void Controller::CheckPress(int id) {
    if (!waitingForPlayer) {
        wx::Debug::LogWarning("Not waiting for player. Ignoring click");
        return;
    }
    // Between the last right press and SerieComplete 0.3 s later the index equals the size, so a
    // further press stops here instead of reading past the end.
    if (serieCheckIndex >= static_cast<int>(serie.size())) {
        wx::Debug::LogWarning("serieCheckIndex out of serie range");
        return;
    }
    // For the series 2, 0: pressing 2 moves the index to 1, pressing 0 moves it to 2, the size,
    // and the series is complete.
    if (id == serie[serieCheckIndex]) {
        ++serieCheckIndex;
        if (serieCheckIndex == static_cast<int>(serie.size())) {
            wx::Ref<Controller> self = this;
            StartRoutine(Quillon::Routines::Do(0.3f, [self] {
                if (Controller* c = self.get()) c->SerieComplete();
            }));
        }
        return;
    }
    Answer(false);
    Animate("wrong");
    // With `iterations` at 5, a wrong press in the endless game shows the series again while fewer
    // than 5 are completed, and ends the run from 5 on.
    if (!infiniteGame || seriesCompleted < iterations) {
        serieCheckIndex = 0;
        // The series shows again from its first step; one still showing would run alongside.
        if (serieRoutine_) StopRoutine(serieRoutine_);
        serieRoutine_ = StartRoutine(PlaySerie());
    } else {
        EndSoon();
    }
}

void Controller::SerieComplete() {
    if (Wallet* w = Wallet::instance.get()) {
        wx::GameObject* b = playButton.get();
        w->StarsExplosion(42, b ? b->transform().position() : wx::Vec2{}, true);
    }
    Answer(true);
    Animate("action");
    seriesCompleted += 1;
    // One series of 5 gives 0.2; the endless game goes past 1, as 6 of 5 gives 1.2.
    if (ProgressBar* bar = progressBar.get())
        bar->SetAmount(iterations > 0 ? static_cast<float>(seriesCompleted) / iterations : 1.0f);
    if (seriesCompleted != iterations || infiniteGame) {
        serie.push_back(RandomButton());
        serieCheckIndex = 0;
        serieRoutine_ = StartRoutine(PlaySerie());
    } else {
        // The index stays at the end of the series, so presses in the last second light up but are
        // not judged.
        EndSoon();
    }
}

void Controller::EndSoon() {
    // In the endless game every wrong press in the last second asks for the end again: the run
    // ends once, with one finish screen and one record of the win.
    if (endScheduled_) return;
    // Stays set for this controller's life; Restart2 loads the scene again, which builds a new
    // one.
    endScheduled_ = true;
    wx::Ref<Controller> self = this;
    StartRoutine(Quillon::Routines::Do(1.0f, [self] {
        if (Controller* c = self.get()) c->End(true);
    }));
}

void Controller::End2() {
    wx::PlayerPrefs::SetInt(Children::PrefKey(kCompletedKey), 1);
    Animate("action");
}

void Controller::Restart2() {
    Transition::Load("Simon");
}

void Controller::Animate(const char* name) {
    wx::SkeletonAnimation* s = spine.get();
    if (!s) return;
    s->animationState().SetAnimation(0, name, false);
    s->animationState().AddAnimation(0, "idle", true, 0);
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("timeBetweenLights", timeBetweenLights);
    ins.Field("startSeriesLength", startSeriesLength);
    ins.Field("playingSerie", playingSerie);
    ins.Field("waitingForPlayer", waitingForPlayer);
    ins.Field("serieCheckIndex", serieCheckIndex);
    ins.Field("seriesCompleted", seriesCompleted);
    ins.Field("infiniteGame", infiniteGame);
    ins.Field("serieLength", static_cast<int>(serie.size()));
    // The series itself is not on screen: a player that reads the dump must watch the lights
    // instead. Scripts written for a fixed seed take it from here.
    std::string ids;
    for (int id : serie) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    ins.Field("serie", ids);
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Simon
