// The arithmetic exercises over many seeds: every result in its range, no subtraction below
// zero, every division exact, the whole range of results reached; and the ranges refused.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "util/operations.h"
#include "platform/random.h"

namespace {

using Quillon::Operation;
using Quillon::Operations;

// Enough draws for the rarer outcomes to turn up, since the coverage checks fail when a single
// possible result or pair is missed. The seeds are fixed, so a run repeats.
constexpr int kDraws = 4000;

// Both bounds belong to the range: {5, 5} allows the one result 5.
struct AdditionCase {
    int minResult, maxResult;
};

class AdditionRanges : public ::testing::TestWithParam<AdditionCase> {};

// The first addend runs from the lowest result up to one below the sum. With {1, 9} a sum of 4 can
// be 1 + 3, 2 + 2 or 3 + 1, while a sum of 1 has to be 1 + 0.
TEST_P(AdditionRanges, ResultsStayInRangeAddUpAndCoverIt) {
    auto [lo, hi] = GetParam();
    for (uint64_t seed : {1u, 7u, 42u}) {
        wx::Random::InitState(seed);
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            Operation op = Operations::Addition(lo, hi);
            ASSERT_GE(op.z, lo) << op.ToString();
            ASSERT_LE(op.z, hi) << op.ToString();
            ASSERT_EQ(op.x + op.y, op.z) << op.ToString();
            ASSERT_GE(op.x, lo) << op.ToString();
            // The second addend is at least one, save for the lowest result, which is x alone.
            if (op.z > lo) {
                ASSERT_GE(op.y, 1) << op.ToString();
            } else {
                ASSERT_EQ(op.x, lo);
                ASSERT_EQ(op.y, 0);
            }
            seen.insert(op.z);
        }
        // From -3 to 3 there are 7 results. The assertions above keep out values beyond the range,
        // so the count is right only if each result inside it was drawn.
        EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AdditionRanges,
                         ::testing::Values(AdditionCase{1, 9}, AdditionCase{2, 10},
                                           AdditionCase{0, 5}, AdditionCase{5, 5},
                                           AdditionCase{-3, 3}, AdditionCase{10, 20}));

TEST(Addition, TheQuizRangeGivesSumsWithinTenWithBothNumbersShown) {
    wx::Random::InitState(3);
    std::map<std::pair<int, int>, int> pairs;
    for (int i = 0; i < kDraws; ++i) {
        Operation op = Operations::Addition(1, 9);
        if (op.z > 1) {
            EXPECT_GE(op.x, 1);
            EXPECT_GE(op.y, 1);
        }
        EXPECT_LE(op.x + op.y, 9);
        // A sum z splits into z - 1 pairs, so 2 to 9 give 1 + 2 + ... + 8 = 36; the one more is 1
        // + 0.
        pairs[{op.x, op.y}] += 1;
    }
    // Every split of every result from 2 to 9 comes up: 1+1 ... 8+1.
    EXPECT_EQ(pairs.size(), 36u + 1u);
}

struct BoundedCase {
    int minResult, maxResult, minSumand, maxSumand;
};

class BoundedAdditionRanges : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(BoundedAdditionRanges, TheFirstAddendKeepsItsBoundsAndTheSecondIsNeverNegative) {
    auto [lo, hi, slo, shi] = GetParam();
    wx::Random::InitState(9);
    for (int i = 0; i < kDraws; ++i) {
        Operation op = Operations::Addition(lo, hi, slo, shi);
        ASSERT_GE(op.z, lo);
        ASSERT_LE(op.z, hi);
        ASSERT_EQ(op.x + op.y, op.z);
        ASSERT_GE(op.x, slo) << op.ToString();
        // The upper addend bound is exclusive, yet equal bounds still name one value: {3, 4, 4, 4}
        // gives x < 5, so the exercise has to be 4 + 0 = 4.
        ASSERT_LT(op.x, std::max(shi, slo + 1)) << op.ToString();
        ASSERT_GE(op.y, 0) << op.ToString();
    }
}

// With {1, 9, 6, 9} the sums 1 to 5 cannot hold an addend of 6, so results have to start at 6.
// With {0, 10, 0, 100} the sum itself keeps x at 10 or less.
INSTANTIATE_TEST_SUITE_P(Table, BoundedAdditionRanges,
                         ::testing::Values(BoundedCase{1, 9, 1, 5}, BoundedCase{2, 10, 0, 3},
                                           // addends above the lowest results
                                           BoundedCase{1, 9, 6, 9}, BoundedCase{3, 4, 4, 4},
                                           BoundedCase{0, 10, 0, 100}));

TEST(Substraction, NeverNegativeWithOperandsInRange) {
    for (auto [lo, hi] : {std::pair{0, 10}, std::pair{1, 2}, std::pair{-5, 5}, std::pair{3, 30}}) {
        wx::Random::InitState(11);
        std::set<int> results;
        for (int i = 0; i < kDraws; ++i) {
            Operation op = Operations::Substraction(lo, hi);
            ASSERT_GE(op.z, 0) << op.x << " - " << op.y;
            ASSERT_EQ(op.x - op.y, op.z);
            ASSERT_GE(op.y, lo);
            ASSERT_LT(op.x, hi);
            ASSERT_GE(op.x, op.y);
            // Operands stop one short of the upper bound. For {3, 30} the widest difference is 29
            // - 3 = 26, and 0 to 26 makes 27 values; {1, 2} leaves only 1 - 1.
            results.insert(op.z);
        }
        // Differences from 0 up to the widest the range allows.
        EXPECT_EQ(static_cast<int>(results.size()), hi - lo) << lo << ".." << hi;
    }
}

TEST(Multiplication, ProductsOfOperandsInRange) {
    wx::Random::InitState(13);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < kDraws; ++i) {
        Operation op = Operations::Multiplication(1, 6);
        ASSERT_EQ(op.x * op.y, op.z);
        ASSERT_GE(op.x, 1);
        ASSERT_LT(op.y, 6);
        pairs.insert({op.x, op.y});
    }
    // Operands run from 1 to 5 and their order counts, so (2, 3) and (3, 2) are two of the 5 * 5
    // pairs.
    EXPECT_EQ(pairs.size(), 25u);
}

TEST(Division, OnlyTheTwelveExactPairsOfTheTables) {
    wx::Random::InitState(17);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < kDraws; ++i) {
        Operation op = Operations::Division();
        ASSERT_EQ(op.x % op.y, 0) << op.x << " / " << op.y;
        ASSERT_EQ(op.x / op.y, op.z);
        pairs.insert({op.x, op.y});
    }
    EXPECT_EQ(pairs.size(), 12u);
    EXPECT_TRUE(pairs.count({18, 6}));
    EXPECT_EQ(Operation(18, 6, 18 / 6).z, 3);
}

TEST(Operation, WritesItsSumWithOneSpaceEachSideOfBothSigns) {
    EXPECT_EQ(Operation(3, 4, 7).ToString(), "3 + 4 = 7");
    EXPECT_EQ(Operation().ToString(), "0 + 0 = 0");
}

TEST(Operations, RangesThatCannotGiveAnExerciseAreRefused) {
    EXPECT_THROW(Operations::Addition(5, 4), std::invalid_argument);
    // INT_MAX + 1 does not fit an int, and neither does the distance from INT_MIN to 0, so ranges
    // at these limits are refused.
    EXPECT_THROW(Operations::Addition(1, INT_MAX), std::invalid_argument);
    EXPECT_THROW(Operations::Addition(INT_MIN, 0), std::invalid_argument);
    EXPECT_THROW(Operations::Addition(1, 9, 5, 4), std::invalid_argument);
    // No result up to 9 can hold a first addend of 12.
    EXPECT_THROW(Operations::Addition(1, 9, 12, 20), std::invalid_argument);
    // The upper bound is exclusive here, so equal bounds leave no operand at all; Addition takes 5
    // to 5 because its upper bound is included.
    EXPECT_THROW(Operations::Substraction(4, 4), std::invalid_argument);
    EXPECT_THROW(Operations::Substraction(5, 2), std::invalid_argument);
    EXPECT_THROW(Operations::Multiplication(3, 3), std::invalid_argument);
    // Operands could reach 99999, and 99999 * 99999 = 9999800001 is more than an int holds.
    EXPECT_THROW(Operations::Multiplication(0, 100000), std::invalid_argument);
    // This block looks only at the message, which must name the refused range; that the same call
    // throws is held by the first check of this test.
    try {
        Operations::Addition(5, 4);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("[5, 4]"), std::string::npos) << e.what();
    }
}

}  // namespace
