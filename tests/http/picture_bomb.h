#pragma once
// A small PNG that declares a huge size: its IHDR says `w` x `h`, with the checksum a decoder
// checks made right, so only a look at the header before decoding can refuse it cheaply.
#include <cstdint>
#include <string>

namespace wxtest {

inline uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void PutBig(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

inline std::string PictureBomb(std::string png, uint32_t w, uint32_t h) {
    PutBig(png, 16, w);
    PutBig(png, 20, h);
    PutBig(png, 29, Crc32(png.substr(12, 17)));  // over the chunk's type and data
    return png;
}

}  // namespace wxtest
