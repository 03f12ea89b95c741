#pragma once
// Shows the world in square blocks: `BlockCount` blocks across the view, each one flat. The
// world is drawn into a target with one pixel per block, which is then spread over the screen
// block by block (the renderer's own stretch rounds, so its blocks come out a pixel or two off).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/effects/image_effect_base.h"

namespace wx {

class Pixelation : public ImageEffectBase {
public:
    float BlockCount = 64;

    // The size of one block in screen pixels for the current screen.
    float blockSize() const;
    void RenderImage(Graphics& g) override;
    void OnDestroy() override;
    void Inspect(Inspector& ins) const override;

private:
    // One pixel per block, and the screen-sized picture made from it.
    SDL_Texture* tex_ = nullptr;
    SDL_Texture* up_ = nullptr;
    int64_t serial_ = 0;
    int w_ = 0, h_ = 0, upW_ = 0, upH_ = 0;
    float upBlock_ = 0;
    std::vector<uint32_t> small_, lastSmall_, big_;
    std::vector<int> columns_;
};

using PixelateEffect = Pixelation;

}  // namespace wx
