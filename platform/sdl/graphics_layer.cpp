// The kept layer: what stays still under what moves, composed once (see graphics.h).
#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/damage_rects.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/graphics_hashing.h"

namespace wx {

using namespace damage;
using namespace gfx;

namespace {

// Frames a command must come unchanged before the layer holds it: at the ambient pace about a
// second, so a figure that pauses between two moves is not taken for the scenery.
constexpr int kStillFrames = 8;
// Frames in a row drawing at least a tenth of the screen before a layer pays for itself: a
// screen that changes in a few small places does well without one.
constexpr int kBusyFrames = 8;
constexpr float kBusyShare = 0.1f;
// A layer made again no sooner than this after the last: a scene that keeps changing would
// otherwise compose one every few frames.
constexpr int64_t kRebuildFrames = 48;

}  // namespace

uint64_t Graphics::LayerKey() const {
    Hasher h;
    h.Add(clear_.r);
    h.Add(clear_.g);
    h.Add(clear_.b);
    h.Add(SDL_Rect{0, 0, area_.w, area_.h});
    return h.h;
}

void Graphics::SetKeptLayer(bool on) {
    if (on != keptLayerOn_)
        Debug::LogDebug(on ? "Graphics: still scenery kept" : "Graphics: still scenery let go");
    keptLayerOn_ = on;
    if (!on) {
        DropLayer();
        still_.clear();
        busyFrames_ = 0;
    }
}

void Graphics::PrepareLayer(const std::vector<SDL_Rect>& damage) {
    layerLive_ = false;
    if (!keptLayerOn_) return;
    std::unordered_map<uint64_t, int> now;
    now.reserve(cmds_.size());
    size_t settled = 0;  // commands the layer would hold if made now
    for (const Command& c : cmds_) {
        auto it = still_.find(c.hash);
        int& n = now[c.hash];
        n = it == still_.end() ? 1 : it->second + 1;
        settled += n >= kStillFrames;
    }
    still_.swap(now);
    int64_t drawn = 0;
    for (const SDL_Rect& r : damage) drawn += Area(r);
    const int64_t screen = std::max<int64_t>(1, Area(SDL_Rect{0, 0, area_.w, area_.h}));
    busyFrames_ =
        static_cast<float>(drawn) >= kBusyShare * static_cast<float>(screen) ? busyFrames_ + 1 : 0;
    const bool current = layer_.tex && layer_.key == LayerKey();
    if (current) MatchLayer();
    if (busyFrames_ < kBusyFrames || frame_ - layer_.built < kRebuildFrames) {
        layerLive_ = current;
        return;
    }
    // Made again once much of what is drawn cannot start from it...
    int64_t stale = 0;
    if (current)
        for (const SDL_Rect& r : damage)
            for (const SDL_Rect& s : stale_) {
                SDL_Rect both;
                if (SDL_IntersectRect(&r, &s, &both)) stale += Area(both);
            }
    // ... or once much more has settled than it holds (it was made while the screen came in).
    if (!current || stale * 10 > drawn * 3 || settled > layer_.hashes.size() * 5 / 4 + 2) {
        BuildLayer();
        if (layer_.tex) MatchLayer();
    }
    layerLive_ = layer_.tex && layer_.key == LayerKey();
}

void Graphics::MatchLayer() {
    inLayer_.assign(cmds_.size(), 0);
    stale_.clear();
    std::vector<char> seen(layer_.hashes.size(), 0);
    // In order: a command the layer holds before one already matched comes over it now.
    size_t next = 0;
    std::vector<SDL_Rect> outside;  // this frame's commands so far that the layer does not hold
    for (size_t i = 0; i < cmds_.size(); ++i) {
        const Command& c = cmds_[i];
        auto it = layer_.index.find(c.hash);
        if (it != layer_.index.end() && it->second >= next) {
            inLayer_[i] = 1;
            seen[it->second] = 1;
            next = it->second + 1;
            // Something new under it: there the layer shows it without.
            for (const SDL_Rect& o : outside) {
                SDL_Rect both;
                if (SDL_IntersectRect(&o, &c.bounds, &both)) stale_.push_back(both);
            }
        } else if (!Empty(c.bounds)) {
            outside.push_back(c.bounds);
        }
    }
    for (size_t k = 0; k < seen.size(); ++k)
        if (!seen[k] && !Empty(layer_.bounds[k])) stale_.push_back(layer_.bounds[k]);
    layer_.used = frame_;
}

void Graphics::BuildLayer() {
    layer_.hashes.clear();
    layer_.bounds.clear();
    layer_.index.clear();
    std::vector<size_t> held;
    for (size_t i = 0; i < cmds_.size(); ++i)
        if (auto it = still_.find(cmds_[i].hash);
            it != still_.end() && it->second >= kStillFrames &&
            layer_.index.emplace(cmds_[i].hash, held.size()).second) {
            held.push_back(i);
            layer_.hashes.push_back(cmds_[i].hash);
            layer_.bounds.push_back(cmds_[i].bounds);
        }
    layer_.built = frame_;
    if (held.empty()) {
        DropLayer();
        return;
    }
    int w = 0, h = 0;
    if (layer_.tex) SDL_QueryTexture(layer_.tex, nullptr, nullptr, &w, &h);
    if (!layer_.tex || w != area_.w || h != area_.h) {
        if (layer_.tex) SDL_DestroyTexture(layer_.tex);
        // One screen's worth of pixels at a time: the whole redraws' kept picture goes.
        DropUnder();
        layer_.tex = ScreenPicture(area_.w, area_.h);
        if (!layer_.tex) {
            DropLayer();
            return;
        }
    }
    layer_.key = LayerKey();
    SDL_SetRenderTarget(renderer_, layer_.tex);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, area_.w, area_.h};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::vector<char> take(cmds_.size(), 0);
    for (size_t i : held) take[i] = 1;
    ExecRange(0, cmds_.size(), &take);
    BindScreen();
}

void Graphics::DropLayer() {
    if (layer_.tex && drawnSerial_ == serial_) SDL_DestroyTexture(layer_.tex);
    layer_.tex = nullptr;
    layer_.hashes.clear();
    layer_.bounds.clear();
    layer_.index.clear();
    layer_.key = 0;
    layerLive_ = false;
}

}  // namespace wx
