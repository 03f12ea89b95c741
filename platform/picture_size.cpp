#include "platform/picture_size.h"

#include <cstdint>

namespace wx {

namespace {

uint32_t Big(std::string_view b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::optional<PictureSize> Sized(uint32_t w, uint32_t h) {
    // PNG allows up to 2^31 - 1 on a side; a zero is no picture.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureSize> Png(std::string_view b) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return Sized(Big(b, 16, 4), Big(b, 20, 4));
}

std::optional<PictureSize> Jpeg(std::string_view b) {
    size_t at = 2;
    while (at + 1 < b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        at += 2;
        if (marker == 0xFF) {  // fill bytes before a marker
            --at;
            continue;
        }
        // Markers that stand alone, with no length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // The picture's data or its end before any frame header: no size to be had.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (at + 2 > b.size()) return std::nullopt;
        const uint32_t length = Big(b, at, 2);
        if (length < 2) return std::nullopt;
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC): precision, height, width.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 7 > b.size()) return std::nullopt;
            // A height of zero is given later (DNL); such a picture is not taken.
            return Sized(Big(b, at + 5, 2), Big(b, at + 3, 2));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return Png(bytes);
    if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xD8)
        return Jpeg(bytes);
    return std::nullopt;
}

}  // namespace wx
