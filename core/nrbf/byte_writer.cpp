/*
 * Appends floats as their bit patterns and strings as a length in 7-bit groups, lowest first,
 * followed by the raw bytes.
 */
#include "core/nrbf/byte_writer.h"

#include <bit>
#include <limits>

#include "core/nrbf/format_error.h"

namespace nrbf {

void ByteWriter::F32(float v) {
    U32(std::bit_cast<uint32_t>(v));
}

void ByteWriter::F64(double v) {
    U64(std::bit_cast<uint64_t>(v));
}

void ByteWriter::LengthPrefixedString(std::string_view s) {
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw FormatError("string too long for the format");
    }
    auto length = static_cast<uint32_t>(s.size());
    // Tests after writing, so an empty string still gets its zero length byte; 300 becomes AC 02.
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0) b |= 0x80;
        U8(b);
    } while (length != 0);
    Raw(s);
}

}  // namespace nrbf
