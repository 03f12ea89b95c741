/*
 * Records the ratio of the scene's scale once in Awake, before a fit can overwrite that scale,
 * then has the layout callback derive x from the view width and y from x.
 */
#include "util/fit_width.h"

#include "platform/log.h"
#include "platform/screen_layout.h"
#include "util/background.h"

void FitWidth::Awake() {
    wx::Vec2 given = transform().localScale;
    // A zero x gives no ratio, so no callback is registered.
    if (given.x == 0) {
        wx::Debug::LogWarning("FitWidth: no camera or sprite to fit");
        return;
    }
    proportion_ = given.y / given.x;
    wx::Ref<FitWidth> self(this);
    wx::ScreenLayout::Add(gameObject(), [self] {
        if (FitWidth* f = self.get()) f->Fit();
    });
}

void FitWidth::Fit() {
    wx::Vec2 before = transform().localScale;
    transform().localScale = {1, 1};
    ViewAndSprite m;
    if (!MeasureViewAndSprite(gameObject(), m)) {
        // The scale was reset for measuring, so a failure has to put it back.
        transform().localScale = before;
        wx::Debug::LogWarning("FitWidth: no camera or sprite to fit");
        return;
    }
    float s = m.viewWidth / m.sprite.x;
    // A scene scale of {2, 1} with a view 20 wide and a sprite 5 wide gives {4, 2}.
    transform().localScale = {s, s * proportion_};
}
