#pragma once
// Where the boards and the panel stand for each of their states, on a view of a given shape.
// The board being played on (placed on, or fired at by either side) is big on the right; the
// other one, or the panel while ships are placed, stands smaller on the left, below the side
// menu's back button. A board's own units: its play
// area is 7 x 7 around its origin, the row letters on its left and the column numbers on top.
#include <string>

#include "games/battleships/motion.h"

namespace Battleships {

class Layout {
public:
    static constexpr float kPlayArea = 7.0f;
    // The board with its label strips, in its own units.
    static constexpr float kLeft = -4.1f, kRight = 3.65f, kBottom = -3.65f, kTop = 4.1f;
    // The panel's extent in its own units, around its origin.
    static constexpr float kPanelWidth = 3.2f, kPanelHeight = 5.6f;

    static bool BoardPose(const std::string& state, bool first, float aspect, Motion::Pose& out);
    static bool PanelPose(const std::string& state, float aspect, Motion::Pose& out);

    // The two places a board can take (scale 0 hides it where it stands).
    static Motion::Pose Big(float aspect);
    static Motion::Pose Small(float aspect);
};

}  // namespace Battleships
