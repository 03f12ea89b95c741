/*
 * Gives each render texture an SDL target made on demand and fills it from cameras. RenderCameras
 * gathers the enabled cameras that have a target, clears each target's texture and has
 * Engine::DrawWorld draw into it through the matrix from WorldToTarget. The stored serial ties a
 * texture to the renderer that made it.
 */
#include "platform/effects/render_texture.h"

#include <algorithm>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/sdl/graphics.h"

namespace wx {

RenderTexture::RenderTexture(int width, int height, int /*depth*/)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    // A texture from an earlier renderer is not destroyed here, as its serial no longer matches.
    Graphics* g = Graphics::current();
    if (tex_ && g && g->serial() == serial_) g->DestroyTexture(tex_);
}

SDL_Texture* RenderTexture::texture(Graphics& g) {
    if (tex_ && serial_ == g.serial()) return tex_;
    tex_ = g.CreateTarget(width_, height_);
    serial_ = g.serial();
    if (tex_)
        SDL_SetTextureScaleMode(
            tex_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return tex_;
}

Affine RenderTexture::WorldToTarget(const Camera& cam, int w, int h) {
    const Transform& t = cam.transform();
    // With h 200 and orthographicSize 5 this is 200 / 10 = 20 pixels per unit; a size of zero or
    // less gives 1 and avoids the division.
    float ppu = cam.orthographicSize > 0 ? h / (2.0f * cam.orthographicSize) : 1.0f;
    Affine toCam = Affine::TRS(t.position(), t.rotation(), {1, 1}).Inverse();
    Affine toTarget{ppu, 0, 0, ppu, w / 2.0f, h / 2.0f};
    return toTarget * toCam;
}

void RenderTexture::RenderCameras(Graphics& g) {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->targetTexture && c->isActiveAndEnabled()) cams.push_back(c);
    if (cams.empty()) return;
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Put back after the loop, so later drawing does not land in a camera's texture.
    SDL_Texture* prev = g.target();
    for (Camera* c : cams) {
        // Held while drawing: a renderer might drop the camera's texture.
        std::shared_ptr<RenderTexture> rt = c->targetTexture;
        SDL_Texture* tex = rt->texture(g);
        if (!tex) continue;
        g.SetTarget(tex);
        Color bg = c->backgroundColor;
        auto b = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
        SDL_SetRenderDrawColor(g.renderer(), b(bg.r), b(bg.g), b(bg.b), b(bg.a));
        SDL_RenderClear(g.renderer());
        Engine::DrawWorld(g, *c, WorldToTarget(*c, rt->width(), rt->height()));
        rt->MarkRendered();
    }
    g.SetTarget(prev);
}

}  // namespace wx
