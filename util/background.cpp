/*
 * Scales a sprite by one factor on both axes so that it fills the main camera's view. Start
 * registers a callback with the screen layout, and that callback runs Cover, which resets the
 * scale, measures and applies the factor. The measuring is a free function, so other scalers can
 * share it.
 */
#include "util/background.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"

bool MeasureViewAndSprite(wx::GameObject* go, ViewAndSprite& out) {
    wx::Camera* cam = wx::Camera::main();
    auto* sr = go ? go->GetComponent<wx::SpriteRenderer>() : nullptr;
    if (!cam || !sr) return false;
    wx::Vec2 size = sr->drawSize();
    // Callers divide by both sides, so a sprite with an empty side counts as nothing to measure.
    if (size.x <= 0 || size.y <= 0) return false;
    float s = cam->orthographicSize;
    out.viewHeight = 2 * s;
    out.viewWidth =
        2 * s * static_cast<float>(wx::Screen::width()) / static_cast<float>(wx::Screen::height());
    out.sprite = size;
    return true;
}

float Background::CoverScale(float viewHeight, float viewWidth, wx::Vec2 sprite) {
    // The larger ratio wins, so neither axis falls short: a view 10 high and 20 wide with a sprite
    // 5 wide and 4 high gives max(2.5, 4) = 4, a sprite of 20 by 16.
    return std::max(viewHeight / sprite.y, viewWidth / sprite.x);
}

void Background::Start() {
    // Covered again whenever the window changes shape, as if the screen had been loaded so.
    wx::Ref<Background> self(this);
    wx::ScreenLayout::Add(gameObject(), [self] {
        if (Background* b = self.get()) b->Cover();
    });
}

void Background::Cover() {
    // The reset comes before the measurement, so a failed measurement leaves the scale at 1.
    transform().localScale = {1, 1};
    ViewAndSprite m;
    if (!MeasureViewAndSprite(gameObject(), m)) {
        wx::Debug::LogWarning("Background: no camera or sprite to fit");
        return;
    }
    float s = CoverScale(m.viewHeight, m.viewWidth, m.sprite);
    transform().localScale = {s, s};
}
