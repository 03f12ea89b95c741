#pragma once
// Moves the scene's progress bar as pictures are finished: the share of the play's pictures
// done. The game's own logic leaves the bar alone.
#include "platform/object.h"

class ProgressBar;

namespace Areas {

class Controller;

class PictureProgress : public wx::Component {
public:
    wx::Ref<Controller> controller;
    wx::Ref<ProgressBar> bar;

    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace Areas
