/*
 * Runs the play of the sums: deals a sum, counts the balls added and judges the count. NewSum
 * resets the box, the count and the display, then has the sum spoken. AddBall raises userResult,
 * which CheckAnswer compares with operation.z; a right answer goes on through Next(), a wrong one
 * clears the count and keeps the operation. Labels and dots are refreshed only by
 * UpdateOperationText, so it must follow every change of the operation or the count.
 */
#include "games/operations/controller.h"

#include <stdexcept>
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/operations/answer_button.h"
#include "games/operations/dots_holder.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/ui/graphic.h"

namespace Operations {

Controller::Controller() {
    // Set at construction, so ball buttons need no wiring of their own in the scene.
    AnswerButton::controller = this;
    minResult = 1;
    maxResult = 9;
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Start2() {
    // A user who has already completed this game gets no pointing hand; the reference is then
    // empty and the next line does nothing.
    if (ManagerUser::GameCompleted(gameName)) DestroyHand();
    if (Hand* h = hand.get()) h->ClickStatic();
    Next();
}

void Controller::Next2() {
    NewSum();
}

void Controller::Restart2() {
    Transition::Load("Operations");
}

void Controller::NewSum() {
    ClearBalls();
    try {
        operation = Quillon::Operations::Addition(minResult, maxResult);
    } catch (const std::invalid_argument& e) {
        // Scene data that no sum can serve: the play goes on with the sums for the youngest.
        wx::Debug::LogError(std::string(e.what()) + "; playing sums from 1 to 9 instead");
        minResult = 1;
        maxResult = 9;
        // This second call stands inside the handler, so an exception from it would leave NewSum.
        // The limits are stored first, which also corrects the cap that AddBall uses.
        operation = Quillon::Operations::Addition(minResult, maxResult);
    }
    wx::Debug::Log(operation.ToString());
    userResult = 0;
    UpdateOperationText();
    SaySum();
}

void Controller::SaySum() {
    StartRoutine(SayRoutine());
}

wx::Routine Controller::SayRoutine() {
    // The list is indexed by the number itself: with clips for 0 to 10, 11 gives null instead of
    // reading past the end.
    auto number = [this](int n) -> wx::AudioClipPtr {
        if (n < 0 || n >= static_cast<int>(numberNarrations.size())) return nullptr;
        return numberNarrations[n];
    };
    wx::AudioClipPtr x = number(operation.x);
    wx::AudioClipPtr y = number(operation.y);
    // Without a clip for both numbers the whole sum stays unsaid, rather than being spoken with a
    // gap.
    if (!x || !y) co_return;
    if (currentLevel <= 1) {
        // The first sum is dealt just before the spoken instruction is asked for: it waits a
        // frame so that it is heard after it, in the narrations' queue.
        co_await wx::NextFrame{};
    } else {
        // A later sum replaces whatever is still being said.
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    }
    ManagerSound::PlayNarration(x);
    ManagerSound::PlayNarration(plusNarration);
    ManagerSound::PlayNarration(y);
    ManagerSound::PlayNarration(equalsNarration);
}

void Controller::AddBall() {
    // The cap is the largest result allowed, not the right answer: for 2 + 3 with a maximum of 9
    // the child can overshoot to 9 and be judged wrong.
    if (userResult == maxResult) {
        wx::Debug::LogWarning("Maximum reached, ignoring user");
        return;
    }
    // Without a parent no ball is dropped, yet the press still counts.
    if (wx::GameObject* parent = ballsParent.get()) {
        wx::GameObject* go = wx::Instantiate(ballPrefab, parent);
        if (auto* rb = go->GetComponent<wx::Rigidbody2D>())
            rb->AddForce({wx::Random::Range(ballForceMin, ballForceMax), 0},
                         wx::ForceMode2D::Impulse);
    }
    ManagerSound::PlayEffect(ballSound);
    userResult += 1;
    // Tested after the count has gone up, so for 3 + 4 the seventh ball sends the hand to the
    // check button.
    if (Hand* h = hand.get(); h && userResult == operation.z) {
        if (wx::GameObject* b = checkButton.get()) h->Click(b->transform().position());
    }
    UpdateOperationText();
}

void Controller::CheckAnswer() {
    // The first check ends the hand's help, whether the answer is right or wrong.
    DestroyHand();
    if (userResult == operation.z) {
        if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42);
        if (wx::SkeletonAnimation* s = spine.get()) {
            // The cheer plays once, and the looping idle queued behind it on the same track takes
            // over.
            s->animationState().SetAnimation(0, "ok", false);
            s->animationState().AddAnimation(0, "idle", true, 0);
        }
        if (ProgressBar* b = progressBar.get()) {
            // Level 2 of 5 gives 0.4; the casts avoid an integer division that would give 0. With
            // no iterations the bar is simply full. It is read before Next(), while currentLevel
            // still belongs to the sum just solved.
            b->SetAmount(iterations > 0
                             ? static_cast<float>(currentLevel) / static_cast<float>(iterations)
                             : 1.0f);
        }
        Answer(true);
        Next();
    } else {
        if (wx::SkeletonAnimation* s = spine.get()) {
            s->animationState().SetAnimation(0, "wrong", false);
            s->animationState().AddAnimation(0, "idle", true, 0);
        }
        Answer(false);
        ClearBalls();
        userResult = 0;
        UpdateOperationText();
    }
}

// Removes the balls only; NewSum and CheckAnswer reset userResult themselves.
void Controller::ClearBalls() {
    wx::GameObject* parent = ballsParent.get();
    if (!parent) return;
    wx::Transform& t = parent->transform();
    // The box empties at once: the old balls leave the physics world before the next drops.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        wx::GameObject* ball = t.GetChildObject(i);
        // A destroyed ball can still be among the children, so one already on its way out is
        // passed over.
        if (ball->destroyRequested()) continue;
        ball->SetActive(false);
        wx::Destroy(ball);
    }
}

void Controller::UpdateOperationText() {
    // Each number in the colour of its row of dots.
    if (wx::Text* t = operationText.get())
        t->text = "<color=#f06543>" + std::to_string(operation.x) + "</color> + <color=#4aa3f0>" +
                  std::to_string(operation.y) + "</color> = ";
    if (wx::Text* t = resultText.get()) t->text = std::to_string(userResult);
    if (DotsHolder* d = dotsHolderResult.get()) d->ActivateDots(userResult);
    if (DotsHolder* d = dotsHolder1.get()) d->ActivateDots(operation.x);
    if (DotsHolder* d = dotsHolder2.get()) d->ActivateDots(operation.y);
}

void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    // Emptied at once, so that AddBall and later checks skip the hand.
    hand = nullptr;
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("minResult", minResult);
    ins.Field("maxResult", maxResult);
    ins.Field("x", operation.x);
    ins.Field("y", operation.y);
    ins.Field("z", operation.z);
    ins.Field("userResult", userResult);
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Operations
