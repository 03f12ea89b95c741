#pragma once

#include <cstdint>
#include <vector>

#include "core/nrbf/graph.h"
#include "core/nrbf/result.h"

namespace nrbf {

// Writes the objects reachable from the graph's root as .NET's BinaryFormatter lays them
// out, so that a .NET reader takes the stream:
// - objects in the order they are first reached, breadth first, numbered 1, 2, ... in that
//   order (libraries draw from the same numbers, just before their first use);
// - each class's member list and types once, then ClassWithId for its later objects;
// - strings inline where first met, later equal strings as MemberReference;
// - runs of null array elements folded into ObjectNull / ObjectNullMultiple256 /
//   ObjectNullMultiple;
// - one-dimensional zero-based arrays of primitives, strings or objects as ArraySingle*,
//   every other array as BinaryArray.
// Fails when the graph is inconsistent (a value of the wrong type for its member, a missing
// object or library, an element count that does not match the lengths).
Result<std::vector<uint8_t>> Write(const Graph& graph);

}  // namespace nrbf
