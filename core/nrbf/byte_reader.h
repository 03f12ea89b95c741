#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nrbf {

// A little-endian cursor over the stream that never reads past its end: every read checks
// what is left first and throws FormatError, with the offset, when it is not enough.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t offset() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }

    uint8_t U8();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64() { return Unsigned(8); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    float F32();
    double F64();

    // A count or length that must not be negative.
    int32_t Count(std::string_view what);
    // Length as 7-bit groups (at most 5 bytes, at most INT32_MAX), then that many bytes.
    std::string LengthPrefixedString();
    // One UTF-8 encoded character, checked for a well-formed sequence.
    std::string Utf8Char();

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailAt(size_t offset, const std::string& what) const;

private:
    void Need(size_t n) const;
    uint64_t Unsigned(size_t n);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace nrbf
