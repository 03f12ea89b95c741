/*
 * Turns the outcome held by the static level reference into a won or a lost view, then acts on one
 * button press. Start picks ShowWon or ShowLost from the level's victory flag, and each of them
 * switches the view objects, starts the sounds and hands an animation pair to Play. The button
 * callbacks read the same reference again, so they check once more that the level is still there.
 * They also share answered_, so whichever is called first shuts out the other.
 */
#include "menus/finish_screen.h"

#include "core/manager_sound.h"
#include "core/transition.h"
#include "menus/character_menu.h"
#include "menus/circular_menu.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"

namespace Menu {

namespace {

const char* const kRainbow = "Rainbow";

}  // namespace

FinishScreen::AnimationPair FinishScreen::WinAnimations(int character) {
    switch (character) {
        case 0:
            return {"In_Brann", "Idle_Brann"};
        case 1:
            return {"In_Sola", "Idle_Sola"};
        case 2:
            return {"In_Pim", "Idle_Pim"};
        case 3:
            return {"In_Tobo", "Idle_Tobo"};
        case 4:
            return {"In_Marro", "Idle_Marro"};
        default:
            return {"In_Tobo", "Idle_Tobo"};
    }
}

FinishScreen::AnimationPair FinishScreen::LoseAnimations(int character) {
    switch (character) {
        case 0:
            return {"Wrong_In_Brann", "Wrong_Idle_Brann"};
        case 1:
            return {"Wrong_In_Sola", "Wrong_Idle_Sola"};
        case 2:
            return {"Wrong_In_Pim", "Wrong_Idle_Pim"};
        case 3:
        case 4:
            return {};
        default:
            return {"Wrong_In_Pim", "Wrong_Idle_Pim"};
    }
}

wx::GameObject* FinishScreen::Root() {
    return subsceneParent ? subsceneParent.get() : gameObject();
}

void FinishScreen::Start() {
    // Filled in here so that the reference and Root agree for the rest of the screen's life.
    if (!subsceneParent) subsceneParent = gameObject();
    Level* l = level.get();
    if (!l) {
        // Nothing ended (the scene was opened on its own, or the game is already gone):
        // there is nothing to cheer or console, so the screen takes itself away.
        wx::Debug::LogWarning("FinishScreen: no level has ended");
        wx::Destroy(Root());
        return;
    }
    if (l->victory) {
        ShowWon(*l);
    } else {
        ShowLost(*l);
    }
}

void FinishScreen::ShowLost(Level& l) {
    ManagerSound::PlayEffect(loseAudio1);
    ManagerSound::PlayEffect(loseAudio2);
    PlayRandomNarration(loseNarrations);
    if (winObject) winObject->SetActive(false);
    if (loseObject) loseObject->SetActive(true);
    if (confetisTransform) confetisTransform->SetActive(false);
    // The sad view and its sounds are already on by now; the early return only leaves out the
    // animation, since LoseAnimations has no pair for these two.
    if (l.character == 3 || l.character == 4) {
        wx::Debug::LogWarning("FinishScreen: Lose screen with character " +
                              std::to_string(l.character) + " should never happen...");
        return;
    }
    Play(spineLose.get(), LoseAnimations(l.character));
}

void FinishScreen::ShowWon(Level& l) {
    ManagerSound::PlayEffect(winSound);
    const bool finalGame = l.gameName == kRainbow;
    // A Rainbow win skips the usual spoken comment; the only narration it can get is the one for
    // character 4 below.
    if (!finalGame) PlayRandomNarration(winNarrations);
    if (winObject) winObject->SetActive(true);
    if (loseObject) loseObject->SetActive(false);
    AnimationPair pair = WinAnimations(l.character);
    if (l.character == 4 && finalGame) {
        wx::Debug::LogWarning("Rainbow hack");
        PlayRandomNarration(winNarrationsRainbow);
        // Replaces the pair chosen above, so character 4 winning Rainbow is shown with In_Pim and
        // then Idle_Pim.
        pair = WinAnimations(2);
    }
    Play(spineWin.get(), pair);
    // This confetti belongs to the level and is separate from confetisTransform, which
    // CentreConfettiOnCamera moves.
    ShowPuzzleConfetti(l);
    if (l.finishFollowsCamera) CentreConfettiOnCamera();
}

void FinishScreen::PlayRandomNarration(const std::vector<wx::AudioClipPtr>& clips) {
    if (clips.empty()) return;
    // Relies on the integer Range leaving out its upper bound: three clips give Range(0, 3), so
    // index 0, 1 or 2. An empty list has no valid index, hence the return above.
    ManagerSound::PlayNarration(clips[wx::Random::Range(0, static_cast<int>(clips.size()))]);
}

void FinishScreen::Play(wx::SkeletonGraphic* spine, const AnimationPair& pair) {
    // An empty pair has a null entry name and means there is nothing to play, so the skeleton
    // keeps its current state.
    if (!spine || !pair.in) return;
    // Both calls use track 0, and their order matters: SetAnimation replaces whatever the track
    // holds, then AddAnimation queues the idle loop behind it. The delay of 0 starts the loop as
    // the entry ends.
    spine->animationState().SetAnimation(0, pair.in, false);
    spine->animationState().AddAnimation(0, pair.idle, true, 0);
}

void FinishScreen::ShowPuzzleConfetti(Level& l) {
    if (wx::GameObject* confetti = l.finishConfetti.get()) confetti->SetActive(true);
}

// A game whose camera travels (the helicopter's) would leave the confetti behind: it is moved
// across to where the camera looks. The confetti lives in the UI, so the camera's place is
// taken on the screen.
void FinishScreen::CentreConfettiOnCamera() {
    wx::GameObject* confetti = confetisTransform.get();
    wx::Camera* cam = wx::Camera::main();
    if (!confetti || !cam) return;
    wx::Vec2 camera = cam->WorldToScreenPoint(cam->transform().position());
    wx::Vec2 p = confetti->transform().position();
    // Only x follows the camera; the confetti keeps its own height.
    confetti->transform().SetPosition({camera.x, p.y});
}

// Each button acts once: a second tap before the screen is gone would restart the game twice
// or stack a second curtain.
void FinishScreen::RestartCallback() {
    if (answered_) return;
    answered_ = true;
    // A level that is already gone cannot be restarted, but the screen is still removed.
    if (Level* l = level.get()) l->Restart();
    wx::Destroy(Root());
}

void FinishScreen::ReturnCallback() {
    if (answered_) return;
    answered_ = true;
    Level* l = level.get();
    // Rainbow goes back to the main menu rather than to a character's menu, so the character to
    // open is left untouched.
    if (l && l->gameName == kRainbow) {
        CircularMenu::playMusic = true;
        Transition::Load("Menu");
        return;
    }
    // Set before the load so the next scene can read it; without a level the earlier choice
    // stands.
    if (l) CharacterMenu::_characterToOpen = l->character;
    CharacterMenu::playMusic = true;
    Transition::Load("CharacterMenu");
}

void FinishScreen::Inspect(wx::Inspector& ins) const {
    Level* l = level.get();
    ins.Field("hasLevel", l != nullptr);
    if (l) {
        ins.Field("victory", l->victory);
        ins.Field("character", l->character);
        ins.Field("gameName", l->gameName);
    }
}

}  // namespace Menu
