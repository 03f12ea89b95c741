#pragma once
// The one random source of the program: unseeded unless the command line fixes a seed.
#include <cstdint>
#include <random>

namespace wx {

class Random {
public:
    // [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    static float value();
    static void InitState(uint64_t seed);
    // A fresh seed from the system (the default at start).
    static void Randomize();
    static std::mt19937_64& Engine();
};

}  // namespace wx
