#pragma once
// Masking on a renderer that has neither a stencil nor a blend that multiplies alpha: the
// content and the mask shape are drawn into scratch targets, read back, multiplied on the CPU
// and drawn as one texture. The result is kept and drawn again as it is while the caller's
// signature of what it shows does not change.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace wx {

class Graphics;

// The composed picture of one masked thing, owned by whoever draws it.
class ComposeCache {
public:
    ComposeCache() = default;
    ~ComposeCache();
    ComposeCache(const ComposeCache&) = delete;
    ComposeCache& operator=(const ComposeCache&) = delete;
    ComposeCache(ComposeCache&& o) noexcept;
    ComposeCache& operator=(ComposeCache&& o) noexcept;
    void Release();
    bool valid() const { return tex_ != nullptr; }

private:
    friend class MaskCompositor;
    SDL_Texture* tex_ = nullptr;
    int64_t serial_ = 0;
    int w_ = 0, h_ = 0;
    SDL_Rect area_{0, 0, 0, 0};  // where it lands, y-up pixels of the target
    uint64_t signature_ = 0;
    SDL_Texture* target_ = nullptr;  // the target it was made for
};

// Incremental hash for signatures; 0 is kept for "unknown, always compose".
class SignatureHash {
public:
    void Add(uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ull; }
    void Add(float f);
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(const std::string& s);
    void Add(const Affine& m);
    void Add(const Color& c);
    void Add(const Rect& r);
    uint64_t value() const { return h_ ? h_ : 1; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

class MaskCompositor {
public:
    enum class Mode { Inside, Outside };

    // Draws `content` limited to `mask` (both drawn by the callbacks in the current target's
    // pixels), inside `bounds` only (y-up pixels of the current target). A signature of 0
    // composes every time.
    static void Compose(Graphics& g, Rect bounds, Mode mode, const std::function<void()>& content,
                        const std::function<void()>& mask, ComposeCache& cache, uint64_t signature);

    // Clip rectangles pushed through here survive the target switches of a composition.
    static void PushClip(Graphics& g, Rect screen);
    static void PopClip(Graphics& g);

    // Compositions done (not served from a cache) since start; for tests and benchmarks.
    static int64_t composeCount();
};

}  // namespace wx
