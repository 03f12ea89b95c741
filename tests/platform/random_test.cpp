// Seeded draws are the same on every C++ library: a saved seed or an e2e script deals the same
// cards in the browser build as on the desktop, and the desktop deals as it always has (GNU's
// distributions, which these tests compare against where they are the library's).
#include "platform/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

#ifdef __GLIBCXX__
TEST(Random, IntegerRangesDrawAsGnusDistribution) {
    struct Case {
        int lo, hi;  // [lo, hi)
    } cases[] = {{0, 2}, {0, 12}, {-5, 5}, {3, 4}, {-2147483647 - 1, 2147483647}, {0, 1000003}};
    for (const Case& c : cases) {
        wx::Random::InitState(1234);
        std::mt19937_64 gen(1234);
        std::uniform_int_distribution<int> d(c.lo, c.hi - 1);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(wx::Random::Range(c.lo, c.hi), d(gen)) << c.lo << ".." << c.hi << " #" << i;
    }
}

TEST(Random, FloatRangesDrawAsBefore) {
    wx::Random::InitState(99);
    std::mt19937_64 gen(99);
    constexpr uint64_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint64_t> d(0, kSteps);
    for (int i = 0; i < 200; ++i) {
        const double t = static_cast<double>(d(gen)) / static_cast<double>(kSteps);
        ASSERT_EQ(wx::Random::Range(-2.0f, 3.0f), static_cast<float>(-2.0f + 5.0f * t)) << i;
    }
}
#endif

TEST(Random, EmptyRangesGiveTheirStart) {
    EXPECT_EQ(wx::Random::Range(4, 4), 4);
    EXPECT_EQ(wx::Random::Range(4, 1), 4);
    EXPECT_EQ(wx::Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
