#pragma once
// Drawing on SDL2: a resizable window letterboxed to the game's shapes, or an offscreen surface
// for headless runs. Callers draw in screen pixels, y-up, origin at the game area's bottom-left.
// Pictures are rasterised at the size they are drawn and kept in caches that forget what has
// not been drawn for a while.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/math.h"
#include "platform/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace wx {

struct GraphicsConfig {
    bool headless = false;
    int width = 1334;  // window or offscreen size
    int height = 750;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Wheelix";
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

enum class TextFont { Regular, Bold };

class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The one in use (null before Init).
    static Graphics* current();

    bool Init(const GraphicsConfig& cfg);
    void Shutdown();
    bool headless() const { return cfg_.headless; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Changes with every Init: textures made for an earlier renderer are gone with it.
    int64_t serial() const { return serial_; }

    // Recomputes the game area from the window size; call on resize.
    void UpdateLayout();
    // Asks for a window (or offscreen surface) of `w` x `h` pixels. A window's new size comes
    // back as the system's resize event; the offscreen surface is remade at once. Both end in
    // UpdateLayout, as a person resizing the window would.
    bool Resize(int w, int h);
    void ToggleFullscreen();
    // A window pixel (SDL, y-down) to screen pixels of the game area (y-up).
    Vec2 WindowToScreen(float x, float y) const;
    SDL_Rect gameArea() const { return area_; }

    void BeginFrame(Color clear);
    void Present();

    // Draw a texture onto a quad given by its corners: bottom-left, bottom-right, top-right,
    // top-left. `uv` selects part of the texture (0..1, y-down as images are stored).
    void DrawQuad(SDL_Texture* tex, const Vec2 corners[4], Rect uv, Color tint);
    void FillQuad(const Vec2 corners[4], Color color);
    void FillRect(Rect screen, Color color);
    // Triangles in screen pixels (y-up); uv in texture space.
    void DrawTriangles(SDL_Texture* tex, const std::vector<Vec2>& pos, const std::vector<Vec2>& uv,
                       const std::vector<Color>& colors, const std::vector<int>& indices);

    // Clip later drawing to a screen rectangle (nested clips intersect).
    void PushClip(Rect screen);
    void PopClip();

    // Offscreen targets (render textures). Null target: the screen again.
    SDL_Texture* CreateTarget(int w, int h);
    void SetTarget(SDL_Texture* target);
    SDL_Texture* target() const { return target_; }

    // A texture for `sprite` drawn `pw` x `ph` pixels big (rounded up to a cached size).
    SDL_Texture* SpriteTexture(const Sprite& sprite, float pw, float ph);
    // A white texture of the text, to be tinted; `wrapPx` > 0 wraps lines.
    TextTexture Text(const std::string& utf8, int pixelSize, TextFont font = TextFont::Regular,
                     int wrapPx = 0);
    // Measure without drawing.
    Vec2 MeasureText(const std::string& utf8, int pixelSize, TextFont font = TextFont::Regular);

    bool Screenshot(const std::string& pngPath);
    // Forget cached pictures not used for a while; call once per frame.
    void TrimCaches();
    size_t cachedTextures() const { return sprites_.size() + texts_.size(); }

private:
    struct Cached {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    TTF_Font* Font(bool hangul, TextFont style, int px);
    void ApplyClip();
    float ToSdlY(float y) const { return static_cast<float>(targetHeight()) - y; }
    int targetHeight() const;

    GraphicsConfig cfg_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless backing store
    SDL_Rect area_{0, 0, 0, 0};
    SDL_Texture* target_ = nullptr;
    int targetH_ = 0;
    std::vector<SDL_Rect> clips_;
    int64_t frame_ = 0;
    int64_t serial_ = 0;
    std::map<std::tuple<int, int, int>, Cached> sprites_;
    std::map<std::string, Cached> texts_;
    struct Request {
        int64_t first, last;  // frames of a run of requests without a gap
    };
    std::map<std::tuple<int, int, int>, Request> requests_;  // exact sizes asked for
    size_t cacheBytes_ = 0;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::vector<SDL_Vertex> scratchV_;
};

}  // namespace wx
