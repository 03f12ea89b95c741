#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/nrbf/graph.h"

namespace nrbf_test {

// The graph from its root in the shape of the fixtures' expected/*.json: classes as
// "$class" plus members in order, each List`1 reduced to "$items" (its used part), arrays
// nested by rank with "$lowerBounds" when not zero-based, Decimal/DateTime/TimeSpan tagged.
// Throws std::runtime_error on a reference cycle.
nlohmann::ordered_json ToJson(const nrbf::Graph& graph);

std::vector<uint8_t> ReadFile(const std::string& path);

}  // namespace nrbf_test
