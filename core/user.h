#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/score.h"

// The persisted profile. The members keep the order in which the save file stores them;
// the defaults are a new user's.
struct User {
    std::string Name = " ";
    std::string Language = "en";
    int32_t Money = 0;
    std::vector<Score> Scores;
    std::vector<int32_t> Items;
    int32_t puzzlesAvailable = 0;
    bool FirstTime = true;
    bool Muted = false;
    bool Advertisment = true;
    std::vector<std::string> gamesCompleted;

    bool operator==(const User&) const = default;
};
