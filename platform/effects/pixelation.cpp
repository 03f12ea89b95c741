/*
 * RenderImage draws the world through the main camera into a target of one pixel per block, reads
 * it back, and copies each pixel over its block in a screen-sized texture. That texture is rebuilt
 * only when the small picture or the block size changes. Both textures belong to one renderer
 * serial and are remade when their size changes.
 */
#include "platform/effects/pixelation.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/inspector.h"
#include "platform/screen.h"
#include "platform/sdl/graphics.h"

namespace wx {

float Pixelation::blockSize() const {
    // 64 blocks on a screen 1334 wide are about 20.84 pixels each. A count of 0 or less gives 0,
    // which RenderImage treats as no effect.
    return BlockCount > 0 ? static_cast<float>(Screen::width()) / BlockCount : 0.0f;
}

void Pixelation::RenderImage(Graphics& g) {
    Camera* cam = Camera::main();
    if (!cam) return;
    float block = blockSize();
    // Blocks of a pixel or less are the plain picture.
    if (block <= 1.0f) {
        Engine::DrawWorld(g);
        return;
    }
    // A partly visible block still needs a pixel: 750 / 20.84 is 35.98, so 36 rows. The small
    // subtraction keeps float noise such as 64.00001 from adding a column.
    int w = static_cast<int>(std::ceil(Screen::width() / block - 1e-3f));
    int h = static_cast<int>(std::ceil(Screen::height() / block - 1e-3f));
    if (serial_ != g.serial()) {
        tex_ = up_ = nullptr;  // gone with the renderer they were made for
        serial_ = g.serial();
    }
    if (!tex_ || w != w_ || h != h_) {
        g.DestroyTexture(tex_);
        tex_ = g.CreateTarget(w, h);
        w_ = w;
        h_ = h;
        lastSmall_.clear();
        if (!tex_) return;
    }
    int W = Screen::width(), H = Screen::height();
    if (!up_ || upW_ != W || upH_ != H) {
        g.DestroyTexture(up_);
        up_ = g.CreateStreaming(W, H);
        upW_ = W;
        upH_ = H;
        // An empty copy never equals the new read, which forces the fresh texture to be filled.
        lastSmall_.clear();
        if (!up_) return;
        SDL_SetTextureBlendMode(up_, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* prev = g.target();
    g.SetTarget(tex_);
    SDL_Renderer* rr = g.renderer();
    Color bg = cam->backgroundColor;
    auto b = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(rr, b(bg.r), b(bg.g), b(bg.b), 255);
    SDL_RenderClear(rr);
    // Applied after the camera's transform: with blocks of 20 pixels, screen x 100 lands at 5.
    Affine shrink{1 / block, 0, 0, 1 / block, 0, 0};
    Engine::DrawWorld(g, *cam, shrink * cam->worldToScreen());
    small_.resize(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(rr, nullptr, SDL_PIXELFORMAT_ARGB8888, small_.data(), w * 4);
    g.SetTarget(prev);
    // Spread only when the blocks changed: a still picture costs one small read a frame.
    if (small_ != lastSmall_ || upBlock_ != block) {
        big_.resize(static_cast<size_t>(W) * H);
        columns_.resize(W);
        // Samples pixel centres: at 20.84 a block, x 20 falls in column 0 and x 21 in column 1.
        for (int x = 0; x < W; ++x)
            columns_[x] = std::min(w - 1, static_cast<int>((x + 0.5f) / block));
        // Blocks start at the bottom-left corner; the overhang at the top and right is cut.
        for (int sy = 0; sy < H; ++sy) {
            // Rows count from the bottom while both buffers start at the top, so the bottom screen
            // line, row 0, reads the last line of the small picture.
            int row = std::min(h - 1, static_cast<int>((H - 1 - sy + 0.5f) / block));
            const uint32_t* src = small_.data() + static_cast<size_t>(h - 1 - row) * w;
            uint32_t* dst = big_.data() + static_cast<size_t>(sy) * W;
            for (int x = 0; x < W; ++x) dst[x] = src[columns_[x]] | 0xFF000000u;
        }
        g.UpdateTexture(up_, big_.data(), W * 4);
        lastSmall_ = small_;
        upBlock_ = block;
    }
    Vec2 c[4] = {{0, 0},
                 {static_cast<float>(W), 0},
                 {static_cast<float>(W), static_cast<float>(H)},
                 {0, static_cast<float>(H)}};
    g.DrawQuad(up_, c, {0, 0, 1, 1}, Color::White());
}

// Destroys the textures only while their own renderer is current.
void Pixelation::OnDestroy() {
    Graphics* g = Graphics::current();
    if (g && g->serial() == serial_) {
        g->DestroyTexture(tex_);
        g->DestroyTexture(up_);
    }
    tex_ = up_ = nullptr;
}

void Pixelation::Inspect(Inspector& ins) const {
    ins.Field("BlockCount", BlockCount);
}

}  // namespace wx
