// The first frame of a new screen rasterises every picture it shows, one after the other, and
// that is most of the wait for its first picture. Found beforehand, they are made side by side,
// and a big one (a background) in bands, one band a thread.
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <regex>
#include <thread>

#include "platform/sdl/graphics.h"

namespace wx {

namespace {

// Pictures of more pixels than this are made in bands.
constexpr int kBandPixels = 256 * 1024;

struct Root {
    size_t from = 0, to = 0;  // the <svg ...> tag
    double width = 0, height = 0;
    double vx = 0, vy = 0, vw = 0, vh = 0;
};

// The picture's own size and view, when a band of it can be cut by its view alone: nothing in
// it measured in hundredths of the view (which a smaller view would change) but the gradients'
// own box, and the view scaled alike both ways.
std::optional<Root> BandableRoot(const std::string& svg) {
    Root root;
    root.from = svg.find("<svg");
    if (root.from == std::string::npos) return std::nullopt;
    root.to = svg.find('>', root.from);
    if (root.to == std::string::npos) return std::nullopt;
    if (svg.find("userSpaceOnUse") != std::string::npos) return std::nullopt;
    for (size_t p = svg.find('%'); p != std::string::npos; p = svg.find('%', p + 1)) {
        const size_t open = svg.rfind('<', p);
        if (open == std::string::npos) return std::nullopt;
        const std::string tag = svg.substr(open + 1, 15);
        if (tag.rfind("linearGradient", 0) != 0 && tag.rfind("radialGradient", 0) != 0 &&
            tag.rfind("stop", 0) != 0)
            return std::nullopt;
    }
    const std::string tag = svg.substr(root.from, root.to - root.from);
    if (tag.find("preserveAspectRatio") != std::string::npos) return std::nullopt;
    auto number = [&](const char* name) -> std::optional<double> {
        const std::regex re(std::string("\\s") + name + "=\"([0-9.]+)(px)?\"");
        std::smatch m;
        if (!std::regex_search(tag, m, re)) return std::nullopt;
        return std::atof(m[1].str().c_str());
    };
    const auto w = number("width"), h = number("height");
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    root.width = *w;
    root.height = *h;
    root.vw = root.width;
    root.vh = root.height;
    std::smatch m;
    const std::regex view(
        "\\sviewBox=\"\\s*([-0-9.]+)[\\s,]+([-0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)\\s*\"");
    if (std::regex_search(tag, m, view)) {
        root.vx = std::atof(m[1].str().c_str());
        root.vy = std::atof(m[2].str().c_str());
        root.vw = std::atof(m[3].str().c_str());
        root.vh = std::atof(m[4].str().c_str());
    }
    if (root.vw <= 0 || root.vh <= 0 ||
        std::fabs(root.vw / root.width - root.vh / root.height) > 1e-6 * root.vw / root.width)
        return std::nullopt;
    return root;
}

SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

// One picture to make, or one band of it.
struct Task {
    size_t picture;
    std::string svg;  // the band's own picture; empty for the whole one
    int rows = 0, from = 0;
};

}  // namespace

void Graphics::BeginLookAhead() {
    DropPrefetched();
    wanted_.clear();
    lookAhead_ = true;
    // Asked for as the frame will ask for them: its drawing is kept, not done as it comes.
    recordingBeforeLook_ = recording_;
    recording_ = true;
}

void Graphics::EndLookAhead() {
    lookAhead_ = false;
    recording_ = recordingBeforeLook_;
    std::sort(wanted_.begin(), wanted_.end(),
              [](const Wanted& a, const Wanted& b) { return a.key < b.key; });
    wanted_.erase(std::unique(wanted_.begin(), wanted_.end(),
                              [](const Wanted& a, const Wanted& b) { return a.key == b.key; }),
                  wanted_.end());
#ifdef __EMSCRIPTEN__
    const size_t threads = 1;
#else
    // A few at most: the machine may be busy with more than this program.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
#endif
    std::vector<Task> tasks;
    std::vector<SDL_Surface*> whole(wanted_.size(), nullptr);
    std::vector<int> sizes(wanted_.size() * 2, 0);
    for (size_t i = 0; i < wanted_.size(); ++i) {
        const int w = std::get<1>(wanted_[i].key), h = std::get<2>(wanted_[i].key);
        const std::string& svg = *wanted_[i].svg;
        const auto root = threads > 1 && w * h > kBandPixels ? BandableRoot(svg) : std::nullopt;
        if (!root) {
            tasks.push_back({i, {}, 0, 0});
            continue;
        }
        // The size the whole picture comes out at: its shape kept, within w x h.
        const float scale = std::min(static_cast<float>(w) / static_cast<float>(root->width),
                                     static_cast<float>(h) / static_cast<float>(root->height));
        const int fw = static_cast<int>(std::ceil(static_cast<float>(root->width) * scale));
        const int fh = static_cast<int>(std::ceil(static_cast<float>(root->height) * scale));
        sizes[2 * i] = fw;
        sizes[2 * i + 1] = fh;
        const int bands = std::min<int>(static_cast<int>(threads), (w * h) / kBandPixels + 1);
        const int step = (fh + bands - 1) / bands;
        const double unitsPerPixel = root->vh / root->height / scale;
        for (int y = 0; y < fh; y += step) {
            const int rows = std::min(step, fh - y);
            char tag[512];
            std::snprintf(
                tag, sizeof tag,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.9g\" height=\"%.9g\" "
                "viewBox=\"%.9g %.9g %.9g %.9g\">",
                root->width, rows / static_cast<double>(scale), root->vx,
                root->vy + y * unitsPerPixel, root->vw, rows * unitsPerPixel);
            std::string band = svg.substr(0, root->from) + tag + svg.substr(root->to + 1);
            tasks.push_back({i, std::move(band), rows, y});
        }
    }
    std::vector<SDL_Surface*> made(tasks.size(), nullptr);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t t = next++; t < tasks.size(); t = next++) {
            const Task& task = tasks[t];
            const Wanted& want = wanted_[task.picture];
            made[t] = task.svg.empty()
                          ? Rasterise(*want.svg, std::get<1>(want.key), std::get<2>(want.key))
                          : Rasterise(task.svg, std::get<1>(want.key), task.rows);
        }
    };
#ifdef __EMSCRIPTEN__
    work();
#else
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < std::min(threads, tasks.size()); ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::exception&) {
            break;  // no thread to be had: this one does the rest
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
#endif

    // Bands back into one picture; one that did not come out at its size is made whole later.
    std::vector<bool> broken(wanted_.size(), false);
    for (size_t t = 0; t < tasks.size(); ++t) {
        const Task& task = tasks[t];
        const size_t i = task.picture;
        if (task.svg.empty()) {
            whole[i] = made[t];
            continue;
        }
        SDL_Surface* band = made[t];
        const int fw = sizes[2 * i], fh = sizes[2 * i + 1];
        if (!broken[i] && !whole[i] && band)
            whole[i] = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, band->format->format);
        if (!band || !whole[i] || band->w != fw || band->h < task.rows ||
            band->format->format != whole[i]->format->format) {
            broken[i] = true;
        } else {
            for (int r = 0; r < task.rows; ++r)
                std::memcpy(static_cast<uint8_t*>(whole[i]->pixels) +
                                static_cast<size_t>(task.from + r) * whole[i]->pitch,
                            static_cast<const uint8_t*>(band->pixels) +
                                static_cast<size_t>(r) * band->pitch,
                            static_cast<size_t>(fw) * 4);
        }
        if (band) SDL_FreeSurface(band);
    }
    for (size_t i = 0; i < wanted_.size(); ++i) {
        if (broken[i] && whole[i]) {
            SDL_FreeSurface(whole[i]);
            whole[i] = nullptr;
        }
        if (whole[i]) prefetched_[wanted_[i].key] = whole[i];
    }
    wanted_.clear();
}

void Graphics::DropPrefetched() {
    for (auto& [key, surf] : prefetched_) SDL_FreeSurface(surf);
    prefetched_.clear();
}

}  // namespace wx
