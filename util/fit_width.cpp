#include "util/fit_width.h"

#include "platform/log.h"
#include "util/background.h"

void FitWidth::Awake() {
    wx::Vec2 before = transform().localScale;
    transform().localScale = {1, 1};
    ViewAndSprite m;
    if (!MeasureViewAndSprite(gameObject(), m) || before.x == 0) {
        transform().localScale = before;
        wx::Debug::LogWarning("FitWidth: no camera or sprite to fit");
        return;
    }
    float s = m.viewWidth / m.sprite.x;
    transform().localScale = {s, s * before.y / before.x};
}
