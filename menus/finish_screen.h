#pragma once
// The screen laid over a game when a play ends: the play's character cheering (with confetti)
// or sad, the matching sounds and a spoken comment, and two buttons: play again, or back to
// the character's game menu.
#include <memory>
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace wx {
class SkeletonGraphic;
}

namespace Menu {

class FinishScreen : public wx::Component {
public:
    // The level that has just ended; Main sets it before the screen loads.
    static inline wx::Ref<Level> level;

    // Root of the screen's objects; the component's own object when not set.
    wx::Ref<wx::GameObject> subsceneParent;
    wx::Ref<wx::GameObject> winObject;
    wx::Ref<wx::GameObject> loseObject;
    wx::AudioClipPtr winSound;
    wx::AudioClipPtr loseAudio1;
    wx::AudioClipPtr loseAudio2;
    std::vector<wx::AudioClipPtr> winNarrations;
    std::vector<wx::AudioClipPtr> loseNarrations;
    std::vector<wx::AudioClipPtr> winNarrationsRainbow;
    wx::Ref<wx::SkeletonGraphic> spineWin;
    wx::Ref<wx::SkeletonGraphic> spineLose;
    // The confetti of the won view (the object whose transform is moved).
    wx::Ref<wx::GameObject> confetisTransform;

    // An entry animation played once, then its loop.
    struct AnimationPair {
        const char* in = nullptr;
        const char* idle = nullptr;
        bool operator==(const AnimationPair&) const = default;
    };
    // The character's cheering pair; an index outside 0..4 cheers like character 3.
    static AnimationPair WinAnimations(int character);
    // The character's sad pair; characters 3 and 4 have none (their games cannot be lost), an
    // index outside 0..4 is sad like character 2.
    static AnimationPair LoseAnimations(int character);

    void Start() override;
    void RestartCallback();
    void ReturnCallback();

    void Inspect(wx::Inspector& ins) const override;

private:
    void ShowLost(Level& l);
    void ShowWon(Level& l);
    static void PlayRandomNarration(const std::vector<wx::AudioClipPtr>& clips);
    static void Play(wx::SkeletonGraphic* spine, const AnimationPair& pair);
    void ShowPuzzleConfetti(Level& l);
    void CentreConfettiOnCamera();
    wx::GameObject* Root();

    bool answered_ = false;
};

}  // namespace Menu
