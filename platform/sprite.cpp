#include "platform/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/log.h"
#include "platform/resources.h"

namespace wx {

namespace {
int gNextSpriteId = 1;

std::map<std::string, std::weak_ptr<Sprite>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Sprite>> m;
    return m;
}

// The number in attr="123.4" of an SVG tag (no unit handling: px are what we draw in).
bool AttrNumber(const std::string& tag, const std::string& attr, float& out) {
    size_t pos = 0;
    while ((pos = tag.find(attr, pos)) != std::string::npos) {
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
        if (end == p) return false;
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    w = v[2];
    h = v[3];
    return w > 0 && h > 0;
}
}  // namespace

Vec2 SvgNaturalSize(const std::string& svg) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return {100, 100};
    size_t end = svg.find('>', start);
    std::string tag = svg.substr(start, end == std::string::npos ? 200 : end - start);
    float w = 0, h = 0;
    if (AttrNumber(tag, "width", w) && AttrNumber(tag, "height", h)) return {w, h};
    if (ViewBox(tag, w, h)) return {w, h};
    return {100, 100};
}

std::shared_ptr<Sprite> Sprite::FromSvg(const std::string& name, std::string svg, float ppu) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name = name;
    s->pixelSize = SvgNaturalSize(svg);
    s->pixelsPerUnit = ppu;
    s->data_ = std::move(svg);
    s->vector_ = true;
    s->id_ = gNextSpriteId++;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& name, std::string bytes, float ppu) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Pictures from outside are held to the two formats they are published in.
    bool known = rw && (IMG_isPNG(rw) || IMG_isJPG(rw));
    SDL_Surface* surf = known ? IMG_Load_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surf) {
        Debug::LogError("Sprite cannot be decoded: " + name);
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name = name;
    s->pixelSize = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
    SDL_FreeSurface(surf);
    s->pixelsPerUnit = ppu;
    s->data_ = std::move(bytes);
    s->id_ = gNextSpriteId++;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, float ppu) {
    std::string key = path + "@" + std::to_string(ppu);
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
        SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surf) {
            Debug::LogError("Sprite cannot be decoded: " + path);
            return nullptr;
        }
        s = std::shared_ptr<Sprite>(new Sprite());
        s->name = stem;
        s->pixelSize = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
        SDL_FreeSurface(surf);
        s->pixelsPerUnit = ppu;
        s->data_ = std::move(bytes);
        s->id_ = gNextSpriteId++;
    }
    Loaded()[key] = s;
    return s;
}

}  // namespace wx
