/*
 * Decodes numbers, strings and characters from a byte span by moving one cursor, pos_, forward.
 * Fixed-width values go through Unsigned, which builds them byte by byte whatever the host's byte
 * order; floats reinterpret those bits. Variable-length reads note their starting offset first, so
 * a malformed item is reported where it began.
 */
#include "core/nrbf/byte_reader.h"

#include <bit>
#include <cstring>

#include "core/nrbf/format_error.h"

namespace nrbf {

void ByteReader::Fail(const std::string& what) const {
    throw FormatError(pos_, what);
}

void ByteReader::FailAt(size_t offset, const std::string& what) const {
    throw FormatError(offset, what);
}

void ByteReader::Need(size_t n) const {
    if (n > remaining()) {
        Fail("truncated stream: " + std::to_string(n) + " bytes needed, " +
             std::to_string(remaining()) + " left");
    }
}

uint8_t ByteReader::U8() {
    Need(1);
    return data_[pos_++];
}

uint64_t ByteReader::Unsigned(size_t n) {
    Need(n);
    uint64_t v = 0;
    // Widened before the shift, since the eighth byte moves by 56 bits, more than an int holds.
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
}

float ByteReader::F32() {
    return std::bit_cast<float>(U32());
}

double ByteReader::F64() {
    return std::bit_cast<double>(U64());
}

int32_t ByteReader::Count(std::string_view what) {
    const size_t at = pos_;
    const int32_t n = I32();
    if (n < 0) FailAt(at, "negative " + std::string(what) + " " + std::to_string(n));
    return n;
}

std::string ByteReader::LengthPrefixedString() {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        const uint8_t b = U8();
        // The fifth group starts at bit 28, leaving three bits below the sign; the mask also
        // refuses a continuation bit, so the loop ends here at the latest. Bytes AC 02 give 44 +
        // (2 << 7) = 300.
        if (i == 4 && (b & 0xF8) != 0) FailAt(at, "string length does not fit in 31 bits");
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Checked before the string is built, so a corrupt length cannot request a huge allocation.
    if (length > remaining()) {
        FailAt(at, "string of " + std::to_string(length) + " bytes runs past the end (" +
                       std::to_string(remaining()) + " left)");
    }
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return s;
}

std::string ByteReader::Utf8Char() {
    const size_t at = pos_;
    const uint8_t lead = U8();
    size_t extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
        return std::string(1, static_cast<char>(lead));
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        FailAt(at, "bad UTF-8 lead byte in a Char");
    }
    std::string s(1, static_cast<char>(lead));
    for (size_t i = 0; i < extra; ++i) {
        const uint8_t b = U8();
        if ((b & 0xC0) != 0x80) FailAt(at, "bad UTF-8 continuation byte in a Char");
        cp = (cp << 6) | (b & 0x3F);
        s.push_back(static_cast<char>(b));
    }
    // Smallest code point by number of continuation bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        FailAt(at, "malformed UTF-8 sequence in a Char");
    }
    return s;
}

}  // namespace nrbf
