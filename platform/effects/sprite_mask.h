#pragma once
// A sprite's shape that limits what is drawn of the sprites that take part in masking
// (SpriteRenderer::maskInteraction). Every enabled mask counts for every such sprite, unless it
// has a custom range of sorting orders, when it counts only for the sprites of its sorting
// layer whose order lies in (backSortingOrder, frontSortingOrder].
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {

class SpriteRenderer;

class SpriteMask : public Component {
public:
    SpritePtr sprite;
    // World size of the shape; zero takes the sprite's own size.
    Vec2 size{0, 0};
    bool isCustomRangeActive = false;
    int frontSortingLayer = 0, backSortingLayer = 0;
    int frontSortingOrder = 0, backSortingOrder = 0;

    // The shape's rectangle in the object's space.
    Rect localRect() const;
    bool Affects(const SpriteRenderer& r) const;

    // Enabled masks in every loaded scene, in the order they were enabled.
    static const std::vector<SpriteMask*>& active();
    // Installs the masked sprite drawing (safe to call again).
    static void Install();

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace wx
