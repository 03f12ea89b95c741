#pragma once
// The pictures both progress bars are drawn with, made for the exact size they are shown at so
// that the round ends stay round at any length.
#include <string>

#include "platform/math.h"
#include "platform/sprite.h"

namespace ProgressBarArt {

// The rounded frame with its cream track, `w` x `h` pixels, the track inset by `border`.
wx::SpritePtr Frame(float w, float h, float border);
// A white pill shaded at the bottom, to be tinted with the fill colour.
wx::SpritePtr Fill(float w, float h);
// A plain rectangle (the mask that grows from the left, or a fill under a rounded mask).
wx::SpritePtr Block(float w, float h);
// The gloss along the top of the track.
wx::SpritePtr Shine(float w, float h);

}  // namespace ProgressBarArt
