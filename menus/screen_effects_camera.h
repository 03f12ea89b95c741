#pragma once
// A second camera that renders the scene into a texture shown in a UI image, so a screen effect
// (the pixelation) can work on the picture; it follows wherever the main camera looks.
#include <memory>

#include "platform/object.h"

namespace wx {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace wx

namespace Menu {

class ScreenEffectsCamera : public wx::Component {
public:
    wx::Ref<wx::RawImage> targetImage;
    wx::Ref<wx::Camera> cam;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    const std::shared_ptr<wx::RenderTexture>& texture() const { return texture_; }

private:
    void Follow();
    std::shared_ptr<wx::RenderTexture> texture_;
    wx::Ref<wx::GameObject> mainCamera_;
    int loadedId_ = -1;
};

}  // namespace Menu
