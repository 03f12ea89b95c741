#pragma once
// The sunburst behind the cheering character, a picture that keeps turning. SDL's software
// renderer turns a picture by making a turned copy of all of it, every frame: most of a frame of
// the finish screen went there. This one turns only the part that lands on the screen, in the
// same fixed-point steps SDL takes (so the pixels are SDL's own), into a picture it keeps, and
// copies that onto the screen unturned. Upright, cut from a bigger picture or on a GPU, it draws
// as any Image does.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/ui/graphic.h"

namespace Menu {

class FinishScreenRays : public wx::Image {
public:
    FinishScreenRays() = default;
    FinishScreenRays(const FinishScreenRays&) = delete;
    FinishScreenRays& operator=(const FinishScreenRays&) = delete;
    ~FinishScreenRays() override { Release(); }
    void DrawUI(wx::UIDrawContext& ctx) override;
    void OnDestroy() override;
    std::unique_ptr<wx::Component> Clone() const override;

private:
    bool DrawTurned(wx::UIDrawContext& ctx, const wx::Vec2 corners[4], wx::Color tint);
    void Release();

    // The picture rasterised at the size it is drawn, as the screen's picture cache makes it.
    SDL_Surface* source_ = nullptr;
    const wx::Sprite* sourceSprite_ = nullptr;
    // The turned pixels that land on the screen, in a picture of the screen's size.
    SDL_Texture* turned_ = nullptr;
    int64_t turnedSerial_ = 0;
    int turnedW_ = 0, turnedH_ = 0;
    std::vector<uint32_t> pixels_;  // the part on screen, turned
};

}  // namespace Menu
