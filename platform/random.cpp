/*
 * Draws random numbers from one shared 64-bit generator, seeded from the system on first use; code
 * that draws through Engine() advances the same sequence as Range() and value().
 */
#include "platform/random.h"

namespace wx {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

std::mt19937_64& Random::Engine() {
    return Gen();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a grid that reaches both ends, so the upper bound can come out too.
    constexpr uint64_t kSteps = 1u << 24;
    // Step 0 gives t = 0 and step kSteps gives t = 1, so both bounds are reachable.
    std::uniform_int_distribution<uint64_t> d(0, kSteps);
    double t = static_cast<double>(d(Gen())) / static_cast<double>(kSteps);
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
