#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbf {

// Little-endian output in the stream's own encodings.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Unsigned(v, 2); }
    void U32(uint32_t v) { Unsigned(v, 4); }
    void U64(uint64_t v) { Unsigned(v, 8); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    // Throws FormatError for strings longer than the format's 31-bit length.
    void LengthPrefixedString(std::string_view s);
    void Raw(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }

    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    void Unsigned(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    std::vector<uint8_t> bytes_;
};

}  // namespace nrbf
