#pragma once
// Shows a render texture (or any picture made at run time) in the UI.
#include <memory>

#include "platform/effects/render_texture.h"
#include "platform/ui/graphic.h"

namespace wx {

class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> texture;
    Rect uvRect{0, 0, 1, 1};  // part of the texture shown, y-up

    void DrawUI(UIDrawContext& ctx) override;
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace wx
