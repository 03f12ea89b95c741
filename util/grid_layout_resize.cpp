/*
 * Derives a grid's cell size from its container: the width is shared among the columns and the
 * height follows from a fixed ratio. Awake has to run before UpdateSize, because it fills in the
 * references and the ratio. Start sizes the cells once itself and leaves later screen changes to a
 * callback.
 */
#include "util/grid_layout_resize.h"

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"

void GridLayoutResize::Awake() {
    if (!rt) rt = gameObject()->GetComponent<wx::RectTransform>();
    if (!layout) layout = gameObject()->GetComponent<wx::GridLayoutGroup>();
    ra_ = cellSize.y != 0 ? cellSize.x / cellSize.y : 1;
}

void GridLayoutResize::Start() {
    UpdateSize();
    wx::Ref<GridLayoutResize> self(this);
    const int at = wx::Screen::changes();
    wx::ScreenLayout::Add(gameObject(), [self, at] {
        GridLayoutResize* g = self.get();
        // Start has already sized the cells for the screen of count `at`, so calls before a
        // further change are skipped.
        if (!g || wx::Screen::changes() == at) return;
        // The container's width for the new screen is known once the canvases are laid out.
        wx::UILayer::Layout();
        g->UpdateSize();
    });
}

void GridLayoutResize::UpdateSize() {
    wx::RectTransform* r = rt.get();
    wx::GridLayoutGroup* g = layout.get();
    if (!r || !g || cols <= 0 || rows <= 0 || ra_ == 0) {
        wx::Debug::LogWarning("GridLayoutResize: nothing to resize");
        return;
    }
    // One spacing is taken off for each column, the last included: width 320, 4 columns and
    // spacing 8 give 320 / 4 - 8 = 72, and a ratio of 1.5 then gives a height of 48.
    float cw = r->rect().width / static_cast<float>(cols) - g->spacing.x;
    float ch = cw / ra_;
    g->cellSize = {cw, ch};
    if (resizeWidthChildren) {
        float n = static_cast<float>(r->transform().childCount());
        // Starts from the present size, so an axis whose flag is off keeps its extent.
        wx::Vec2 size = r->size();
        if (vertical) size.y = (ch + g->spacing.y) * n / static_cast<float>(cols);
        if (horizontal) size.x = (cw + g->spacing.x) * n / static_cast<float>(rows);
        r->SetSizeWithCurrentAnchors(size);
    }
    finished = true;
}
