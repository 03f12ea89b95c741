#pragma once
// The two logo panels before the lobby, shown one after the other behind a white veil that
// fades, with the maker's jingle on the second. The first start of the program shows it whole;
// on later starts a tap goes on to the lobby at once, the jingle fading out.
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class ManagerSoundSource;

namespace wx {
class Image;
}

namespace Menu {

struct SplashSetup {
    wx::Ref<wx::GameObject> panel;
    float fadeDuration = 0.5f;
    float panelDuration = 1;
    wx::Color panelColor{1, 1, 1, 1};
    wx::AudioClipPtr panelSound;
};

class Splash : public wx::Component {
public:
    static constexpr float kFade = 0.5f;
    // How long the jingle takes to fall silent when a tap skips the splash.
    static constexpr float kJingleFadeOut = 0.4f;
    // Set once a splash has been seen to its end: from then on a tap may skip it.
    static constexpr const char* kSeenKey = "SplashSeen";

    wx::Ref<wx::Image> foreground;
    wx::Ref<wx::GameObject> panel1;
    wx::Ref<wx::GameObject> panel2;
    wx::AudioClipPtr zumzumyeah;
    // Kept for the scene's sake; the sequence has its own fixed timings.
    std::vector<SplashSetup> panels;
    wx::Ref<wx::GameObject> panelsParent;
    // Gets ready what the lobby needs while the first panel holds, when nothing else is going
    // on, so that nothing waits for it after the splash; called once.
    std::function<void()> prepareLobby;

    void Start() override;
    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

    // White to clear (`in`) or clear to white, at `t` seconds of a fade, held at the end.
    static wx::Color Veil(float t, bool in);

private:
    wx::Routine Sequence();
    void SetVeil(wx::Color c);
    void GoToLobby();
    int step_ = 0;
    bool skippable_ = false;
    bool leaving_ = false;
    RoutineId sequence_ = 0;
    wx::Ref<ManagerSoundSource> jingle_;
};

}  // namespace Menu
