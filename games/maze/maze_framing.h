#pragma once
// Frames the view on the maze in play: the camera zooms and moves so that the maze fills the
// screen below the progress bar, whatever the maze's size and the screen's shape, while the
// bar and the backdrop, children of the camera, keep their place and size on screen. It also
// lays the board (the maze's floor) under the cells.
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace Maze {

class MazeCreator;

class MazeFraming : public wx::Component {
public:
    // Reference view: 7.5 units high; the top strip holds the bar.
    static constexpr float kHalfHeight = 3.75f;
    static constexpr float kTopStrip = 1.1f;
    static constexpr float kBottomMargin = 0.35f;
    static constexpr float kSideMargin = 0.5f;
    // The side menu's back button in the top-left corner.
    static constexpr float kMenuCornerWidth = 1.6f;
    static constexpr float kMenuCornerHeight = 1.6f;
    // Small mazes stop growing here: a cell of at most ~140 reference pixels.
    static constexpr float kMinZoom = 0.72f;
    // Board rim around the cells, in cells.
    static constexpr float kRim = 0.3f;

    struct Frame {
        float zoom = 1;  // orthographic size over the reference 3.75
        wx::Vec2 centre;
    };
    // The framing of a W x H maze (cells [-W div 2, W - W div 2] across) on a view of `aspect`.
    static Frame For(int width, int height, float aspect);

    wx::Ref<MazeCreator> creator;
    wx::Ref<wx::GameObject> board;
    wx::Color boardColor = wx::Color::Hex("#fff8ec");
    wx::Color rimColor = wx::Color::Hex("#f06543");

    void LateUpdate() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    static Frame Below(int width, int height, float aspect, float topStrip);
    void Refit();
    wx::SpritePtr BoardSprite(int width, int height) const;

    int width_ = 0, height_ = 0;
    float aspect_ = 0;
    Frame frame_;
};

}  // namespace Maze
