#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/nrbf/graph.h"
#include "core/nrbf/result.h"

namespace nrbf {

// Bounds for hostile input. A stream past them is refused, never partly read.
struct ReadOptions {
    // Records written inside other records (structs, inline arrays) nest at most this deep.
    int max_depth = 64;
    // Class members plus array elements over the whole graph; null runs count in full.
    size_t max_elements = size_t{1} << 20;
};

// Reads one stream up to its MessageEnd record; bytes after it are ignored, as .NET does.
// Every reference in the graph is checked to name an object of the stream, the root too.
Result<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options = {});

}  // namespace nrbf
