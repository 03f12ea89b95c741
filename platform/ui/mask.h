#pragma once
// Limits the children of a UI element to the shape of the element's own picture (a fill inside
// a rounded frame). The children are composed with the shape on the CPU, and the composed
// picture is reused while nothing under the mask changes.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/object.h"

namespace wx {

class ComposeCache;
class GameObject;
class Graphics;
struct UIDrawContext;

class Mask : public Component {
public:
    bool showMaskGraphic = true;

    Mask();
    ~Mask() override;

    // Draws the children (through `drawChildren`) limited to the shape of the Graphic on the
    // same object; the UI layer calls it instead of drawing the children itself.
    void DrawMasked(UIDrawContext& ctx, const std::function<void()>& drawChildren);
    std::unique_ptr<Component> Clone() const override;

private:
    uint64_t Signature(const UIDrawContext& ctx) const;
    std::unique_ptr<ComposeCache> cache_;
};

}  // namespace wx
