#pragma once
// A picture that cameras draw into and that the UI (RawImage) shows. The texture is made on
// first use with the renderer in use and remade if that renderer changes.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/math.h"

namespace wx {

class Graphics;

class RenderTexture {
public:
    enum class FilterMode { Point, Bilinear };

    RenderTexture(int width, int height, int depth = 0);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;

    // The texture for `g` (null when it cannot be made).
    SDL_Texture* texture(Graphics& g);
    // Bumped each time a camera renders into it, so holders can tell it changed.
    int64_t version() const { return version_; }
    void MarkRendered() { ++version_; }

    // Draws every enabled camera that has a target texture into it, lowest depth first;
    // the frame calls it before the screen is drawn.
    static void RenderCameras(Graphics& g);
    // World units to the pixels of a target of w x h, through a camera (y-up).
    static Affine WorldToTarget(const class Camera& cam, int w, int h);

private:
    int width_, height_;
    SDL_Texture* tex_ = nullptr;
    int64_t serial_ = 0;
    int64_t version_ = 0;
};

}  // namespace wx
