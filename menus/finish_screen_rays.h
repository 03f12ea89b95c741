#pragma once
// The sunburst behind the cheering character, a picture that keeps turning. SDL's software
// renderer turns a picture by making a turned copy of all of it, every frame, and reading a
// turned picture texel by texel cost most of a frame of the finish screen even when only the
// part on screen was turned. The rays are simple shapes: on the CPU this draws them afresh at
// each angle, row by row, only where a ray is (about half of the disc), with soft edges and the
// picture's own fade from the centre, into a picture of the disc's size that is copied onto the
// screen unturned. Upright or on a GPU, it draws its sprite as any Image does; the sprite shows
// the same rays (the scene's "rays" art), so both ways look alike.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/ui/graphic.h"

namespace Menu {

class FinishScreenRays : public wx::Image {
public:
    // What the sprite shows: `rays` wedges from the centre to the rim of the inscribed circle,
    // each `share` of its turn wide, the first one starting at the picture's right (y down, the
    // way the art is drawn), in `rayColor` fading from `centreAlpha` at the centre to nothing at
    // the rim.
    int rays = 16;
    float share = 0.5f;
    wx::Color rayColor = wx::Color::Hex("#ffc93c");
    float centreAlpha = 0.95f;

    FinishScreenRays() = default;
    FinishScreenRays(const FinishScreenRays&) = delete;
    FinishScreenRays& operator=(const FinishScreenRays&) = delete;
    ~FinishScreenRays() override { Release(); }
    void DrawUI(wx::UIDrawContext& ctx) override;
    void OnDestroy() override;
    std::unique_ptr<wx::Component> Clone() const override;

private:
    bool DrawTurned(wx::UIDrawContext& ctx, const wx::Vec2 corners[4], wx::Color tint);
    // The rays turned `degrees` clockwise about (cx, cy) with radius `radius`, in screen pixels
    // (y down), drawn into pixels_ over the screen rectangle `vis`.
    void Paint(const SDL_Rect& vis, double cx, double cy, double radius, double degrees);
    void Release();

    SDL_Texture* turned_ = nullptr;
    int64_t turnedSerial_ = 0;
    int turnedW_ = 0, turnedH_ = 0;
    std::vector<uint32_t> pixels_;  // the disc's part of the screen
};

}  // namespace Menu
