/*
 * Draws random arithmetic exercises as two operands and a result. The generators that take a range
 * first refuse one they cannot use, then draw two of the numbers and compute the third, so the
 * three agree without a retry. Random draws leave out the upper end, and the additions also rely
 * on a draw with equal ends returning that value.
 */
#include "util/operations.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/random.h"

namespace Quillon {

namespace {

[[noreturn]] void Refuse(const std::string& what) {
    throw std::invalid_argument("Operations: " + what);
}

// `open` is the closing bracket of the printed range: "]" when b belongs to it, ")" when it does
// not.
std::string Range(int a, int b, const char* open) {
    return "[" + std::to_string(a) + ", " + std::to_string(b) + open;
}

// Results and operands stay within int however they are combined below.
void CheckSpan(const char* kind, int lo, int hi) {
    // The difference is taken in 64 bits because hi - lo could overflow an int. INT_MAX is refused
    // as an upper end because the additions draw up to maxResult + 1.
    if (static_cast<int64_t>(hi) - lo > INT_MAX / 2 || hi == INT_MAX || lo == INT_MIN)
        Refuse(std::string(kind) + " range " + Range(lo, hi, "]") + " is too wide");
}

}  // namespace

std::string Operation::ToString() const {
    return std::to_string(x) + " + " + std::to_string(y) + " = " + std::to_string(z);
}

Operation Operations::Addition(int minResult, int maxResult) {
    if (minResult > maxResult)
        Refuse("Addition of results " + Range(minResult, maxResult, "]") + " is empty");
    CheckSpan("Addition", minResult, maxResult);
    // The + 1 lets maxResult itself be drawn. For results 5 to 10, a z of 8 allows x from 5 to 7,
    // so y is 3 to 1.
    int z = wx::Random::Range(minResult, maxResult + 1);
    // An empty range gives its lower end: for z = minResult that is x = minResult, y = 0.
    int x = wx::Random::Range(minResult, z);
    return {x, z - x, z};
}

Operation Operations::Addition(int minResult, int maxResult, int minSumand, int maxSumand) {
    if (minResult > maxResult)
        Refuse("Addition of results " + Range(minResult, maxResult, "]") + " is empty");
    if (minSumand > maxSumand)
        Refuse("Addition with first addends " + Range(minSumand, maxSumand, ")") + " is empty");
    if (minSumand > maxResult)
        Refuse("Addition: no result in " + Range(minResult, maxResult, "]") +
               " holds a first addend from " + std::to_string(minSumand));
    // The span covers results and addends together, since z - x mixes the two ranges.
    CheckSpan("Addition", std::min(minResult, minSumand), std::max(maxResult, maxSumand));
    // Raising the lower end to minSumand keeps y from going negative. With results 3 to 10 and
    // addends [5, 8), z is drawn from 5 to 10; z = 10 allows x from 5 to 7, while z = 5 gives x =
    // 5 and y = 0.
    int z = wx::Random::Range(std::max(minResult, minSumand), maxResult + 1);
    int x = wx::Random::Range(minSumand, std::min(z, maxSumand));
    return {x, z - x, z};
}

Operation Operations::Substraction(int minOperand, int maxOperand) {
    if (minOperand >= maxOperand)
        Refuse("Substraction of operands " + Range(minOperand, maxOperand, ")") + " is empty");
    CheckSpan("Substraction", minOperand, maxOperand);
    int x = wx::Random::Range(minOperand, maxOperand);
    int y = wx::Random::Range(minOperand, maxOperand);
    // Ordering the pair keeps the result at zero or above without a redraw: 3 and 7 become 7 - 3 =
    // 4.
    if (x < y) std::swap(x, y);
    return {x, y, x - y};
}

Operation Operations::Multiplication(int minOperand, int maxOperand) {
    if (minOperand >= maxOperand)
        Refuse("Multiplication of operands " + Range(minOperand, maxOperand, ")") + " is empty");
    // The largest magnitude sits at one end of the range, and maxOperand - 1 is the highest value
    // drawn: [-3, 5) gives max(3, 4) = 4. Widening to 64 bits keeps both the absolute value and
    // the square from overflowing.
    int64_t biggest =
        std::max(std::llabs(minOperand), std::llabs(static_cast<int64_t>(maxOperand) - 1));
    if (biggest * biggest > INT_MAX)
        Refuse("Multiplication of operands " + Range(minOperand, maxOperand, ")") +
               " has products beyond an int");
    int x = wx::Random::Range(minOperand, maxOperand);
    int y = wx::Random::Range(minOperand, maxOperand);
    return {x, y, x * y};
}

Operation Operations::Division() {
    int x = divNum[wx::Random::Range(0, static_cast<int>(std::size(divNum)))];
    int y = divDen[wx::Random::Range(0, static_cast<int>(std::size(divDen)))];
    // Integer division drops no remainder here because each dividend is a multiple of 6 and each
    // divisor divides 6. A new table entry has to keep that, or the results stop being exact.
    return {x, y, x / y};
}

}  // namespace Quillon
