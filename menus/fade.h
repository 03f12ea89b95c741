#pragma once
// One full-screen colour overlay that other parts tint over time: the screen washes to a
// colour, holds, and washes back (the red flash of a wrong answer), or washes one way only.
#include <functional>

#include "core/singleton.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/ui/graphic.h"

// An overlay drawn with additive blending: it brightens what is under it instead of
// covering it.
class AdditiveImage : public wx::Image {
public:
    void DrawUI(wx::UIDrawContext& ctx) override;
    std::unique_ptr<wx::Component> Clone() const override;
};

class Fade : public Singleton<Fade> {
public:
    enum Option { Standard = 0, Additive = 1, Both = 2 };
    using Callback = std::function<void()>;

    wx::Ref<wx::Image> imageStandard;
    wx::Ref<wx::Image> imageAdditive;

    // start -> end over `raise` seconds, hold `duration` real seconds, end -> start.
    void FadeTo(wx::Color start, wx::Color end, Option option, float raise, float duration,
                Callback raiseCallback = {}, Callback durationCallback = {},
                Callback endCallback = {});
    void FadeToBlack(Option option, float raise, float duration, Callback raiseCallback = {},
                     Callback durationCallback = {}, Callback endCallback = {});
    void FadeToWhite(Option option, float raise, float duration, Callback raiseCallback = {},
                     Callback durationCallback = {}, Callback endCallback = {});
    // One way on the standard overlay: start -> end, then hold.
    void FadeHalf(wx::Color start, wx::Color end, float raise, float duration,
                  Callback raiseCallback = {}, Callback durationCallback = {});
    // One way on the standard overlay: start -> end.
    void FadeBack(wx::Color start, wx::Color end, float raise, Callback raiseCallback = {});

    // A finished fade keeps its overlay shown only in a colour at least this opaque.
    static constexpr float kVisibleAlpha = 0.05f;

    void Inspect(wx::Inspector& ins) const override;

protected:
    void OnAwakeCallback() override;

private:
    struct Images {
        wx::Ref<wx::Image> a, b;  // b is set only when both overlays are driven
    };
    Images Select(Option option) const;
    static void Paint(const Images& images, wx::Color c);
    static void Show(const Images& images, bool on);
    // Interpolates from -> to over `raise` game seconds; the first frame shows `from`.
    static wx::Routine Wash(Images images, wx::Color from, wx::Color to, float raise);
    wx::Routine Full(Images images, wx::Color start, wx::Color end, float raise, float duration,
                     Callback raiseCallback, Callback durationCallback, Callback endCallback);
    wx::Routine Half(wx::Color start, wx::Color end, float raise, float duration, bool hold,
                     Callback raiseCallback, Callback durationCallback);
};
