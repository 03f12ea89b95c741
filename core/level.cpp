#include "core/level.h"

#include "core/back_key.h"
#include "core/desplegable_state.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/ui/input_field.h"

void Level::Start() {
    score = 0;
    currentLevel = 0;
    currentGap = 0;
    Start2();
    DesplegableState::selectedPlayer = character;
    OnStart.Invoke(this);
}

void Level::Update() {
    // The three keys are read independently: one frame can act on all of them.
    // An open panel (the side menu's options, the language panel) closes first.
    if (wx::Input::GetKeyDown(wx::Key::Escape) && !BackKey::CloseTopmost()) {
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
        ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
        ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 0);
        Transition::Load("CharacterMenu");
    }
    // Letters typed into a text field (the maze editor's file name) are text, not the keys
    // that end a play.
    const bool typing = wx::InputField::focused() != nullptr;
    if (!typing && wx::Input::GetKeyDown(wx::Key::W)) End(true);
    if (!typing && wx::Input::GetKeyDown(wx::Key::L)) End(false);
    if (!gameFinished) Update2();
}

void Level::Next() {
    OnNext.Invoke(this);
    // Equality on purpose: a game that pushed currentLevel past iterations itself keeps going.
    if (currentLevel == iterations) {
        End(true);
        return;
    }
    currentLevel += 1;
    Next2();
}

void Level::End(bool won) {
    wx::Debug::Log("Level End");
    victory = won;
    gameFinished = true;
    End2();
    OnEnd.Invoke(this);
}

void Level::Restart() {
    score = 0;
    currentLevel = 0;
    currentGap = 0;
    gameFinished = false;
    Restart2();
    OnRestart.Invoke(this);
}

void Level::AddScore(int value) {
    score += value;
    OnScore.Invoke(this);
    currentGap += value;
    if (score < 0) score = 0;
    if (currentGap >= congratsGap) {
        currentGap = 0;
        OnCongrats.Invoke(this);
    }
}

void Level::Answer(bool good) {
    if (good) {
        OnAnswerGood.Invoke(this);
    } else {
        OnAnswerWrong.Invoke(this);
    }
}

void Level::Inspect(wx::Inspector& ins) const {
    ins.Field("gameName", gameName);
    ins.Field("iterations", iterations);
    ins.Field("currentLevel", currentLevel);
    ins.Field("gameFinished", gameFinished);
    ins.Field("victory", victory);
    ins.Field("character", character);
    ins.Field("score", score);
    ins.Field("congratsGap", congratsGap);
    ins.Field("currentGap", currentGap);
    ins.Field("playInstructionOnEnter", playInstructionOnEnter);
}
