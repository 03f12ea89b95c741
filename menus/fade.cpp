/*
 * Runs timed full-screen colour washes on one or two overlay images. The public calls pick colours
 * and overlays and start a routine: Full goes to the colour, holds and returns, while Half goes
 * one way. Both lean on Wash for the interpolation and, once done, let the opacity of the resting
 * colour decide whether the overlay stays enabled. Washes follow game time, holds follow real
 * time, and callbacks fire at the end of each phase.
 */
#include "menus/fade.h"

#include "core/manager_palette.h"
#include "platform/inspector.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

// AdditiveImage ----------------------------------------------------------------------------

void AdditiveImage::DrawUI(wx::UIDrawContext& ctx) {
    wx::Color c = drawColor(ctx.alpha);
    // A fully transparent overlay adds no command to the frame.
    if (c.a <= 0) return;
    // The overlay covers the whole game area, so the target's clip is the only limit. Drawn as
    // one of the frame's commands, a flash that holds its colour costs nothing after its first
    // frame.
    ctx.graphics.AddRect(
        {0, 0, static_cast<float>(wx::Screen::width()), static_cast<float>(wx::Screen::height())},
        c);
}

// A field added to this class has to be copied here by hand.
std::unique_ptr<wx::Component> AdditiveImage::Clone() const {
    auto c = std::make_unique<AdditiveImage>();
    c->color = color;
    c->raycastTarget = raycastTarget;
    return c;
}

// Fade -------------------------------------------------------------------------------------

void Fade::OnAwakeCallback() {
    // Both overlays stay disabled until a fade shows them, so an idle screen draws neither.
    if (wx::Image* i = imageStandard.get()) i->SetEnabled(false);
    if (wx::Image* i = imageAdditive.get()) i->SetEnabled(false);
}

// `Both` drives the two overlays in lockstep; nothing asks for it yet, but the name promises
// it and costs nothing.
Fade::Images Fade::Select(Option option) const {
    switch (option) {
        case Standard:
            return {imageStandard, {}};
        case Both:
            return {imageStandard, imageAdditive};
        // Takes Additive and also any number outside the enum.
        default:
            return {imageAdditive, {}};
    }
}

void Fade::Paint(const Images& images, wx::Color c) {
    // A slot left empty by Select is skipped, so callers treat one overlay and two alike.
    if (wx::Image* i = images.a.get()) i->color = c;
    if (wx::Image* i = images.b.get()) i->color = c;
}

void Fade::Show(const Images& images, bool on) {
    if (wx::Image* i = images.a.get()) i->SetEnabled(on);
    if (wx::Image* i = images.b.get()) i->SetEnabled(on);
}

void Fade::FadeTo(wx::Color start, wx::Color end, Option option, float raise, float duration,
                  Callback raiseCallback, Callback durationCallback, Callback endCallback) {
    // The routine takes its arguments by value: they live in the coroutine's frame and outlast
    // this call, which returns at once.
    StartRoutine(Full(Select(option), start, end, raise, duration, std::move(raiseCallback),
                      std::move(durationCallback), std::move(endCallback)));
}

void Fade::FadeToBlack(Option option, float raise, float duration, Callback raiseCallback,
                       Callback durationCallback, Callback endCallback) {
    // The transparent start has no opacity to keep, so the overlay is disabled again once the wash
    // has returned to it.
    FadeTo(ManagerPalette::TransparentBlack, wx::Color{0, 0, 0, 1}, option, raise, duration,
           std::move(raiseCallback), std::move(durationCallback), std::move(endCallback));
}

void Fade::FadeToWhite(Option option, float raise, float duration, Callback raiseCallback,
                       Callback durationCallback, Callback endCallback) {
    FadeTo(ManagerPalette::TransparentWhite, wx::Color{1, 1, 1, 1}, option, raise, duration,
           std::move(raiseCallback), std::move(durationCallback), std::move(endCallback));
}

void Fade::FadeHalf(wx::Color start, wx::Color end, float raise, float duration,
                    Callback raiseCallback, Callback durationCallback) {
    StartRoutine(Half(start, end, raise, duration, true, std::move(raiseCallback),
                      std::move(durationCallback)));
}

void Fade::FadeBack(wx::Color start, wx::Color end, float raise, Callback raiseCallback) {
    // The 0 is never waited on, because `hold` is false and skips both the wait and its callback.
    StartRoutine(Half(start, end, raise, 0, false, std::move(raiseCallback), {}));
}

wx::Routine Fade::Wash(Images images, wx::Color from, wx::Color to, float raise) {
    float t = 0;
    while (t < raise) {
        // Waiting comes before counting, so the colour painted by the caller gets a frame of its
        // own.
        co_await wx::NextFrame{};
        t += wx::Time::deltaTime();
        // The clamp makes the last step land exactly on `to`: with raise 0.5 and frames of 0.2
        // seconds the fractions are 0.4, 0.8 and 1, not 1.2.
        Paint(images, wx::Color::Lerp(from, to, wx::mathf::Clamp01(t / raise)));
    }
}

wx::Routine Fade::Full(Images images, wx::Color start, wx::Color end, float raise, float duration,
                       Callback raiseCallback, Callback durationCallback, Callback endCallback) {
    // Painted before it is shown, or the colour left by an earlier fade could appear for a moment.
    Paint(images, start);
    Show(images, true);
    co_await Wash(images, start, end, raise);
    if (raiseCallback) raiseCallback();
    // Real time: a hold must not stretch while the game is slowed or paused.
    co_await wx::RealSeconds{duration};
    if (durationCallback) durationCallback();
    co_await Wash(images, end, start, raise);
    if (endCallback) endCallback();
    // The wash has returned to `start`, so that colour decides: opacity 0 disables the overlay,
    // 0.05 or more keeps it as a standing tint.
    Show(images, start.a >= kVisibleAlpha);
}

wx::Routine Fade::Half(wx::Color start, wx::Color end, float raise, float duration, bool hold,
                       Callback raiseCallback, Callback durationCallback) {
    // One-way fades take no Option and leave the additive overlay alone.
    Images images{imageStandard, {}};
    Paint(images, start);
    Show(images, true);
    co_await Wash(images, start, end, raise);
    if (raiseCallback) raiseCallback();
    if (hold) {
        co_await wx::RealSeconds{duration};
        if (durationCallback) durationCallback();
    }
    // Here the wash rests on `end`, so its opacity is the one tested. Ending at 0.8 leaves the
    // screen covered until another fade clears it; ending at 0 disables the overlay.
    Show(images, end.a >= kVisibleAlpha);
}

void Fade::Inspect(wx::Inspector& ins) const {
    ins.Field("standardShown", imageStandard && imageStandard->enabled());
    ins.Field("additiveShown", imageAdditive && imageAdditive->enabled());
    ins.Field("fades", runningRoutines());
}
