#pragma once
// Drawing on SDL2: a resizable window letterboxed to the game's shapes, or an offscreen surface
// for headless runs. Callers draw in screen pixels, y-up, origin at the game area's bottom-left.
// Pictures are rasterised at the size they are drawn and kept in caches that forget what has
// not been drawn for a while.
//
// What a frame draws onto the screen is kept as a list of commands rather than drawn at once.
// At Present the list is matched in order against the last frame's; only the rectangles where
// the two differ are cleared and drawn again over the picture kept from the last frame (the
// software screen itself, or a texture on accelerated renderers), and a frame where nothing
// differs draws and shows nothing. Draws into other targets run at once and count as a change
// of that texture's content.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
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
    // Where the window opens (SDL_WINDOWPOS_CENTERED: the middle of the first display).
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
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
    // For drawing straight through SDL. Such drawing cannot be matched between frames: asked for
    // while the screen is the target, it makes the frame draw whole, and the next one too.
    SDL_Renderer* renderer();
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

    // Off: every frame is drawn whole, straight away (as a comparison, or where it is cheaper).
    void SetDamageTracking(bool on);
    bool damageTracking() const { return tracking_; }
    // Keeps the still scenery under what moves composed in one picture, from which the damaged
    // rectangles start: for a screen whose ambient motion covers much of it (the menus), where
    // it costs a screen's worth of memory and saves a fifth of each frame. Off by default, so a
    // game's peak of memory does not carry it.
    void SetKeptLayer(bool on);
    bool keptLayer() const { return keptLayerOn_; }
    // The next frame is drawn whole (a new scene, a new background).
    void RequestFullRedraw() { fullNext_ = true; }
    // The window system lost some of the window's pixels: show the kept picture again.
    void Expose() { showPending_ = true; }
    enum class FrameDraw { Nothing, Partial, Full };
    FrameDraw lastFrameDraw() const { return lastDraw_; }
    // Share of the game area drawn again by the last Present (0 to 1).
    float lastDamageFraction() const { return lastFraction_; }
    // Checks every frame against a whole redraw of the same commands, pixel for pixel (slow:
    // for tests of the damage tracking).
    struct DamageCheck {
        int64_t compared = 0, differing = 0, skipped = 0;
        int64_t firstDifferingFrame = -1;
        int firstX = -1, firstY = -1;  // the first pixel that differed there (y-down)
    };
    // Frames by what their Present drew, and the screens' worth of pixels drawn in all.
    struct DrawCounts {
        int64_t nothing = 0, partial = 0, full = 0;
        double screens = 0;
        double overLayer = 0;  // the screens' worth of those started from the kept layer
    };
    const DrawCounts& drawCounts() const { return counts_; }
    void SetDamageCheck(bool on) { check_ = on; }
    const DamageCheck& damageCheck() const { return checkStats_; }

    // Draw a texture onto a quad given by its corners: bottom-left, bottom-right, top-right,
    // top-left. `uv` selects part of the texture (0..1, y-down as images are stored).
    void DrawQuad(SDL_Texture* tex, const Vec2 corners[4], Rect uv, Color tint);
    void FillQuad(const Vec2 corners[4], Color color);
    void FillRect(Rect screen, Color color);
    // Adds `color` (scaled by its alpha) to what is under the rectangle: it brightens instead of
    // covering.
    void AddRect(Rect screen, Color color);
    // Triangles in screen pixels (y-up); uv in texture space.
    void DrawTriangles(SDL_Texture* tex, const std::vector<Vec2>& pos, const std::vector<Vec2>& uv,
                       const std::vector<Color>& colors, const std::vector<int>& indices);

    // Clip later drawing to a screen rectangle (nested clips intersect).
    void PushClip(Rect screen);
    void PopClip();

    // Offscreen targets (render textures). Null target: the screen again.
    SDL_Texture* CreateTarget(int w, int h);
    // A texture filled from memory; UpdateTexture replaces its pixels (those of `part` only, when
    // given: `pixels` then holds that rectangle).
    SDL_Texture* CreateStreaming(int w, int h);
    void UpdateTexture(SDL_Texture* tex, const void* pixels, int pitch,
                       const SDL_Rect* part = nullptr);
    // Every texture made here goes back through this, so that its identity dies with it.
    void DestroyTexture(SDL_Texture* tex);
    void SetTarget(SDL_Texture* target);
    SDL_Texture* target() const { return target_; }

    // A texture for `sprite` drawn `pw` x `ph` pixels big (rounded up to a cached size).
    SDL_Texture* SpriteTexture(const Sprite& sprite, float pw, float ph);
    // The pictures a frame is about to rasterise, made together on several threads: the frame's
    // drawing is run once between these two calls only to find them (nothing is drawn or kept),
    // and the frame drawn next takes them from there. Worth it where a new screen comes.
    void BeginLookAhead();
    void EndLookAhead();
    // Whether the drawing now only asks for pictures: what draws into a picture of its own and
    // keeps it must neither, then.
    bool lookingAhead() const { return lookAhead_; }
    // Rasters drawn that were made ahead, since the start.
    int64_t madeAhead() const { return madeAhead_; }
    // A white texture of the text, to be tinted; `wrapPx` > 0 wraps lines.
    TextTexture Text(const std::string& utf8, int pixelSize, TextFont font = TextFont::Regular,
                     int wrapPx = 0);
    // Measure without drawing.
    Vec2 MeasureText(const std::string& utf8, int pixelSize, TextFont font = TextFont::Regular);

    bool Screenshot(const std::string& pngPath);
    // Forget cached pictures not used for a while; call once per frame.
    void TrimCaches();
    // A screen came or went: once this frame is shown, the pictures it did not draw are let go,
    // so the last screen's rasters are not held beside the next one's.
    void ReleaseUndrawnAfterFrame() { releaseUndrawn_ = true; }
    size_t cachedTextures() const { return sprites_.size() + texts_.size(); }
    // Bytes of pixels held by the rasters and their resampled copies.
    size_t rasterBytes() const { return cacheBytes_ + fittedBytes_ + turnedBytes_; }

private:
    // One draw aimed at the screen.
    struct Command {
        SDL_Texture* tex = nullptr;
        Vec2 c[4];  // a quad's corners, screen pixels y-up
        Rect uv;
        Color tint;
        int firstVertex = 0, vertexCount = 0;  // triangles: ranges of the frame's pools
        int firstIndex = 0, indexCount = 0;
        bool triangles = false;
        bool additive = false;  // an added fill over `drawn`
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        SDL_Rect bounds{0, 0, 0, 0};  // the pixels it may touch, y-down, within clip and area
        // Clipping it to a damage rectangle leaves its pixels as they are; a scaled copy is
        // resampled from where the clip cuts it, so it is drawn whole or not at all.
        bool clipExact = false;
        bool opaqueCopy = false;  // drawn from its own whole picture where damage cuts it
        // Writes every pixel of `drawn` (within its clip) whatever was under it: what comes
        // before it there need not be drawn.
        bool covers = false;
        SDL_Rect drawn{0, 0, 0, 0};      // what an opaque or added draw covers, whole pixels
        uint64_t drawKey = 0;            // a 1:1 copy: its whole-pixel placement, colour and source
        SDL_Texture* hashTex = nullptr;  // whose identity it hashes, when not `tex`'s own
        uint64_t hash = 0;
    };
    struct TexInfo {
        uint64_t id = 0, version = 0;
    };
    void Record(Command& cmd);
    void Exec(const Command& cmd);
    // Draws the quad, or with `draw` false only plans it into `plan`.
    struct QuadPlan {
        bool exact = false;    // a fill or a 1:1 copy
        bool upright = false;  // a copy neither turned nor flipped
        bool opaque = false;   // drawn without blending
        bool whole = false;    // its source lies inside the picture, so all of idst is drawn
        uint64_t key = 0;      // a 1:1 copy: what its pixels follow from
        SDL_Rect src{0, 0, 0, 0}, idst{0, 0, 0, 0};
    };
    bool ExecQuad(const Command& cmd, bool draw, QuadPlan* plan);
    // Draws textured triangles straight into the software screen, as SDL would; false where
    // that does not apply and SDL must draw them.
    bool ExecSoftTriangles(const Command& cmd);
    // The widest or highest raster the renderer takes.
    int LargestRaster() const;
    // A raster's texture; in software one whose pixels can be read where they lie.
    SDL_Texture* RasterTexture(SDL_Surface* surf);
    // The format of the picture the frames are drawn into: a copy of an opaque picture in any
    // other costs SDL a conversion of every pixel (three times a plain copy, onto a window's
    // pixels without alpha).
    Uint32 ScreenFormat() const;
    // A picture of the screen's format to draw into, copied without blending.
    SDL_Texture* ScreenPicture(int w, int h);
    // `sprite` as one pixel when its whole picture is a single colour (a tint laid over the
    // screen), recorded in `flat_`; null otherwise.
    SDL_Texture* FlatPicture(const Sprite& sprite);
    // `src` of `tex` resampled to w x h once it has been drawn at that size for a few frames.
    SDL_Texture* Fitted(SDL_Texture* tex, const SDL_Rect& src, int w, int h);
    void TrimFitted();
    // Back to the frame's own target and clip after drawing into a picture of our own.
    void RebindTarget();
    // `src` of `tex` resampled to w x h for this frame only, into a shared scratch picture:
    // sizes that change every frame (breathing, a pulse) are then copied 1:1 like settled
    // ones, and a damage rectangle may cut them. Null where that does not apply.
    SDL_Texture* FittedThisFrame(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_Rect& at);
    SDL_Texture* OpaqueWhole(const Command& cmd);
    // `src` of `tex` turned by `angle` degrees (SDL's sense) into `dst` (y-down, before the
    // viewport), copied from a kept turn of it; false where SDL must turn it itself.
    bool DrawTurned(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                    int flip, SDL_Color tint);
    void TrimTurned();
    // Binds the kept picture of the screen as SDL's target.
    void BindScreen();
    void EnsureBackBuffer();
    void FallBackToImmediate();
    bool ComputeDamage(std::vector<SDL_Rect>& out);
    void RedrawAll();
    // Draws commands [from, to) of this frame (those marked in `only`, when given), each in its
    // own clip.
    void ExecRange(size_t from, size_t to, const std::vector<char>* only = nullptr);
    void Redraw(const std::vector<SDL_Rect>& damage);
    // One damaged rectangle drawn again, from the clear or from the kept layer.
    void RedrawRect(const SDL_Rect& r, bool overLayer);
    // Whether the first command to draw in `r` covers all of it, so the clear can be left out.
    bool CoveredFirst(const SDL_Rect& r) const;
    // Shows the kept picture: only `changed` (game-area pixels) where given and enough.
    void ShowScreen(const std::vector<SDL_Rect>* changed = nullptr);
    void CheckFrame();
    void ReadScreen(std::vector<uint32_t>& out);
    void Register(SDL_Texture* tex);
    void ForgetTextures();
    TexInfo Identity(SDL_Texture* tex) const;
    bool Recording() const { return recording_ && !target_; }

    // Rasters of pictures no sprite shows any more; those drawn this frame wait for its end.
    void DropGonePictures(bool evenDrawnThisFrame);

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
    bool releaseUndrawn_ = false;
    std::vector<int> gonePictures_;
    // Pictures of one colour, kept as one pixel and drawn as fills of that colour.
    std::unordered_map<SDL_Texture*, Color> flat_;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::vector<SDL_Vertex> scratchV_;

    bool tracking_ = true;
    bool recording_ = false;  // between BeginFrame and Present, screen draws are kept
    // Between BeginLookAhead and EndLookAhead: pictures are asked for, nothing is drawn.
    bool lookAhead_ = false;
    bool recordingBeforeLook_ = false;
    struct Wanted {
        std::tuple<int, int, int> key;
        const std::string* svg;
    };
    std::vector<Wanted> wanted_;
    std::map<std::tuple<int, int, int>, SDL_Surface*> prefetched_;  // made, not yet taken
    int64_t madeAhead_ = 0;
    void DropPrefetched();
    // `surf` (rasterised for `key`, or null) made a texture and kept under `key`.
    SDL_Texture* KeepRaster(const Sprite& sprite, std::tuple<int, int, int> key, SDL_Surface* surf);
    bool immediate_ = false;  // this frame fell back to drawing at once
    bool fullNext_ = true;    // the next frame is drawn whole
    bool prevValid_ = false;  // prev_ describes the kept picture
    bool showPending_ = false;
    bool check_ = false;
    Color clear_ = Color::Black(), prevClear_ = Color::Black();
    SDL_Rect prevArea_{0, 0, 0, 0};
    std::vector<Command> cmds_, prev_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<uint16_t> lcs_;
    // Software renderers keep the screen's pixels between frames; others draw into back_.
    bool persistent_ = true;
    SDL_Texture* back_ = nullptr;
    SDL_Texture* checkTex_ = nullptr;
    // The picture the frame's first commands make while they stay as they were (a game dimmed
    // under an overlay): a whole redraw starts from a copy of it. `underCount_` commands, whose
    // hashes give `underKey_`.
    SDL_Texture* under_ = nullptr;
    uint64_t underKey_ = 0;
    size_t underCount_ = 0, lastPrefix_ = 0;
    int underStreak_ = 0;  // whole redraws in a row with the same first commands
    int64_t underUsed_ = 0;
    bool underOff_ = false;  // the drawing check redraws from nothing
    size_t DrawUnder();
    void DropUnder();
    struct OpaqueCache {
        uint64_t hash = 0;
        SDL_Texture* tex = nullptr;
        int64_t lastUsed = 0;
    };
    std::vector<OpaqueCache> opaque_;
    // What stays still on a screen where much moves (the meadow and the stage under breathing
    // figures), composed once with the clear: a damaged rectangle starts from a copy of it and
    // draws again only what is not in it. It holds the commands that were drawn unchanged for a
    // while, in their order; wherever a command not in it comes under one in it, or one of its
    // commands is gone, the frame's pixels differ from it and are drawn from the clear.
    struct KeptLayer {
        SDL_Texture* tex = nullptr;
        std::vector<uint64_t> hashes;
        std::vector<SDL_Rect> bounds;
        std::unordered_map<uint64_t, size_t> index;  // hash to its place in `hashes`
        uint64_t key = 0;                            // the clear and the area it was drawn for
        int64_t built = INT64_MIN / 2, used = 0;
    };
    KeptLayer layer_;
    std::unordered_map<uint64_t, int> still_;  // a command's hash: frames in a row it was drawn
    std::vector<char> inLayer_;                // this frame's commands the layer holds
    std::vector<SDL_Rect> stale_;              // where this frame cannot start from the layer
    bool layerLive_ = false;                   // this frame draws over the layer
    bool keptLayerOn_ = false;
    int busyFrames_ = 0;  // frames in a row that drew much in part
    uint64_t LayerKey() const;
    // Follows which commands stay, and makes, matches or lets go of the layer for this frame.
    void PrepareLayer(const std::vector<SDL_Rect>& damage);
    void MatchLayer();
    void BuildLayer();
    void DropLayer();
    using FitKey = std::tuple<uint64_t, uint64_t, int, int, int, int, int, int>;
    struct Fit {
        SDL_Texture* tex = nullptr;
        int64_t first = 0, last = 0;
    };
    std::map<FitKey, Fit> fitted_;
    size_t fittedBytes_ = 0;
    // Turns by texture identity, source rectangle, the bits of the float width, height and
    // angle, the flip and the scale mode: what SDL's turned pixels follow from.
    using TurnKey =
        std::tuple<uint64_t, uint64_t, int, int, int, int, uint32_t, uint32_t, uint64_t, int, int>;
    struct Turn {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;  // of `tex`; the turn's unturned rectangle lies `mx`, `my` inside it
        int mx = 0, my = 0;
        int64_t first = 0, last = 0;
    };
    std::map<TurnKey, Turn> turned_;
    size_t turnedBytes_ = 0;
    // Scratch pictures filled shelf by shelf each frame with the pictures resampled for it.
    struct ScratchPage {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        int x = 0, y = 0, shelf = 0;  // where the next picture goes on the current shelf
        int64_t lastUsed = 0;
    };
    std::vector<ScratchPage> scratch_;
    std::map<FitKey, std::pair<SDL_Texture*, SDL_Rect>> scratchFits_;  // this frame's
    // Identities never reuse a number, so a texture made where a dead one was is a new one.
    std::unordered_map<SDL_Texture*, TexInfo> texInfo_;
    uint64_t nextTexId_ = 1;
    int64_t drawnSerial_ = 0;  // the renderer that back_, checkTex_ and texInfo_ belong to
    FrameDraw lastDraw_ = FrameDraw::Full;
    float lastFraction_ = 1;
    DamageCheck checkStats_;
    DrawCounts counts_;
};

}  // namespace wx
