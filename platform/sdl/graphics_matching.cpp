// Matching a frame's commands against the last frame's, and drawing and showing only where they
// differ.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#ifdef __EMSCRIPTEN__
#include "platform/browser/browser_canvas.h"
#endif
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/damage_rects.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/graphics_hashing.h"
#include "platform/sdl/soft_triangle.h"

namespace wx {

using namespace damage;
using namespace gfx;

bool Graphics::ComputeDamage(std::vector<SDL_Rect>& out) {
    const size_t n = prev_.size(), m = cmds_.size();
    size_t p = 0;
    while (p < n && p < m && prev_[p].hash == cmds_[p].hash) ++p;
    size_t s = 0;
    while (s < n - p && s < m - p && prev_[n - 1 - s].hash == cmds_[m - 1 - s].hash) ++s;
    const size_t a = n - p - s, b = m - p - s;
    std::vector<char> keptOld(a, 0), keptNew(b, 0);
    if (a > 0 && b > 0) {
        // The longest common subsequence of the changed middles, by hash.
        if (a * b > (1u << 20) || a >= 65535 || b >= 65535) return false;
        const size_t w = b + 1;
        lcs_.assign((a + 1) * w, 0);
        for (size_t i = a; i-- > 0;)
            for (size_t j = b; j-- > 0;)
                lcs_[i * w + j] = prev_[p + i].hash == cmds_[p + j].hash
                                      ? static_cast<uint16_t>(lcs_[(i + 1) * w + j + 1] + 1)
                                      : std::max(lcs_[(i + 1) * w + j], lcs_[i * w + j + 1]);
        for (size_t i = 0, j = 0; i < a && j < b;) {
            if (prev_[p + i].hash == cmds_[p + j].hash) {
                keptOld[i++] = 1;
                keptNew[j++] = 1;
            } else if (lcs_[(i + 1) * w + j] >= lcs_[i * w + j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    out.clear();
    // What went away must be painted over, and what came drawn.
    for (size_t i = 0; i < a; ++i)
        if (!keptOld[i] && !Empty(prev_[p + i].bounds)) out.push_back(prev_[p + i].bounds);
    for (size_t j = 0; j < b; ++j)
        if (!keptNew[j] && !Empty(cmds_[p + j].bounds)) out.push_back(cmds_[p + j].bounds);
    if (std::getenv("TRACE_DRAW")) {
        std::fprintf(stderr, "RAW");
        for (size_t j = 0; j < b; ++j)
            if (!keptNew[j]) {
                auto& c = cmds_[p + j];
                std::fprintf(stderr, " [%d,%d %dx%d%s%s]", c.bounds.x, c.bounds.y, c.bounds.w,
                             c.bounds.h, c.clipExact ? "" : "!", c.triangles ? "T" : "");
            }
        std::fprintf(stderr, "\n");
    }
    if (out.empty()) return true;
    const int64_t screen = Area(SDL_Rect{0, 0, area_.w, area_.h});
    // A command that would be resampled where a damage rectangle cuts it is drawn whole: every
    // rectangle it touches grows to hold it, and merging starts over, until none is cut.
    for (int round = 0;; ++round) {
        if (round > 32) return false;
        bool grew = false;
        for (SDL_Rect& r : out)
            for (bool again = true; again;) {
                again = false;
                for (const Command& c : cmds_) {
                    if (c.clipExact || Empty(c.bounds) || !Overlap(c.bounds, r) ||
                        Inside(c.bounds, r))
                        continue;
                    r = Union(r, c.bounds);
                    again = grew = true;
                }
            }
        if (!MergeRects(out) && !grew) break;
    }
    int64_t damaged = 0;
    for (const SDL_Rect& r : out) damaged += Area(r);
    if (std::getenv("TRACE_DRAW")) {
        std::fprintf(stderr, "DMG %lld%%:", (long long)(damaged * 100 / screen));
        for (auto& r : out) std::fprintf(stderr, " [%d,%d %dx%d]", r.x, r.y, r.w, r.h);
        std::fprintf(stderr, "\n");
    }
    // Past most of the screen one whole pass is cheaper than many partial ones.
    return damaged * 10 <= screen * 7;
}

void Graphics::RedrawAll() {
    BindScreen();
    if (!back_) {
        // The bars beside the game area belong to the window's own picture.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, &area_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect all{0, 0, area_.w, area_.h};
    // An opaque fill needs no blending, which costs the software renderer ten times more.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const size_t from = underOff_ ? 0 : DrawUnder();
    if (from == 0) SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ExecRange(from, cmds_.size());
}

void Graphics::ExecRange(size_t from, size_t to, const std::vector<char>* only) {
    for (size_t i = from; i < to; ++i) {
        if (only && !(*only)[i]) continue;
        const Command& cmd = cmds_[i];
        if (cmd.clipped) {
            if (Empty(cmd.clip)) continue;
            SDL_RenderSetClipRect(renderer_, &cmd.clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        Exec(cmd);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

size_t Graphics::DrawUnder() {
    // Below a few commands a copy of the whole screen costs more than drawing them.
    constexpr size_t kMinCommands = 8;
    size_t same = 0;
    if (prevValid_)
        while (same < prev_.size() && same < cmds_.size() && prev_[same].hash == cmds_[same].hash)
            ++same;
    underStreak_ = same == lastPrefix_ ? underStreak_ + 1 : 0;
    lastPrefix_ = same;
    auto keyOf = [&](size_t n) {
        Hasher h;
        h.Add(static_cast<uint64_t>(n));
        h.Add(clear_.r);
        h.Add(clear_.g);
        h.Add(clear_.b);
        h.Add(SDL_Rect{0, 0, area_.w, area_.h});
        for (size_t i = 0; i < n; ++i) h.Add(cmds_[i].hash);
        return h.h;
    };
    if (under_ && underCount_ <= cmds_.size() && keyOf(underCount_) == underKey_) {
        SDL_RenderCopy(renderer_, under_, nullptr, nullptr);
        underUsed_ = frame_;
        return underCount_;
    }
    // Made once the same first commands came in half a second of whole redraws in a row (the
    // game dimmed under the finish screen): a curtain passing over a screen is over sooner
    // than a picture of the whole screen pays for itself, and would add to the peak of memory
    // just where one screen's pictures give way to the next one's.
    constexpr int kStreak = 30;
    if (same < kMinCommands || underStreak_ < kStreak) return 0;
    int w = 0, h = 0;
    if (under_) SDL_QueryTexture(under_, nullptr, nullptr, &w, &h);
    if (!under_ || w != area_.w || h != area_.h) {
        DropUnder();
        DropLayer();  // one screen's worth of pixels kept at a time
        under_ = ScreenPicture(area_.w, area_.h);
        if (!under_) return 0;
    }
    SDL_SetRenderTarget(renderer_, under_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect all{0, 0, area_.w, area_.h};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ExecRange(0, same);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    BindScreen();
    SDL_RenderCopy(renderer_, under_, nullptr, nullptr);
    underKey_ = keyOf(same);
    underCount_ = same;
    underUsed_ = frame_;
    return same;
}

void Graphics::DropUnder() {
    if (under_ && drawnSerial_ == serial_) SDL_DestroyTexture(under_);
    under_ = nullptr;
    underCount_ = 0;
    underKey_ = 0;
}

bool Graphics::CoveredFirst(const SDL_Rect& r) const {
    for (const Command& cmd : cmds_) {
        if (!Overlap(cmd.bounds, r)) continue;
        SDL_Rect clip = r;
        if (cmd.clipped && !SDL_IntersectRect(&cmd.clip, &r, &clip)) continue;
        // The first draw that reaches the rectangle: the clear under an opaque sky is never seen.
        return cmd.covers && Inside(r, cmd.drawn) && (!cmd.clipped || Inside(r, cmd.clip));
    }
    return false;
}

void Graphics::Redraw(const std::vector<SDL_Rect>& damage) {
    BindScreen();
    for (const SDL_Rect& r : damage) {
        if (!layerLive_) {
            RedrawRect(r, false);
            continue;
        }
        // The rows where the layer differs from this frame's pixels are drawn from the clear,
        // the others over a copy of it. A picture that is resampled where a cut meets it keeps
        // its rectangle whole.
        std::vector<std::pair<int, int>> rows;
        for (const SDL_Rect& s : stale_)
            if (Overlap(s, r))
                rows.emplace_back(std::max(s.y, r.y), std::min(s.y + s.h, r.y + r.h));
        if (rows.empty()) {
            RedrawRect(r, true);
            continue;
        }
        const bool cut = std::any_of(cmds_.begin(), cmds_.end(), [&](const Command& c) {
            return !c.clipExact && Overlap(c.bounds, r);
        });
        if (cut) {
            RedrawRect(r, false);
            continue;
        }
        std::sort(rows.begin(), rows.end());
        int y = r.y;
        for (size_t i = 0; i < rows.size();) {
            int from = rows[i].first, to = rows[i].second;
            for (++i; i < rows.size() && rows[i].first <= to; ++i)
                to = std::max(to, rows[i].second);
            if (from > y) RedrawRect({r.x, y, r.w, from - y}, true);
            RedrawRect({r.x, from, r.w, to - from}, false);
            y = to;
        }
        if (y < r.y + r.h) RedrawRect({r.x, y, r.w, r.y + r.h - y}, true);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Graphics::RedrawRect(const SDL_Rect& r, bool overLayer) {
    if (overLayer) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer_.tex, &r, &r);
        counts_.overLayer +=
            static_cast<double>(Area(r)) / static_cast<double>(std::max<int64_t>(1, Area(area_)));
    } else if (!CoveredFirst(r)) {
        SDL_Color c = ToSdl(clear_);
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (size_t i = 0; i < cmds_.size(); ++i) {
        const Command& cmd = cmds_[i];
        if (overLayer && inLayer_[i]) continue;
        if (!Overlap(cmd.bounds, r)) continue;
        SDL_Rect clip = r;
        if (cmd.clipped && !SDL_IntersectRect(&cmd.clip, &r, &clip)) continue;
        SDL_Rect part;
        if (cmd.opaqueCopy && SDL_IntersectRect(&cmd.drawn, &clip, &part)) {
            if (SDL_Texture* whole = OpaqueWhole(cmd)) {
                SDL_RenderSetClipRect(renderer_, nullptr);
                SDL_RenderCopy(renderer_, whole, &part, &part);
                continue;
            }
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        Exec(cmd);
    }
}

void Graphics::ShowScreen(const std::vector<SDL_Rect>* changed) {
    const bool all = showPending_ || !changed;
    showPending_ = false;
    if (surface_) return;  // offscreen: the surface is the picture
    if (!back_ && !all && window_ && persistent_) {
        // The software window shows only the rectangles drawn again: the window system copies
        // (and a compositor composes) a few strips instead of the whole window each frame.
        // Within the window as it is now: SDL hands a rectangle past a window that just
        // shrank on to the X server as a negative width, and the X server ends the program.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const SDL_Rect win{0, 0, ww, wh};
        std::vector<SDL_Rect> rects;
        for (SDL_Rect r : *changed) {
            r.x += area_.x;
            r.y += area_.y;
            if (SDL_IntersectRect(&r, &win, &r)) rects.push_back(r);
        }
        SDL_RenderFlush(renderer_);
#ifdef __EMSCRIPTEN__
        if (BrowserCanvas::ShowRects(window_, rects)) return;  // SDL's would put all of it
#endif
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) ==
            0)
            return;
    }
    if (back_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, back_, nullptr, &area_);
    }
    SDL_RenderPresent(renderer_);
}

void Graphics::Present() {
    const bool tracked = recording_;
    recording_ = false;
    target_ = nullptr;
    clips_.clear();
    if (!tracked) {
        // Drawn as it came: whole, and not to be matched by the next frame.
        lastDraw_ = FrameDraw::Full;
        lastFraction_ = 1;
        prevValid_ = false;
        prev_.clear();
        ++counts_.full;
        counts_.screens += 1;
        if (check_) ++checkStats_.skipped;
        ShowScreen();
        BindScreen();
        return;
    }
    std::vector<SDL_Rect> damage;
    bool full = fullNext_ || !prevValid_ || !(clear_ == prevClear_) ||
                !SDL_RectEquals(&area_, &prevArea_) || !ComputeDamage(damage);
    if (full) {
        RedrawAll();
        lastDraw_ = FrameDraw::Full;
        lastFraction_ = 1;
    } else if (damage.empty()) {
        lastDraw_ = FrameDraw::Nothing;
        lastFraction_ = 0;
    } else {
        PrepareLayer(damage);
        Redraw(damage);
        int64_t area = 0;
        for (const SDL_Rect& r : damage) area += Area(r);
        lastDraw_ = FrameDraw::Partial;
        lastFraction_ =
            static_cast<float>(area) / static_cast<float>(std::max<int64_t>(1, Area(area_)));
    }
    ++(lastDraw_ == FrameDraw::Nothing   ? counts_.nothing
       : lastDraw_ == FrameDraw::Partial ? counts_.partial
                                         : counts_.full);
    counts_.screens += lastFraction_;
    if (check_) CheckFrame();
    prev_.swap(cmds_);
    prevClear_ = clear_;
    prevArea_ = area_;
    prevValid_ = true;
    fullNext_ = false;
    if (lastDraw_ != FrameDraw::Nothing || showPending_)
        ShowScreen(lastDraw_ == FrameDraw::Partial ? &damage : nullptr);
    if (frame_ % 30 == 0 || fittedBytes_ > (24u << 20)) TrimFitted();
    if (!turned_.empty()) TrimTurned();
    // Readers of the screen (tests, screenshots) find it bound as SDL's target.
    BindScreen();
}

void Graphics::ReadScreen(std::vector<uint32_t>& out) {
    out.assign(static_cast<size_t>(area_.w) * area_.h, 0);
    BindScreen();
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), area_.w * 4);
}

void Graphics::CheckFrame() {
    std::vector<uint32_t> shown, whole;
    ReadScreen(shown);
    int w = 0, h = 0;
    if (checkTex_) SDL_QueryTexture(checkTex_, nullptr, nullptr, &w, &h);
    if (!checkTex_ || w != area_.w || h != area_.h) {
        if (checkTex_) SDL_DestroyTexture(checkTex_);
        checkTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      area_.w, area_.h);
    }
    if (!checkTex_) return;
    // The same commands drawn whole into a picture of their own.
    SDL_Texture* keep = back_;
    back_ = checkTex_;
    underOff_ = true;
    RedrawAll();
    underOff_ = false;
    whole.assign(shown.size(), 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(), area_.w * 4);
    back_ = keep;
    BindScreen();
    ++checkStats_.compared;
    for (size_t i = 0; i < shown.size(); ++i)
        if ((shown[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF)) {
            if (checkStats_.differing++ == 0) {
                checkStats_.firstDifferingFrame = frame_;
                checkStats_.firstX = static_cast<int>(i % static_cast<size_t>(area_.w));
                checkStats_.firstY = static_cast<int>(i / static_cast<size_t>(area_.w));
            }
            break;
        }
}

}  // namespace wx
