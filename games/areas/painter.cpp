/*
 * Turns a tap into a coloured fill and a delayed verdict. A tap reaches Paint, which tints the
 * sprite at once, compares the result with the palette and starts one of two routines. A right
 * fill locks the area through painted_ and later reports it to the controller; a wrong one reports
 * a failed answer, then fades. Overlapping wrong fills share fills_, by which an older routine
 * knows that it has been overtaken.
 */
#include "games/areas/painter.h"

#include "core/manager_sound.h"
#include "core/wallet.h"
#include "games/areas/controller.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/renderer.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace Areas {

void Painter::Awake() {
    renderer_ = gameObject()->GetComponent<wx::SpriteRenderer>();
}

wx::Color Painter::color() const {
    wx::SpriteRenderer* r = renderer_.get();
    return r ? r->color : wx::Color::White();
}

void Painter::SetColor(wx::Color c) {
    if (wx::SpriteRenderer* r = renderer_.get()) r->color = c;
}

// Colours are compared, not indices, so a second palette entry of the same colour counts as right
// too.
bool Painter::PaintedCorrectly() const {
    Controller* c = controller.get();
    return c && c->HasColor(correctColor) && color() == c->ColorAt(correctColor);
}

void Painter::Reset() {
    SetColor(wx::Color::White());
}

void Painter::OnPointerClick(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    if (!c || c->gameFinished) return;
    Paint(c->selectedColor);
}

void Painter::Paint(int colorIndex) {
    Controller* c = controller.get();
    if (!c || painted_ || !c->HasColor(colorIndex)) return;
    wx::Color paint = c->ColorAt(colorIndex);
    SetColor(paint);
    ++fills_;
    ManagerSound::PlayEffect(c->paintSound);
    if (PaintedCorrectly()) {
        // Set before the wait, so taps during the delay cannot earn the stars twice.
        painted_ = true;
        StartRoutine(RightLater());
    } else {
        // Two wrong taps in quick succession start fills 1 and 2; when the first wakes, fills_ is
        // 2 and it leaves the colour alone.
        StartRoutine(WrongLater(fills_, paint));
    }
}

wx::Routine Painter::RightLater() {
    co_await wx::Seconds{kRightDelay};
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(10, TapWorld(), true);
    if (Controller* c = controller.get()) c->AreaPainted();
}

wx::Routine Painter::WrongLater(int fill, wx::Color from) {
    co_await wx::Seconds{kWrongDelay};
    // Every wrong fill is answered, even one painted over since; only the latest fill fades.
    if (Controller* c = controller.get()) c->Answer(false);
    float elapsed = 0;
    while (fill == fills_ && elapsed < kFadeTime) {
        SetColor(wx::Color::Lerp(from, wx::Color::White(), elapsed / kFadeTime));
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    // The last step of the loop stops short of pure white.
    if (fill == fills_) Reset();
}

void Painter::Inspect(wx::Inspector& ins) const {
    ins.Field("correctColor", correctColor);
    ins.Field("owner", owner);
    ins.Field("painted", painted_);
    // Where a script taps it, in the automation's pixels (origin top left).
    if (wx::Camera* cam = wx::Camera::main()) {
        wx::Vec2 s = cam->WorldToScreenPoint(TapWorld());
        ins.Field("tapX", s.x);
        ins.Field("tapY", static_cast<float>(wx::Screen::height()) - s.y);
    }
}

}  // namespace Areas
