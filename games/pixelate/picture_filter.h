#pragma once
// The pixelation of the guessing game: only the picture's layer goes through the blocks; the
// room, the frame, the choices, the stars and the hand are drawn sharp over it. The room is cut
// open where the picture shows, so the blocks that spill past the picture stay hidden.
#include "platform/effects/pixelation.h"

namespace Pixelate {

class PictureFilter : public wx::Pixelation {
public:
    // The object layer of the hidden picture.
    int pictureLayer = 8;
    // What lies around the picture in the blocks: its own ground colour, so the blocks that
    // straddle its edge keep the picture's colour instead of a seam of the room's.
    wx::Color surround{1, 1, 1, 1};

    void RenderImage(wx::Graphics& g) override;
};

}  // namespace Pixelate
