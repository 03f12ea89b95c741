#pragma once
// "Who is playing?": the children's pictures, big enough for a small hand, the child who played
// last first. A tap makes that child's profile the one in play and goes on to the main menu;
// the back key goes back to the lobby.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace wx {
class RectTransform;
}

namespace Menu {

class ChildrenChooser : public wx::Component {
public:
    struct Choice {
        int number = 1;
        wx::Ref<wx::RectTransform> picture;
    };
    // In the order shown (scene data, from Children::ChoiceOrder).
    std::vector<Choice> choices;
    wx::AudioClipPtr question;
    wx::AudioClipPtr BackgroundClip;
    wx::AudioClipPtr chosenSound;

    void Start() override;
    void Update() override;
    // Bound to each picture.
    void ChooseCallback(int number);

    void Inspect(wx::Inspector& ins) const override;

private:
    bool chosen_ = false;
};

}  // namespace Menu
