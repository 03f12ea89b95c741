/*
 * Sets a sprite's horizontal scale to the view width over the sprite width, through the measuring
 * helper it shares with Background. The vertical scale becomes 1 whatever it was before.
 */
#include "util/cover_horizontal.h"

#include "platform/log.h"
#include "platform/screen_layout.h"
#include "util/background.h"

void CoverHorizontal::Start() {
    // Stretched again whenever the window changes shape.
    wx::Ref<CoverHorizontal> self(this);
    wx::ScreenLayout::Add(gameObject(), [self] {
        if (CoverHorizontal* c = self.get()) c->Cover();
    });
}

void CoverHorizontal::Cover() {
    transform().localScale = {1, 1};
    ViewAndSprite m;
    if (!MeasureViewAndSprite(gameObject(), m)) {
        wx::Debug::LogWarning("CoverHorizontal: no camera or sprite to fit");
        return;
    }
    // A view 20 wide and a sprite 5 wide give an x scale of 4.
    transform().localScale = {m.viewWidth / m.sprite.x, 1};
}
