#pragma once
// A screen-space canvas: its children are laid out on the reference screen (1334 x 750)
// scaled to the game area, and drawn above the world, canvases by sorting order.
#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1334, 750};
    // 0 scales with the width, 1 with the height, in between a blend (in log space).
    float matchWidthOrHeight = 0.5f;

    // Canvas units to screen pixels.
    float scaleFactor() const;
    // The canvas rectangle in its own space (canvas units, pivot at the centre).
    Rect rect() const;
    // Places the canvas object over the game area; the UI layer calls it before layout.
    void Fit();

    void Inspect(Inspector& ins) const override;
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void Inspect(Inspector& ins) const override;
};

}  // namespace wx
