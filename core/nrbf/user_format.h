#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/nrbf/graph.h"
#include "core/nrbf/result.h"
#include "core/user.h"

namespace nrbf {

// The profile's classes live in the library name that .NET game builds give their own code,
// so that a .NET reader of the same classes takes our file and we take its files.
inline constexpr const char* kUserLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The graph .NET would build for the profile: each list with .NET's own growth (capacity
// 0, then 4, 8, 16 ...), `_version` equal to its size.
Graph UserToGraph(const User& user);
// The profile a graph holds. A missing member keeps its new-user value (files of an older
// build); a member of the wrong type, a list whose `_size` overruns its items, or a null
// score or game key is an error, as is a root that is not a `User`.
// `notes`, when given, receives what the stream held that a save would not write back the same:
// a member the program knows that is missing (a damaged name reads as absent), one it does not
// know, a string that is not UTF-8.
Result<User> UserFromGraph(const Graph& graph, std::vector<std::string>* notes = nullptr);

// The whole save file. Throws std::logic_error only for a string past the format's 2 GiB.
std::vector<uint8_t> SerializeUser(const User& user);
// The profile in a save file, or why there is none: the reader's error for a damaged or
// cut stream, "the stream holds no User: ..." for a foreign one.
// Whether the bytes are UTF-8 (no overlong forms, no surrogates), as a strict reader wants strings.
bool IsValidUtf8(std::string_view s);

Result<User> ParseUser(std::span<const uint8_t> bytes, std::vector<std::string>* notes = nullptr);

}  // namespace nrbf
