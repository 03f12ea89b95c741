/*
 * Draws the main camera's view in two passes, the picture through blocks and then the other layers
 * sharp, and afterwards restores the camera's settings.
 */
#include "games/pixelate/picture_filter.h"

#include "platform/camera.h"
#include "platform/engine.h"

namespace Pixelate {

void PictureFilter::RenderImage(wx::Graphics& g) {
    wx::Camera* cam = wx::Camera::main();
    if (!cam) return;
    int mask = cam->cullingMask;
    wx::Color background = cam->backgroundColor;
    // Layer 8 gives bit 256; combining it with the old mask keeps layers the camera hides out of
    // both passes.
    int picture = 1 << pictureLayer;
    cam->cullingMask = mask & picture;
    cam->backgroundColor = surround;
    Pixelation::RenderImage(g);
    cam->backgroundColor = background;
    cam->cullingMask = mask & ~picture;
    wx::Engine::DrawWorld(g);
    cam->cullingMask = mask;
}

}  // namespace Pixelate
