#pragma once
// The size a PNG or JPEG picture declares in its header, read without decoding it: a picture
// from outside is judged by it before any pixel memory is taken (a few kilobytes of PNG can
// declare 20000 x 20000 pixels).
#include <optional>
#include <string_view>

namespace wx {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The width and height of a PNG (its IHDR) or a JPEG (its first frame header); none for
// anything else, a header cut short, or a size of zero.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace wx
