/*
 * Turns the camera's world rectangle into a pixel rectangle of the backdrop, cuts a sprite to it
 * and moves and sizes that sprite to cover the world area those pixels had in the whole picture.
 */
#include "games/piano/backdrop_view.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/renderer.h"

namespace Piano {

wx::Rect BackdropView::Shown(wx::Vec2 pixels, wx::Vec2 centre, wx::Vec2 size, wx::Rect view) {
    if (size.x <= 0 || size.y <= 0 || pixels.x < 1 || pixels.y < 1) return {};
    const float kx = pixels.x / size.x, ky = pixels.y / size.y;
    const float left = centre.x - size.x / 2, bottom = centre.y - size.y / 2;
    // With 1000 pixels over 10 units around 0, a view starting at -2.003 gives 299.7, floored to
    // 299, less the spare pixel 298. A view wholly to the right clamps both ends to 1000, which
    // the test below returns as empty.
    const float x0 = std::clamp(std::floor((view.x - left) * kx) - 1, 0.0f, pixels.x);
    const float x1 = std::clamp(std::ceil((view.xMax() - left) * kx) + 1, 0.0f, pixels.x);
    const float y0 = std::clamp(std::floor((view.y - bottom) * ky) - 1, 0.0f, pixels.y);
    const float y1 = std::clamp(std::ceil((view.yMax() - bottom) * ky) + 1, 0.0f, pixels.y);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void BackdropView::Fit() {
    wx::Camera* cam = camera.get();
    auto* r = gameObject()->GetComponent<wx::SpriteRenderer>();
    if (!cam || !r || !whole) return;
    const wx::Vec2 at = cam->transform().position();
    const float hw = cam->halfWidth(), hh = cam->orthographicSize;
    const wx::Vec2 pixels = whole->pixelSize;
    wx::Rect cut = Shown(pixels, centre, size, {at.x - hw, at.y - hh, 2 * hw, 2 * hh});
    // A view that misses the picture falls back to all of it, so the renderer still gets a valid
    // sprite.
    if (cut.width <= 0) cut = {0, 0, pixels.x, pixels.y};
    if (cut.x == cut_.x && cut.y == cut_.y && cut.width == cut_.width && cut.height == cut_.height)
        return;
    wx::SpritePtr part =
        cut.width >= pixels.x && cut.height >= pixels.y ? whole : wx::Sprite::Create(whole, cut);
    if (part && part != whole) part = part->CopyArea();
    if (!part) return;
    // Remembered only once a part exists, so a failed cut is tried again on the next call.
    cut_ = cut;
    const float kx = size.x / pixels.x, ky = size.y / pixels.y;
    r->sprite = part;
    r->size = {cut.width * kx, cut.height * ky};
    transform().localPosition = {centre.x - size.x / 2 + (cut.x + cut.width / 2) * kx,
                                 centre.y - size.y / 2 + (cut.y + cut.height / 2) * ky};
}

}  // namespace Piano
