/*
 * Turns a pipe piece when it is tapped and keeps its openings, turn count and picture in step.
 * Rotate changes the openings and state at once, then two routines animate the picture over the
 * next frames. At the end of the turn the controller redoes the joints and the water check, and
 * only then does the lock open. The lock is static, so one turning piece holds back taps on all
 * the others.
 */
#include "games/pipes/piece.h"

#include "core/manager_sound.h"
#include "games/pipes/controller.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Pipes {

void Piece::TurnOpenings() {
    // The old sides are saved first because each is overwritten below: a bend open at n and e ends
    // up open at w and n.
    bool oldN = n, oldS = s, oldE = e, oldW = w;
    n = oldE;
    w = oldN;
    s = oldW;
    e = oldS;
}

void Piece::Start() {
    // A piece destroyed mid-turn (a new grid) left the lock set: a new grid starts free.
    rotatingLock = false;
    if (wx::GameObject* p = path.get()) {
        Controller* c = controller.get();
        wx::Color tint = c ? c->pathColor : wx::Color::White();
        for (auto* r : p->GetComponentsInChildren<wx::SpriteRenderer>(true)) r->color = tint;
    }
}

void Piece::OnPointerDown(wx::PointerEventData& /*ev*/) {
    if (rotatingLock) return;
    Controller* c = controller.get();
    // The water is through: the grid waits for the next one.
    if (c && (c->solved() || c->gameFinished)) return;
    rotatingLock = true;
    Rotate();
    if (c) c->PieceTapped();
}

void Piece::Rotate() {
    TurnOpenings();
    state += 1;
    if (Controller* c = controller.get()) ManagerSound::PlayEffect(c->pipeSound);
    StartRoutine(Turning());
    StartRoutine(Swelling());
}

void Piece::RotateInstantly() {
    TurnOpenings();
    state += 1;
    if (wx::GameObject* g = targetGraphic.get())
        g->transform().localRotation = static_cast<float>((state % 4) * 90);
}

void Piece::SetRandomRotation() {
    // A stopped Turning never reaches its last line, so the lock is opened and the swollen scale
    // reset here.
    if (runningRoutines() > 0) {
        StopAllRoutines();
        rotatingLock = false;
        if (wx::GameObject* g = targetGraphic.get()) g->transform().localScale = {1, 1};
    }
    // Fixed before the loop, because RotateInstantly raises state as it runs: state 1 and a draw
    // of 2 make three turns, ending at state 4.
    int turns = state + wx::Random::Range(0, 4);
    for (int i = 0; i < turns; ++i) RotateInstantly();
}

wx::Routine Piece::Turning() {
    Controller* c = controller.get();
    float duration = c ? c->pieceAnimationDuration : 0;
    // Rotate has already raised state, so the start lies one step back: state 4 runs from 270 to
    // 360, then settles on 0.
    float from = static_cast<float>(((state - 1) % 4) * 90);
    float to = from + 90;
    wx::GameObject* g = targetGraphic.get();
    float t = 0;
    while (duration > 0 && t < duration) {
        if (g) g->transform().localRotation = from + (to - from) * (t / duration);
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
    }
    if (g) g->transform().localRotation = static_cast<float>((state % 4) * 90);
    if (Controller* ctl = controller.get()) {
        ctl->CalculateConnections();
        ctl->CalculateWin();
    }
    rotatingLock = false;
}

wx::Routine Piece::Swelling() {
    Controller* c = controller.get();
    float half = c ? 0.5f * c->pieceAnimationDuration : 0;
    float grow = c ? c->pieceGrowSize : 1;
    wx::GameObject* g = targetGraphic.get();
    // Grows on the first leg and shrinks on the second; a half of zero skips the loop and the
    // division by it.
    for (int leg = 0; leg < 2 && half > 0; ++leg) {
        float t = 0;
        while (t < half) {
            float f = t / half;
            float k = leg == 0 ? 1 + (grow - 1) * f : grow + (1 - grow) * f;
            if (g) g->transform().localScale = {k, k};
            co_await wx::NextFrame{};
            t += wx::Time::deltaTime();
        }
    }
    if (g) g->transform().localScale = {1, 1};
}

void Piece::Inspect(wx::Inspector& ins) const {
    ins.Field("n", n);
    ins.Field("s", s);
    ins.Field("e", e);
    ins.Field("w", w);
    ins.Field("state", state);
    ins.Field("row", row);
    ins.Field("col", col);
    ins.Field("turning", runningRoutines() > 0);
}

}  // namespace Pipes
