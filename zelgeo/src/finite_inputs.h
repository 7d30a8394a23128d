// The plane intersection exports refuse non-finite coordinates up front: their formulas
// would otherwise report NaN points as found. Where a formula's squares overflow or
// underflow for finite input, they compute again on differences scaled by UnitScale.
#pragma once

#include <cmath>
#include <initializer_list>

namespace zelgeo {

// v - v is 0 for every finite v and NaN for an infinity or a NaN, so one test of the sum
// for NaN (a single compare and branch) tests them all without a branch per value. A fold
// over the arguments, not a loop over an array: the values stay in registers.
template <class... Values>
inline bool AllFinite(Values... values) {
    const double zero = ((values - values) + ...);
    return zero == zero;
}

// Whether the sum of values is finite: it is not when one of them is infinite or NaN
// (opposite infinities give NaN), and also, falsely, when the sum overflows, which takes
// magnitudes near the largest double. For common paths whose failure only sends the values
// to a careful computation: one addition per value and one test. Summed from the left, so
// that values computed last wait on the fewest additions.
template <class... Values>
inline bool FiniteSum(Values... values) {
    const double sum = (... + values);
    const double zero = sum - sum;
    return zero == zero;
}

// A power of two that brings the largest magnitude among values into [0.5, 1): multiplying
// by it is exact (unless a much smaller value becomes subnormal), so a quotient of products
// of equal degree in the scaled values equals the unscaled one. 1 when all are 0.
inline double UnitScale(std::initializer_list<double> values) {
    double largest = 0.0;
    for (double v : values)
        largest = std::fmax(largest, std::fabs(v));
    int exponent = 0;
    std::frexp(largest, &exponent);
    return std::ldexp(1.0, -exponent);
}

}  // namespace zelgeo
