#include "util/cover_horizontal.h"

#include "platform/log.h"
#include "util/background.h"

void CoverHorizontal::Start() {
    transform().localScale = {1, 1};
    ViewAndSprite m;
    if (!MeasureViewAndSprite(gameObject(), m)) {
        wx::Debug::LogWarning("CoverHorizontal: no camera or sprite to fit");
        return;
    }
    transform().localScale = {m.viewWidth / m.sprite.x, 1};
}
