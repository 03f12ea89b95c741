#pragma once
// The room's backdrop cut to what the camera shows. The picture is drawn wide enough for 21:9
// and tall enough for the taller view of 4:3, so a 16:9 screen sees under half of it: rasterised
// whole, the rest doubles the time to the first picture and holds megabytes no one sees. The
// cut falls on whole pixels of the picture, so the pixels shown are the same as the whole
// raster's, and it is cut again whenever the view changes (a resized window).
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class Camera;
}

namespace Piano {

class BackdropView : public wx::Component {
public:
    // The camera whose view it fills; the whole picture, and where it lies: its centre and its
    // size in world units.
    wx::Ref<wx::Camera> camera;
    wx::SpritePtr whole;
    wx::Vec2 centre;
    wx::Vec2 size;

    // Cuts the picture to the view if the view changed since the last cut (the scene calls it
    // once it has set the picture, so that the first frame draws the cut).
    void Fit();
    void LateUpdate() override { Fit(); }

    // The part of a picture of `pixels` drawn `size` big around `centre` that `view` (a world
    // rectangle) shows, in whole pixels of the picture from its bottom-left, with a pixel to
    // spare at each side; empty when none of it shows.
    static wx::Rect Shown(wx::Vec2 pixels, wx::Vec2 centre, wx::Vec2 size, wx::Rect view);

private:
    wx::Rect cut_{};
};

}  // namespace Piano
