/*
 * Appends the pieces of a binary stream to one byte vector, each call returning the builder so
 * that records can be chained; nothing is validated, so malformed streams are as easy to make as
 * valid ones.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nrbf_test {

// Hand-made streams for cases no real writer produces.
struct StreamBuilder {
    std::vector<uint8_t> bytes;

    StreamBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& I64(int64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(uint64_t(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& Str(const std::string& s) {
        size_t n = s.size();
        // Seven bits at a time, low ones first, with the high bit set while more follow: 300
        // becomes AC 02. An empty string still gets its one zero byte.
        do {
            U8(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n != 0);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBuilder& End() { return U8(11); }
    // SystemClassWithMembersAndTypes with one member of binary type `type` (no extra info).
    StreamBuilder& OneMemberClass(int32_t id, uint8_t type = 2) {
        return U8(4).I32(id).Str("C").I32(1).Str("m").U8(type);
    }
};

}  // namespace nrbf_test
