#include "games/battleships/layout.h"

#include <algorithm>

#include "platform/math.h"

namespace Battleships {

namespace {

constexpr float kHalfHeight = 3.75f;
constexpr float kMargin = 0.25f;
// The back button of the side menu holds the top-left corner down to here.
constexpr float kMenuBottom = kHalfHeight - 1.7f;
constexpr float kWidth = Layout::kRight - Layout::kLeft;
constexpr float kHeight = Layout::kTop - Layout::kBottom;

float BigScale(float aspect) {
    float w = 2 * kHalfHeight * aspect;
    float byHeight = (2 * kHalfHeight - 2 * kMargin) / kHeight;
    // The small board takes 0.62 of the big one's size beside it.
    float byWidth = (w - 3 * kMargin) / (kWidth * 1.62f);
    return std::min(byHeight, byWidth);
}

// Width left for the small board or the panel, left of the big board.
float LeftColumn(float aspect) {
    float w = 2 * kHalfHeight * aspect;
    return w - BigScale(aspect) * kWidth - 3 * kMargin;
}

float SmallScale(float aspect) {
    float bottom = -kHalfHeight + kMargin;
    return std::min(LeftColumn(aspect) / kWidth, (kMenuBottom - bottom) / kHeight);
}

// On a wide screen the two boards move in towards the middle instead of leaving a gap between
// them; the gap they keep is a margin's width over what a 16:9 screen leaves.
float Inset(float aspect) {
    float w = 2 * kHalfHeight * aspect;
    float used = (BigScale(aspect) + SmallScale(aspect)) * kWidth + 3 * kMargin;
    float spare = w - used - 1.2f;
    return spare > 0 ? spare / 2 : 0;
}

}  // namespace

Motion::Pose Layout::Big(float aspect) {
    float s = BigScale(aspect);
    float halfW = kHalfHeight * aspect;
    return {{halfW - kMargin - Inset(aspect) - kRight * s, -(kTop + kBottom) / 2 * s}, s};
}

Motion::Pose Layout::Small(float aspect) {
    float halfW = kHalfHeight * aspect;
    float bottom = -kHalfHeight + kMargin;
    float s = SmallScale(aspect);
    float centreY = (kMenuBottom + bottom) / 2;
    return {{-halfW + kMargin + Inset(aspect) - kLeft * s, centreY - (kTop + kBottom) / 2 * s}, s};
}

namespace {

// Folded away: too small to see, yet never a scale of 0, which no point could be mapped back
// through.
constexpr float kFolded = 0.001f;

// The same place at `k` of its size, shrunk about the middle of the board and its labels.
Motion::Pose Shrunk(Motion::Pose p, float k) {
    wx::Vec2 middle{(Layout::kLeft + Layout::kRight) / 2, (Layout::kTop + Layout::kBottom) / 2};
    wx::Vec2 centre = p.position + middle * p.scale;
    p.scale *= k;
    p.position = centre - middle * p.scale;
    return p;
}

}  // namespace

bool Layout::BoardPose(const std::string& state, bool first, float aspect, Motion::Pose& out) {
    // Once the firing starts the board being fired at takes the big place on the right and the
    // other one steps back, small, to the left: the device's shots land as big and as near as
    // the child's own.
    Motion::Pose own = first ? Small(aspect) : Big(aspect);
    if (state == "DuoIn") {
        out = Big(aspect);
    } else if (state == "DuoOut") {
        out = Small(aspect);
    } else if (state == "In" || state == "DuoFinishPlacement" || state == "DuoFinish") {
        out = own;
    } else if (state == "Out") {
        out = Shrunk(own, kFolded);
    } else if (state == "DuoStart") {
        // Placing ships: the child's board in the big place, the device's still folded away.
        out = first ? Big(aspect) : Shrunk(Big(aspect), kFolded);
    } else {
        return false;
    }
    return true;
}

bool Layout::PanelPose(const std::string& state, float aspect, Motion::Pose& out) {
    float halfW = kHalfHeight * aspect;
    float bottom = -kHalfHeight + kMargin;
    float s =
        std::min({1.0f, LeftColumn(aspect) / kPanelWidth, (kMenuBottom - bottom) / kPanelHeight});
    Motion::Pose in{
        {-halfW + kMargin + Inset(aspect) + kPanelWidth / 2 * s, (kMenuBottom + bottom) / 2}, s};
    if (state == "In") {
        out = in;
    } else if (state == "Out") {
        out = {{-halfW - kPanelWidth * s, in.position.y}, s};
    } else {
        return false;
    }
    return true;
}

}  // namespace Battleships
