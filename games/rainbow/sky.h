#pragma once
// The sky behind the clouds: the grey one fading into the blue one. Both are one colour
// everywhere the view reaches but where the sun shines on the blue one, so away from the sun
// the camera clears to the colour the two make together, which costs nothing per pixel; only
// the sun's square is drawn in layers (what shows behind the skies, the grey sky, the blue sky
// with its sun), so that the sun fades in over the grey as before. Drawn whole, the two skies
// were two screens of blending wherever a drifting cloud or a ball uncovered the sky, and tens
// of megabytes of rasters.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class Camera;
class SpriteRenderer;
}  // namespace wx

namespace Rainbow {

class Sky : public wx::Component {
public:
    wx::Ref<wx::Camera> camera;
    // What shows through the grey sky, as the square's bottom layer does.
    wx::Color behind = wx::Color::Black();
    // The grey sky: a plain fill of its colour at its alpha.
    wx::Ref<wx::SpriteRenderer> grey;
    // The blue sky: the sun's square, drawn at the sky's alpha, and the sky's colour around
    // the sun.
    wx::Ref<wx::SpriteRenderer> blue;
    wx::Color blueColor = wx::Color::White();

    void LateUpdate() override;
    // The camera clears to the skies as they are now (also before the first frame is drawn).
    void Apply();
    // A layer of `color` at `alpha` over `under`, per 8-bit channel as the software renderer
    // blends it, so that the sky around the square meets the square's own layers exactly.
    static wx::Color Over(wx::Color color, float alpha, wx::Color under);

    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Rainbow
