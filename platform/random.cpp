#include "platform/random.h"

namespace wx {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

// A uniform draw in [0, span) from the 64-bit generator, by the method of GNU's C++ library
// (Lemire's multiply and reject), so that a seed deals the same on every C++ library: the
// browser build's does it differently, and a seeded game must play the same there.
uint64_t Below(uint64_t span) {
    unsigned __int128 product = static_cast<unsigned __int128>(Gen()()) * span;
    auto low = static_cast<uint64_t>(product);
    if (low < span) {
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(Gen()()) * span;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}
}  // namespace

std::mt19937_64& Random::Engine() {
    return Gen();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a grid that reaches both ends, so the upper bound can come out too.
    constexpr uint64_t kSteps = 1u << 24;
    double t = static_cast<double>(Below(kSteps + 1)) / static_cast<double>(kSteps);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

void Random::InitState(uint64_t seed) {
    Gen().seed(seed);
}

void Random::Randomize() {
    Gen().seed(std::random_device{}());
}

}  // namespace wx
