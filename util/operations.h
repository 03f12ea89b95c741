#pragma once
// Random arithmetic exercises for small children: additions within a range of results,
// subtractions that never go below zero, products, and divisions that always come out even.
// A range that cannot give a single exercise is refused with std::invalid_argument naming it;
// every range accepted gives an exercise in one draw, without loops or division by zero.
#include <string>

namespace Quillon {

struct Operation {
    int x = 0;
    int y = 0;
    int z = 0;

    Operation() = default;
    Operation(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Operation&) const = default;

    // "x + y = z", whatever the kind of exercise.
    std::string ToString() const;
};

class Operations {
public:
    // Dividends and divisors: every dividend is a multiple of every divisor.
    static constexpr int divNum[] = {6, 12, 18, 24};
    static constexpr int divDen[] = {2, 3, 6};

    // x + y = z with z in [minResult, maxResult]. x lies in [minResult, z) and y >= 1, except
    // when z is minResult itself: then x = minResult and y = 0, still in range.
    static Operation Addition(int minResult, int maxResult);
    // The same with the first addend in [minSumand, maxSumand). Results too small to hold
    // such an addend are not drawn: z lies in [max(minResult, minSumand), maxResult]; where
    // no addend fits below z or the addend range is a single value, x = minSumand.
    static Operation Addition(int minResult, int maxResult, int minSumand, int maxSumand);
    // x - y = z with x, y in [minOperand, maxOperand) and z >= 0.
    static Operation Substraction(int minOperand, int maxOperand);
    // x * y = z with x, y in [minOperand, maxOperand).
    static Operation Multiplication(int minOperand, int maxOperand);
    // x / y = z from the two tables, always exact.
    static Operation Division();
};

}  // namespace Quillon
