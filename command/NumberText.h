// Numbers as text the way the command shows and writes them: locale-independent, a full
// stop as decimal point, no grouping.
#pragma once

#include <cstdint>
#include <string>

namespace pelmora {

// A non-negative finite value rounded to a number of significant digits: the value is
// 0.<digits> * 10^pointPos (digits holds exactly the requested count).
struct SignificantDigits {
    std::string digits;
    int pointPos = 0;
};
SignificantDigits RoundToSignificant(double nonNegative, int count);

// Fixed-point text with exactly `decimals` decimals ("#0.00" for 2): at least one digit
// before the point, a leading minus for negative values that do not round to zero.
// Rounds half away from zero on the shortest decimal that reads back as the same double,
// so 2.675 gives "2.68" and 0.125 gives "0.13". A NaN or an infinity raises error 5.
std::string FormatFixed(double v, int decimals);

// The plain number text of a value: up to 15 significant digits without trailing zeros,
// "1E+15" style from 1e15 on and below 0.0001.
std::string NumberText(double v);

}  // namespace pelmora
