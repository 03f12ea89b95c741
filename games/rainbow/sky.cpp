/*
 * Mixes the camera's clear colour in each late update: the grey sky goes over the colour behind
 * it, then the blue sky over that. A sky that is missing or switched off counts as alpha 0 and
 * leaves the colour beneath unchanged, and without a camera nothing is written.
 */
#include "games/rainbow/sky.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/renderer.h"

namespace Rainbow {

namespace {

int Byte(float v) {
    return static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f));
}

// A layer the renderer skips (switched off, or invisible) adds nothing to the mix.
float ShownAlpha(const wx::SpriteRenderer* r) {
    if (!r || !r->isActiveAndEnabled()) return 0;
    return r->color.a;
}

}  // namespace

wx::Color Sky::Over(wx::Color color, float alpha, wx::Color under) {
    const int a = Byte(alpha);
    auto channel = [a](float c, float d) {
        // Each product is cut to a whole number before the sum: 0xdf at alpha 0.5 (byte 128) over
        // 0xcf gives 111 + 103 = 214.
        const int v = Byte(c) * a / 255 + (255 - a) * Byte(d) / 255;
        return static_cast<float>(v) / 255.0f;
    };
    return {channel(color.r, under.r), channel(color.g, under.g), channel(color.b, under.b), 1};
}

void Sky::Apply() {
    wx::Camera* cam = camera.get();
    if (!cam) return;
    wx::Color c = behind;
    if (const wx::SpriteRenderer* g = grey.get()) c = Over(g->color, ShownAlpha(g), c);
    c = Over(blueColor, ShownAlpha(blue.get()), c);
    cam->backgroundColor = c;
}

void Sky::LateUpdate() {
    Apply();
}

void Sky::Inspect(wx::Inspector& ins) const {
    if (const wx::Camera* cam = camera.get()) {
        const wx::Color& c = cam->backgroundColor;
        ins.Field("clear", (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b));
    }
}

}  // namespace Rainbow
