/*
 * Runs the cycle of questions: Next2 deals pictures to the cards and starts Sharpen, answer judges
 * a tap and starts ShowAnswer, and ShowAnswer ends by laying the next question. Sharpen and
 * ShowAnswer write the same block count, so the sharpening held in routine_ is stopped before
 * either one takes over. While depixelating_ is set, taps are not judged.
 */
#include "games/pixelate/controller.h"

#include <algorithm>
#include <string>

#include "core/hand.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/pixelate/picture_filter.h"
#include "menus/progress_bar.h"
#include "platform/effects/pixelation.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/renderer.h"
#include "platform/time.h"
#include "platform/ui/ui_layer.h"
#include "util/utils.h"

namespace Pixelate {

namespace {

// A picture's ground colour: the fill of the first shape of its SVG (the pictures start with
// a square of their ground); white when there is none.
wx::Color GroundOf(const wx::Sprite& s) {
    const std::string& svg = s.data();
    size_t at = svg.find("fill=\"#");
    // The seven characters taken from at + 6 are the # and six digits, ending at at + 12; the
    // length test asks for one character more, the closing quote.
    if (!s.isVector() || at == std::string::npos || at + 14 > svg.size()) return {1, 1, 1, 1};
    return wx::Color::Hex(svg.substr(at + 6, 7).c_str());
}

}  // namespace

Controller::Controller() {
    iterations = 6;
    playInstructionOnEnter = true;
}

// Clearing the reference makes later calls do nothing and lets Next2 skip the hint.
void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

void Controller::Start2() {
    if (ManagerUser::GameCompleted(gameName)) DestroyHand();
    lastIndex_ = -1;
    Next();
}

float Controller::BlockCount() const {
    wx::Pixelation* p = pixelation.get();
    return p ? p->BlockCount : 0;
}

void Controller::SetBlockCount(float v) {
    if (wx::Pixelation* p = pixelation.get()) p->BlockCount = v;
}

void Controller::Next2() {
    countdownHalt = 0;
    int pictures = static_cast<int>(backgrounds.size());
    int choices = static_cast<int>(barImages.size());
    // With fewer pictures than cards the extra cards leave the bar; a question always ends
    // with an answer among the cards shown.
    shown_ = std::min(pictures, choices);
    // Leaving here keeps the code below from indexing empty lists with lastIndex_ and correct_.
    if (shown_ == 0) {
        wx::Debug::LogError("Pixelate: no pictures or no choices to ask with");
        return;
    }
    // Picture P[i] goes on card B[i]: with P starting 4, 0 and B starting 1, 2, picture 4 lands on
    // card 1 and picture 0 on card 2.
    std::vector<int> P = Quillon::Utils::ShuffledIndexArray(pictures);
    std::vector<int> B = Quillon::Utils::ShuffledIndexArray(choices);
    bool chosen = false;
    for (int i = 0; i < choices; ++i) {
        wx::SpriteRenderer* r = barImages[B[i]].get();
        bool inPlay = i < shown_;
        if (r && r->gameObject()->parent()) r->gameObject()->parent()->SetActive(inPlay);
        if (!inPlay) continue;
        if (r) r->sprite = backgrounds[P[i]];
        if (P[i] != lastIndex_) {
            lastIndex_ = P[i];
            correct_ = B[i];
            chosen = true;
        }
    }
    if (!chosen) {
        // One picture only, the same as last time: it is the answer again, on its new card.
        for (int i = 0; i < shown_; ++i)
            if (P[i] == lastIndex_) correct_ = B[i];
    }
    if (wx::SpriteRenderer* r = answerRenderer.get()) {
        // hiddenBackgrounds may be shorter than backgrounds; a picture without a hidden copy is
        // shown from the ordinary list.
        bool hidden = lastIndex_ < static_cast<int>(hiddenBackgrounds.size());
        r->sprite = hidden ? hiddenBackgrounds[lastIndex_] : backgrounds[lastIndex_];
        if (auto* f = dynamic_cast<PictureFilter*>(pixelation.get()); f && r->sprite)
            f->surround = GroundOf(*backgrounds[lastIndex_]);
    }
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Sharpen());
    if (Hand* h = hand.get()) {
        wx::Debug::Log("Correct: " + std::to_string(correct_));
        wx::UILayer::Layout();
        if (wx::SpriteRenderer* r = barImages[correct_].get()) {
            h->gameObject()->SetActive(true);
            h->Click(r->transform().position());
        }
    }
}

// Each step waits before it writes, so the count already on the filter stays for the first step.
// With the default 5 seconds, 5 steps and 32 to 64 blocks, it becomes 38.4 after one second and 64
// after five. A step count below one is taken as one, which keeps the divisions valid.
wx::Routine Controller::Sharpen() {
    sharpening_ = true;
    int steps = std::max(1, countdownSteps);
    for (int k = 1; k <= steps; ++k) {
        co_await wx::Seconds{countdownTime / steps};
        float f = static_cast<float>(k) / steps;
        SetBlockCount(wx::mathf::Lerp(startingBlockCount, countdownBlockCount, f));
        countdownHalt = f;
    }
    sharpening_ = false;
    routine_ = 0;
}

void Controller::answer(int index) {
    // This comes before the guard, so even a tap that is not judged removes the hand.
    DestroyHand();
    if (gameFinished || depixelating_) return;
    if (index != correct_) {
        wx::Debug::Log("WRONG ANSWER");
        Answer(false);
        StartRoutine(ShowAnswer(false));
        return;
    }
    wx::Debug::Log("GOOD ANSWER");
    if (Wallet* w = Wallet::instance.get()) {
        wx::Vec2 at{0, 0};
        if (index >= 0 && index < static_cast<int>(barImages.size()))
            if (wx::SpriteRenderer* r = barImages[index].get()) at = r->transform().position();
        w->StarsExplosion(42, at, true);
    }
    // The cast keeps the fraction: level 3 of 6 fills the bar to 0.5, where whole-number division
    // would give 0.
    if (ProgressBar* b = progressBar.get())
        b->SetAmount(iterations > 0 ? static_cast<float>(currentLevel) / iterations : 0.0f);
    Answer(true);
    StartRoutine(ShowAnswer(true));
}

// The count climbs in a straight line from where the tap found it: from 32 to 512 in one second,
// it is 272 halfway. A depixelateTime of zero skips the loop and so the division.
wx::Routine Controller::ShowAnswer(bool good) {
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
    sharpening_ = false;
    depixelating_ = true;
    float b0 = BlockCount();
    float elapsed = 0;
    while (elapsed < depixelateTime) {
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
        SetBlockCount(b0 + (answerBlockCount - b0) * elapsed / depixelateTime);
    }
    co_await wx::Seconds{1};
    // Sharpen writes nothing until its first wait is over, so without this the next picture would
    // start out clear.
    SetBlockCount(b0);
    if (good) {
        Next();
    } else {
        // Going straight to Next2 lays a new question without touching currentLevel here.
        Next2();
    }
    // Cleared last, so no tap is judged before the new question has its correct_ card.
    depixelating_ = false;
}

void Controller::Restart2() {
    Transition::Load("Pixelate");
}

void Controller::Inspect(wx::Inspector& ins) const {
    // Which picture is hidden, and on which card, is left out: the screen alone tells.
    Level::Inspect(ins);
    ins.Field("startingBlockCount", startingBlockCount);
    ins.Field("countdownBlockCount", countdownBlockCount);
    ins.Field("answerBlockCount", answerBlockCount);
    ins.Field("countdownTime", countdownTime);
    ins.Field("countdownSteps", countdownSteps);
    ins.Field("countdownHalt", countdownHalt);
    ins.Field("depixelateTime", depixelateTime);
    ins.Field("depixelating", depixelating_);
    ins.Field("pictures", static_cast<int>(backgrounds.size()));
    ins.Field("choices", static_cast<int>(barImages.size()));
}

}  // namespace Pixelate
