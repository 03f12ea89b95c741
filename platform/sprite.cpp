#include "platform/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

#include "platform/log.h"
#include "platform/resources.h"

namespace wx {

namespace {
int gNextSpriteId = 1;

std::map<std::string, std::weak_ptr<Sprite>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Sprite>> m;
    return m;
}

bool AttrNumber(const std::string& tag, const char* attr, float& out) {
    std::regex re(std::string("\\s") + attr + "\\s*=\\s*[\"']\\s*([0-9.]+)");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return false;
    out = std::strtof(m[1].str().c_str(), nullptr);
    return out > 0;
}
}  // namespace

Vec2 SvgNaturalSize(const std::string& svg) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return {100, 100};
    size_t end = svg.find('>', start);
    std::string tag = svg.substr(start, end == std::string::npos ? 200 : end - start);
    float w = 0, h = 0;
    if (AttrNumber(tag, "width", w) && AttrNumber(tag, "height", h)) return {w, h};
    std::smatch m;
    std::regex vb("viewBox\\s*=\\s*[\"']\\s*([-0-9.]+)[ ,]+([-0-9.]+)[ ,]+([0-9.]+)[ ,]+([0-9.]+)");
    if (std::regex_search(tag, m, vb)) {
        return {std::strtof(m[3].str().c_str(), nullptr), std::strtof(m[4].str().c_str(), nullptr)};
    }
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
