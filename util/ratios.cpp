#include "util/ratios.h"

#include "platform/object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"

std::string Ratios::MScreen::ToString() const {
    return "[MScreen] Height = " + std::to_string(height) + ", Width = " + std::to_string(width);
}

void Ratios::Initialize() {
    // Kept current from then on: a resized window changes the proportions.
    static const bool following = (wx::Screen::changed().Add([] { Initialize(); }), true);
    (void)following;
    const float w = static_cast<float>(wx::Screen::width());
    const float h = static_cast<float>(wx::Screen::height());
    ratioY = h / editorY;
    ratioX = w / editorX;
    ratio = w / h;
}

void Ratios::SetRectTransformScale(wx::RectTransform* t) {
    if (!t) return;
    // The transform is 2D: the third axis has nothing to scale.
    t->transform().localScale *= ratioY;
}
