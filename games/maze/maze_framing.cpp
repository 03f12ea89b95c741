/*
 * Fits the camera to the current maze and draws the board beneath it. LateUpdate watches the
 * maze's size and the view's aspect, and on a change Refit takes a zoom and centre from For, then
 * applies them to the camera, its children's scale and the board. For tries the usual top strip
 * first and falls back to a taller one when the board would reach under the menu corner.
 */
#include "games/maze/maze_framing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "games/maze/maze_creator.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Maze {

// The tighter direction sets the zoom, and a larger zoom shows more and makes cells smaller. For 6
// x 5 at 16:9, 6.6 / 12.33 and 5.6 / 6.05 give 0.926, above the minimum of 0.72. The aspect must
// be large enough to keep areaW positive after the side margins.
MazeFraming::Frame MazeFraming::Below(int width, int height, float aspect, float topStrip) {
    float w = static_cast<float>(width) + 2 * kRim;
    float h = static_cast<float>(height) + 2 * kRim;
    float areaW = 2 * kHalfHeight * aspect - 2 * kSideMargin;
    float areaH = 2 * kHalfHeight - topStrip - kBottomMargin;
    Frame f;
    f.zoom = std::max({w / areaW, h / areaH, kMinZoom});
    // The maze's own centre (odd sizes sit half a cell right of and above the anchor).
    float cx = static_cast<float>(width) / 2 - static_cast<float>(width / 2);
    float cy = static_cast<float>(height) / 2 - static_cast<float>(height / 2);
    // The area below the strip is centred `shift` reference units under the view's centre.
    float shift = (topStrip - kBottomMargin) / 2;
    // The shift is in reference units, so it is scaled by the zoom to become world units. Moving
    // the camera up pushes the maze down, clear of the strip.
    f.centre = {cx, cy + shift * f.zoom};
    return f;
}

MazeFraming::Frame MazeFraming::For(int width, int height, float aspect) {
    Frame f = Below(width, height, aspect, kTopStrip);
    // In reference units of the view: does the board's top-left reach under the menu button?
    float left = (-static_cast<float>(width / 2) - kRim - f.centre.x) / f.zoom;
    float top = (static_cast<float>(height - height / 2) + kRim - f.centre.y) / f.zoom;
    bool underMenu =
        left < -kHalfHeight * aspect + kMenuCornerWidth && top > kHalfHeight - kMenuCornerHeight;
    // Both tests must hold, since a narrow board passes beside the corner. For 6 x 5 at 4:3, left
    // is -3.57 against -3.4 and top 2.65 against 2.15, so the strip grows to 1.7 and the zoom from
    // 0.926 to 1.028.
    if (underMenu) f = Below(width, height, aspect, kMenuCornerHeight + 0.1f);
    return f;
}

void MazeFraming::LateUpdate() {
    MazeCreator* c = creator.get();
    wx::Camera* cam = gameObject()->GetComponent<wx::Camera>();
    if (!c || !cam || !c->current()) return;
    const Maze& m = *c->current();
    float aspect = cam->aspect();
    // The framing depends on size and aspect alone, so a new maze of the same size needs no refit.
    // The stored size starts at 0, which lets the first maze through.
    if (m.width == width_ && m.height == height_ && std::fabs(aspect - aspect_) < 1e-4f) return;
    width_ = m.width;
    height_ = m.height;
    aspect_ = aspect;
    Refit();
}

void MazeFraming::Refit() {
    frame_ = For(width_, height_, aspect_);
    if (auto* cam = gameObject()->GetComponent<wx::Camera>())
        cam->orthographicSize = kHalfHeight * frame_.zoom;
    transform().SetPosition(frame_.centre);
    // Whatever rides on the camera (the bar, the backdrop) keeps its size on screen.
    transform().localScale = {frame_.zoom, frame_.zoom};
    if (wx::GameObject* b = board.get()) {
        float cx = static_cast<float>(width_) / 2 - static_cast<float>(width_ / 2);
        float cy = static_cast<float>(height_) / 2 - static_cast<float>(height_ / 2);
        // An odd size moves the board half a cell, as it does the maze's centre: 6 x 5 gives (0,
        // 0.5).
        b->transform().localPosition = {cx, cy};
        if (auto* r = b->GetComponent<wx::SpriteRenderer>()) {
            r->sprite = BoardSprite(width_, height_);
            r->size = {static_cast<float>(width_) + 2 * kRim,
                       static_cast<float>(height_) + 2 * kRim};
        }
    }
}

wx::SpritePtr MazeFraming::BoardSprite(int width, int height) const {
    // 100 pixels a cell: a cream floor with a faint dot in each cell, on Brann's rim.
    int rim = static_cast<int>(kRim * 100);
    // The picture has the same proportions as the size set in Refit, so it is not stretched: 6 x 5
    // gives 660 x 560 pixels for 6.6 x 5.6 units.
    int w = width * 100 + 2 * rim, h = height * 100 + 2 * rim;
    char head[400];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\">"
                  "<rect x=\"4\" y=\"10\" width=\"%d\" height=\"%d\" rx=\"34\" fill=\"#c9472b\"/>"
                  "<rect x=\"4\" y=\"4\" width=\"%d\" height=\"%d\" rx=\"34\" fill=\"#f06543\" "
                  "stroke=\"#3b2e4a\" stroke-width=\"6\"/>"
                  "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"16\" fill=\"#fff8ec\"/>",
                  w, h, w - 8, h - 14, w - 8, h - 14, rim - 8, rim - 8, width * 100 + 16,
                  height * 100 + 10);
    std::string svg = head;
    svg += "<g fill=\"#f7b49f\">";
    // SVG counts y downward and the maze upward, but the grid of dots is symmetric, so no flip is
    // needed.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            char dot[120];
            std::snprintf(dot, sizeof dot, "<circle cx=\"%d\" cy=\"%d\" r=\"7\"/>",
                          rim + x * 100 + 50, rim + y * 100 + 50);
            svg += dot;
        }
    }
    svg += "</g></svg>";
    char name[40];
    // The size is part of the name because it is all that the picture varies with.
    std::snprintf(name, sizeof name, "maze_board_%dx%d", width, height);
    return wx::Sprite::FromSvg(name, svg);
}

// Shows the framing last applied; width and height stay 0 until a maze has been framed.
void MazeFraming::Inspect(wx::Inspector& ins) const {
    ins.Field("zoom", frame_.zoom);
    ins.Field("width", width_);
    ins.Field("height", height_);
}

}  // namespace Maze
