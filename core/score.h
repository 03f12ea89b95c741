#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The win record of one game scene, as the profile stores it.
struct Score {
    std::string level;
    int32_t score = 0;
    int32_t counter = 0;

    Score() = default;
    Score(std::string game, int32_t score, int32_t counter)
        : level(std::move(game)), score(score), counter(counter) {}

    bool operator==(const Score&) const = default;
};
