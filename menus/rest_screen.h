#pragma once
// The calm "time to rest" screen the day's play-time limit brings: a sleeping character under
// the night sky, a soft spoken line, and nothing a child can do but wait. It stays over every
// screen until a parent answers the gate; play then goes on with a fresh count for the day.
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace wx {
class SkeletonGraphic;
}

namespace Menu {

class RestScreen : public wx::Component {
public:
    wx::AudioClipPtr narration;
    // Shown asleep: its eyes are kept shut over whatever its breathing animation shows.
    wx::Ref<wx::SkeletonGraphic> figure;
    // The whole screen, taken away once a parent has answered.
    wx::Ref<wx::GameObject> screen;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The parents' button: the gate, then play goes on.
    void CallbackParents();
    void Inspect(wx::Inspector& ins) const override;

private:
    void HoldBackKey();

    int backKey_ = 0;
};

}  // namespace Menu
