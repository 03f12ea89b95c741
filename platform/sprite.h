#pragma once
// A picture: SVG (rasterised at the size it is drawn) or a bitmap (PNG, JPEG).
#include <memory>
#include <string>

#include "platform/math.h"

namespace wx {

class Sprite {
public:
    // From a file under the resource roots ("characters/brann.svg") or an absolute path.
    // Null (and a logged error) when it cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit = 100);
    // From the bytes of a PNG or JPEG picture in memory (a download, a cached file), at its own
    // pixel size. Null (and a logged error) for anything else or bytes that do not decode.
    static std::shared_ptr<Sprite> FromBytes(const std::string& name, std::string bytes,
                                             float pixelsPerUnit = 100);
    // From SVG text made in code.
    static std::shared_ptr<Sprite> FromSvg(const std::string& name, std::string svg,
                                           float pixelsPerUnit = 100);

    std::string name;
    Vec2 pixelSize;  // natural size in pixels (SVG: its width/height or viewBox)
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // in [0, 1] of the picture, from its bottom-left

    bool isVector() const { return vector_; }
    const std::string& data() const { return data_; }  // SVG text or file bytes
    int id() const { return id_; }
    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }

private:
    Sprite() = default;
    std::string data_;
    bool vector_ = false;
    int id_ = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

// The width and height an SVG declares (width/height attributes, else its viewBox).
Vec2 SvgNaturalSize(const std::string& svg);

}  // namespace wx
