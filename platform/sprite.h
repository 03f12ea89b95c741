#pragma once
// A picture: SVG (rasterised at the size it is drawn) or a bitmap (PNG, JPEG), or a rectangle
// of one (sheets of parts, a puzzle's pieces) that shares its picture and its rasters.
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
    // The rectangle `area` (pixels of `picture`'s whole picture, from its bottom-left) of
    // `picture`, drawn from the same picture. The area is cut to the picture; null (and a
    // logged error) when nothing is left.
    static std::shared_ptr<Sprite> Create(const std::shared_ptr<Sprite>& picture, Rect area,
                                          Vec2 pivot = {0.5f, 0.5f});
    // A sprite with a picture of its own that holds just this sprite's area (SVG stays
    // vector). Null (and a logged error) when the picture cannot be read.
    std::shared_ptr<Sprite> CopyArea() const;

    std::string name;
    Vec2 pixelSize;  // natural size in pixels (SVG: its width/height or viewBox); of `rect`
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // in [0, 1] of the picture, from its bottom-left

    // The area of the whole picture this sprite shows, pixels from its bottom-left.
    Rect rect;

    bool isVector() const { return vector_; }
    const std::string& data() const { return data_; }  // SVG text or file bytes of the picture
    int id() const { return id_; }
    // Sprites cut from one picture share its rasters under this id.
    int textureId() const { return textureId_; }
    Vec2 textureSize() const { return textureSize_; }  // the whole picture's natural size
    // `rect` in texture coordinates (0..1, y-down as pictures are stored).
    Rect uvRect() const;
    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }

    // Told the textureId of a picture once the last sprite showing it is gone: nobody can ask
    // for its rasters again, so they need not wait to age out of a cache.
    static void OnPictureGone(void (*fn)(int textureId));

private:
    Sprite() = default;
    void SetWhole(Vec2 size);
    std::string data_;
    bool vector_ = false;
    int id_ = 0;
    int textureId_ = 0;
    Vec2 textureSize_{};
    std::shared_ptr<const void> picture_;  // shared by the sprites of one picture
};

using SpritePtr = std::shared_ptr<Sprite>;

// The width and height an SVG declares (width/height attributes, else its viewBox).
Vec2 SvgNaturalSize(const std::string& svg);

}  // namespace wx
