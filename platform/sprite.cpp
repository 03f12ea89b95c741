/*
 * Makes sprites from SVG text or encoded bitmaps and cuts areas out of them. A sprite holds its
 * source still encoded; bitmaps are decoded here only to learn their size or to crop them. Load
 * reuses living sprites through weak references, Create makes a view onto an existing picture, and
 * CopyArea builds an independent picture from a view. Sprites of one picture share its texture id
 * and a lifetime token, whose end is reported to a registered callback. The id counter, callback
 * and cache are plain globals without a lock.
 */
#include "platform/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"

namespace wx {

namespace {
// Whole pictures and views draw from the same counter, so a view's id never equals another
// picture's texture id.
int gNextSpriteId = 1;
void (*gPictureGone)(int) = nullptr;

// One exists per picture, held jointly by its sprites, and its destructor runs when the last of
// them goes. Copying is forbidden because a second object would report the same texture twice.
struct PictureLife {
    explicit PictureLife(int id) : textureId(id) {}
    PictureLife(const PictureLife&) = delete;
    PictureLife& operator=(const PictureLife&) = delete;
    int textureId;
    ~PictureLife() {
        if (gPictureGone) gPictureGone(textureId);
    }
};

// Weak entries let a sprite die once nobody uses it. The expired entry stays in the map until the
// same key is loaded again.
std::map<std::string, std::weak_ptr<Sprite>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Sprite>> m;
    return m;
}

// The number in attr="123.4" of an SVG tag (no unit handling: px are what we draw in).
bool AttrNumber(const std::string& tag, const std::string& attr, float& out) {
    size_t pos = 0;
    while ((pos = tag.find(attr, pos)) != std::string::npos) {
        // Requiring a space before the name keeps "width" from matching inside "stroke-width"; the
        // search then goes on behind that match.
        bool wordStart = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t p = pos + attr.size();
        pos = p;
        if (!wordStart) continue;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        out = std::strtof(tag.c_str() + p + 1, nullptr);
        // The first proper match decides. Zero or a negative number counts as no size, which sends
        // SvgNaturalSize on to the viewBox.
        return out > 0;
    }
    return false;
}

// The four numbers of viewBox="minx miny w h".
bool ViewBox(const std::string& tag, float& w, float& h) {
    size_t pos = tag.find("viewBox");
    if (pos == std::string::npos) return false;
    size_t q = tag.find_first_of("\"'", pos);
    if (q == std::string::npos) return false;
    const char* p = tag.c_str() + q + 1;
    float v[4];
    for (float& x : v) {
        char* end = nullptr;
        x = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number, so a list of fewer than four is refused.
        if (end == p) return false;
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    w = v[2];
    h = v[3];
    return w > 0 && h > 0;
}
}  // namespace

// Takes width and height if both are usable, then the viewBox, then 100 by 100. A tag with only
// viewBox="0 0 24 16" gives 24 by 16.
Vec2 SvgNaturalSize(const std::string& svg) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return {100, 100};
    size_t end = svg.find('>', start);
    // An unclosed tag is searched for 200 characters at most.
    std::string tag = svg.substr(start, end == std::string::npos ? 200 : end - start);
    float w = 0, h = 0;
    if (AttrNumber(tag, "width", w) && AttrNumber(tag, "height", h)) return {w, h};
    if (ViewBox(tag, w, h)) return {w, h};
    return {100, 100};
}

std::shared_ptr<Sprite> Sprite::FromSvg(const std::string& name, std::string svg, float ppu) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name = name;
    // The size must be read before the text is moved away below.
    s->SetWhole(SvgNaturalSize(svg));
    s->pixelsPerUnit = ppu;
    s->data_ = std::move(svg);
    s->vector_ = true;
    return s;
}

// Decodes once to prove the bytes readable and to get the size, then keeps the encoded bytes and
// drops the pixels. Returns null, after logging, when that fails.
std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& name, std::string bytes, float ppu) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Pictures from outside are held to the two formats they are published in.
    bool known = rw && (IMG_isPNG(rw) || IMG_isJPG(rw));
    // The 0 leaves rw open, so the single close below serves both the accepted and the refused
    // case. It reads straight from bytes, which must therefore stay put until then.
    SDL_Surface* surf = known ? IMG_Load_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surf) {
        Debug::LogError("Sprite cannot be decoded: " + name);
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name = name;
    s->SetWhole({static_cast<float>(surf->w), static_cast<float>(surf->h)});
    SDL_FreeSurface(surf);
    s->pixelsPerUnit = ppu;
    s->data_ = std::move(bytes);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, float ppu) {
    // The scale is part of the key, since the same file at another ppu needs a sprite of its own.
    std::string key = path + "@" + std::to_string(ppu);
    // A miss leaves an empty entry behind, which locks to null, so a failed load is simply tried
    // again next time.
    if (auto cached = Loaded()[key].lock()) return cached;
    bool ok = false;
    std::string bytes = Resources::ReadText(path, &ok);
    if (!ok) {
        Debug::LogError("Sprite not found: " + path);
        return nullptr;
    }
    std::string stem = std::filesystem::path(path).stem().string();
    std::shared_ptr<Sprite> s;
    if (std::filesystem::path(path).extension() == ".svg") {
        s = FromSvg(stem, std::move(bytes), ppu);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_image close rw itself, also on failure. Unlike FromBytes, this accepts
        // any bitmap format SDL_image can read.
        SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surf) {
            Debug::LogError("Sprite cannot be decoded: " + path);
            return nullptr;
        }
        s = std::shared_ptr<Sprite>(new Sprite());
        s->name = stem;
        s->SetWhole({static_cast<float>(surf->w), static_cast<float>(surf->h)});
        SDL_FreeSurface(surf);
        s->pixelsPerUnit = ppu;
        s->data_ = std::move(bytes);
    }
    Loaded()[key] = s;
    return s;
}

// Makes the sprite a whole picture with a new id, which doubles as its texture id, and a new
// lifetime token. Sprites copied from it later keep that texture id and token.
void Sprite::SetWhole(Vec2 size) {
    pixelSize = size;
    rect = {0, 0, size.x, size.y};
    textureSize_ = size;
    id_ = gNextSpriteId++;
    textureId_ = id_;
    picture_ = std::make_shared<const PictureLife>(textureId_);
}

void Sprite::OnPictureGone(void (*fn)(int textureId)) {
    // There is one slot: a later call replaces the callback, and null turns reporting off.
    gPictureGone = fn;
}

Rect Sprite::uvRect() const {
    if (textureSize_.x <= 0 || textureSize_.y <= 0) return {0, 0, 1, 1};
    // rect counts from the bottom, v from the top. In a 100 by 200 picture, {10, 20, 30, 40}
    // becomes {0.1, 0.7, 0.3, 0.2}.
    return {rect.x / textureSize_.x, 1 - (rect.y + rect.height) / textureSize_.y,
            rect.width / textureSize_.x, rect.height / textureSize_.y};
}

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Sprite>& picture, Rect area,
                                       Vec2 pivot) {
    if (!picture) {
        Debug::LogError("Sprite.Create: no picture");
        return nullptr;
    }
    // The area is measured on the whole picture, even when the sprite passed in is itself a view.
    Vec2 size = picture->textureSize_;
    float x0 = std::clamp(area.x, 0.0f, size.x), y0 = std::clamp(area.y, 0.0f, size.y);
    float x1 = std::clamp(area.xMax(), 0.0f, size.x), y1 = std::clamp(area.yMax(), 0.0f, size.y);
    // An area fully outside clamps to zero width or height and ends here, as does anything thinner
    // than a pixel.
    if (x1 - x0 < 1 || y1 - y0 < 1) {
        Debug::LogError("Sprite.Create: the rectangle lies outside " + picture->name);
        return nullptr;
    }
    // The copy also takes a share in the lifetime token, so the texture is not reported gone while
    // a view is left.
    auto s = std::shared_ptr<Sprite>(new Sprite(*picture));
    s->rect = {x0, y0, x1 - x0, y1 - y0};
    s->pixelSize = {s->rect.width, s->rect.height};
    s->pivot = pivot;
    s->id_ = gNextSpriteId++;  // its own identity; the rasters stay the picture's
    return s;
}

namespace {

// The root <svg ...> tag with its size and viewBox set to show only `area` (pixels of a picture
// of natural size `natural`, from its bottom-left) at that area's size.
std::string CropSvg(const std::string& svg, Vec2 natural, Rect area) {
    size_t start = svg.find("<svg");
    size_t end = start == std::string::npos ? std::string::npos : svg.find('>', start);
    if (end == std::string::npos) return {};
    std::string tag = svg.substr(start, end - start);
    // Without a usable viewBox, one SVG unit is one pixel.
    float vx = 0, vy = 0, vw = natural.x, vh = natural.y;
    std::smatch m;
    static const std::regex kViewBox(R"(\sviewBox\s*=\s*["']([^"']*)["'])");
    if (std::regex_search(tag, m, kViewBox)) {
        std::istringstream in(std::regex_replace(m[1].str(), std::regex(","), " "));
        float a, b, c, d;
        if (in >> a >> b >> c >> d && c > 0 && d > 0) {
            vx = a;
            vy = b;
            vw = c;
            vh = d;
        }
    }
    static const std::regex kSizing(R"(\s(width|height|viewBox)\s*=\s*("[^"]*"|'[^']*'))");
    // The old attributes must go, because XML forbids the same attribute twice in a tag.
    tag = std::regex_replace(tag, kSizing, "");
    // SVG units per pixel. For a 200 by 100 picture with viewBox 0 0 100 50 both are 0.5, and the
    // area {20, 10, 60, 30} has top 60, giving viewBox 10 30 30 15.
    float kx = vw / std::max(1.0f, natural.x), ky = vh / std::max(1.0f, natural.y);
    float top = natural.y - area.yMax();  // SVG runs top-down
    std::ostringstream out;
    out << "<svg width=\"" << area.width << "\" height=\"" << area.height << "\" viewBox=\""
        << vx + area.x * kx << ' ' << vy + top * ky << ' ' << area.width * kx << ' '
        << area.height * ky << "\"" << tag.substr(4);
    // The cut tag lacks its closing bracket, which comes back with the text from end on.
    return svg.substr(0, start) + out.str() + svg.substr(end);
}

// The area of a bitmap picture as PNG bytes (empty when it cannot be read).
std::string CropBitmap(const std::string& bytes, Vec2 natural, Rect area) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* whole = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!whole) return {};
    int w = static_cast<int>(std::lround(area.width)),
        h = static_cast<int>(std::lround(area.height));
    SDL_Rect src{static_cast<int>(std::lround(area.x)),
                 static_cast<int>(std::lround(natural.y - area.yMax())), w, h};
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string png;
    if (part) {
        // Without this, translucent pixels would be blended into the empty target and their
        // colours darkened instead of copied.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole, &src, part, nullptr);
        // A PNG is at worst a little larger than its raw pixels.
        std::vector<char> buf(static_cast<size_t>(w) * h * 4 + static_cast<size_t>(h) * 8 + 65536);
        // This stream cannot grow, so the buffer has to be large enough beforehand.
        SDL_RWops* out = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
        // Kept open by the 0, because the stream position afterwards is the PNG's length.
        if (out && IMG_SavePNG_RW(part, out, 0) == 0)
            png.assign(buf.data(), static_cast<size_t>(SDL_RWtell(out)));
        if (out) SDL_RWclose(out);
        SDL_FreeSurface(part);
    }
    SDL_FreeSurface(whole);
    return png;
}

}  // namespace

// The result goes through FromSvg or FromBytes, so it gets its own texture id and lifetime and
// does not enter the Load cache.
std::shared_ptr<Sprite> Sprite::CopyArea() const {
    std::shared_ptr<Sprite> copy;
    if (vector_) {
        std::string svg = CropSvg(data_, textureSize_, rect);
        if (!svg.empty()) copy = FromSvg(name, std::move(svg), pixelsPerUnit);
    } else {
        std::string png = CropBitmap(data_, textureSize_, rect);
        if (!png.empty()) copy = FromBytes(name, std::move(png), pixelsPerUnit);
    }
    if (!copy) {
        Debug::LogError("Sprite cannot be copied: " + name);
        return nullptr;
    }
    // The factories do not set the pivot, so it is carried over here.
    copy->pivot = pivot;
    return copy;
}

}  // namespace wx
