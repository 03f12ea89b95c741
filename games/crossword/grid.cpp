/*
 * Runs one board cell: changes its picture in a timed routine and passes touches to the one
 * controller that all cells share. setImage closes the cell to touches and starts Change, which
 * swaps the picture, opens the cell again and ends in FadeIn. init comes before the first
 * setImage, as it finds the renderer that Tint colours.
 */
#include "games/crossword/grid.h"

#include "core/manager_sound.h"
#include "games/crossword/controller.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Crossword {

void Grid::init(int row, int col) {
    if (!shadow) shadow = gameObject()->GetComponent<wx::SpriteRenderer>();
    // Child 0 is the highlight and child 1 the picture, in the order the scene builds them.
    if (!simbol && transform().childCount() > 1)
        simbol = transform().GetChildObject(1)->GetComponent<wx::SpriteRenderer>();
    first = true;
    i = row;
    j = col;
}

float Grid::FadeTime() const {
    // With TransDuration at 0.7 this gives 0.315 to 0.35 s, drawn anew for each change, so cells
    // don't move in step.
    return Controller::TransDuration * wx::Random::Range(0.9f, 1.0f) * 0.5f;
}

void Grid::Tint(wx::Color c) {
    if (wx::SpriteRenderer* s = simbol.get()) s->color = c;
}

void Grid::setImage(int newId, const wx::SpritePtr& picture) {
    id = newId;
    disabled = true;
    // An older change still running would put in its own picture and open the cell too early.
    StopAllRoutines();
    // Without a picture the cell stays disabled and transparent.
    if (!picture) {
        Tint({1, 1, 1, 0});
        return;
    }
    StartRoutine(Change(picture, first));
}

wx::Routine Grid::Change(wx::SpritePtr picture, bool firstPicture) {
    float t = FadeTime();
    if (firstPicture) {
        if (wx::SpriteRenderer* s = simbol.get()) s->sprite = picture;
        first = false;
        // A first picture has no old one to fade out, so touches count at once, even while it is
        // still invisible.
        disabled = false;
        co_await FadeIn(t, true);
        co_return;
    }
    co_await wx::RealSeconds{Controller::TransStartWait * 0.5f};
    float elapsed = 0;
    while (elapsed < t) {
        Tint(
            wx::Color::Lerp(GridColor, {1, 1, 1, 0}, Controller::TransCurve.Evaluate(elapsed / t)));
        co_await wx::NextFrame{};
        elapsed += wx::Time::unscaledDeltaTime();
    }
    if (wx::SpriteRenderer* s = simbol.get()) s->sprite = picture;
    disabled = false;
    co_await FadeIn(t, false);
}

wx::Routine Grid::FadeIn(float t, bool startPause) {
    Tint({1, 1, 1, 0});
    if (startPause) {
        co_await wx::RealSeconds{Controller::TransStartWait * 0.5f};
        co_await wx::RealSeconds{t};
    }
    float elapsed = 0;
    while (elapsed < t) {
        // Both colours have alpha 0, so the picture stays unseen until the last Tint shows it at
        // once.
        Tint(wx::Color::Lerp(GridColor, {1, 1, 1, 0},
                             1 - Controller::TransCurve.Evaluate(elapsed / t)));
        co_await wx::NextFrame{};
        elapsed += wx::Time::unscaledDeltaTime();
    }
    Tint({1, 1, 1, 1});
}

void Grid::Mark() {
    // Marking a marked cell again must not repeat the sound.
    if (marked) return;
    marked = true;
    if (wx::GameObject* h = highlight.get()) h->SetActive(true);
    if (Controller* c = controller.get()) ManagerSound::PlayEffect(c->gridSound);
}

void Grid::Clear() {
    if (!marked) return;
    marked = false;
    if (wx::GameObject* h = highlight.get()) h->SetActive(false);
    if (Controller* c = controller.get()) ManagerSound::PlayEffect(c->gridSound);
}

void Grid::OnPointerDown(wx::PointerEventData& /*e*/) {
    if (disabled) return;
    if (Controller* c = controller.get()) c->firstGrid(this);
}

void Grid::OnPointerEnter(wx::PointerEventData& /*e*/) {
    if (disabled) return;
    if (Controller* c = controller.get()) c->midGrid(this);
}

void Grid::OnPointerUp(wx::PointerEventData& e) {
    if (disabled) return;
    if (Controller* c = controller.get()) c->lastGrid(e.position);
}

void Grid::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("i", i);
    ins.Field("j", j);
    ins.Field("disabled", disabled);
    ins.Field("marked", marked);
}

}  // namespace Crossword
