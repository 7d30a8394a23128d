/*
 * Turns doubles into text with std::to_chars and then works on the digits as characters, so layout
 * adds no binary rounding error. RoundToSignificant rounds the exact binary value to a digit
 * count, and NumberText lays those digits out plainly or with an exponent. FormatFixed instead
 * rounds the shortest round-trip decimal by hand. All three raise kErrInvalidCall for a NaN or an
 * infinity before converting.
 */
#include "command/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "control/RuntimeError.h"

namespace pelmora {
namespace {

void RequireFinite(double v) {
    if (!std::isfinite(v)) throw RuntimeError(kErrInvalidCall);
}

// Adds one to the last digit of a digit string, carrying; "99" becomes "100".
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

SignificantDigits RoundToSignificant(double nonNegative, int count) {
    RequireFinite(nonNegative);
    if (count < 1) count = 1;
    if (count > 17) count = 17;
    // Correctly rounded from the exact binary value, whatever the process locale:
    // d.ddd...e+XX.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(nonNegative),
                                   std::chars_format::scientific, count - 1);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    SignificantDigits out;
    out.digits.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') out.digits.push_back(text[i]);
    }
    int exponent = 0;
    const char* expText = text.data() + e + 1;
    if (*expText == '+') ++expText;  // from_chars takes a minus sign only
    std::from_chars(expText, text.data() + text.size(), exponent);
    // The exponent belongs to d.ddd but pointPos to 0.dddd, hence the one: 30.15 prints as
    // 3.015e+01 and gets pointPos 2.
    out.pointPos = exponent + 1;
    return out;
}

std::string FormatFixed(double v, int decimals) {
    RequireFinite(v);
    if (decimals < 0) decimals = 0;
    // The shortest fixed-point text that reads back as v: at most 309 + 325 characters.
    char buf[700];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t point = text.find('.');
    std::string whole(text.substr(0, point));
    std::string frac =
        point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));

    const size_t keep = static_cast<size_t>(decimals);
    // The first dropped digit alone decides: 2.675 to 2 decimals has frac "675", sees the '5' and
    // turns 267 into 268.
    const bool roundUp = frac.size() > keep && frac[keep] >= '5';
    if (frac.size() > keep) frac.resize(keep);
    frac.append(keep - frac.size(), '0');
    std::string digits = whole + frac;
    // Whole and fraction are joined so that a carry can cross the point: 9.995 to 2 decimals goes
    // from "999" to "1000". The whole part must be measured after this, here 2 digits, giving
    // "10.00".
    if (roundUp) IncrementDigits(digits);

    // Built by appending only: GCC 12 misreads inserts at the front (-Wrestrict).
    const size_t wholeLen = digits.size() - keep;
    // Tested on the rounded digits, so -0.001 to 2 decimals gives "0.00" without a minus.
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (std::signbit(v) && !isZero) out += '-';
    out.append(digits, 0, wholeLen);
    if (keep > 0) {
        out += '.';
        out.append(digits, wholeLen, std::string::npos);
    }
    return out;
}

std::string NumberText(double v) {
    RequireFinite(v);
    if (v == 0.0) return "0";
    SignificantDigits sig = RoundToSignificant(std::fabs(v), 15);
    // Zero has already returned, so a nonzero digit is found and at least one digit remains.
    const size_t last = sig.digits.find_last_not_of('0');
    sig.digits.resize(last + 1);
    const int exponent = sig.pointPos - 1;  // of the first digit
    std::string out;
    if (std::signbit(v)) out += '-';
    // The exponent is taken after rounding: 999999999999999.9 rounds up to 15 and prints as
    // "1E+15".
    if (exponent >= 15 || exponent < -4) {
        out += sig.digits[0];
        if (sig.digits.size() > 1) {
            out += '.';
            out.append(sig.digits, 1, std::string::npos);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    if (sig.pointPos <= 0) {
        // For 0.05 pointPos is -1, so one zero goes between the point and the 5.
        return out + "0." + std::string(static_cast<size_t>(-sig.pointPos), '0') + sig.digits;
    }
    const size_t p = static_cast<size_t>(sig.pointPos);
    // Puts back whole-number zeros trimmed above: 1200 has digits "12" and p 4, so two are
    // appended.
    if (sig.digits.size() <= p) return out + sig.digits + std::string(p - sig.digits.size(), '0');
    return out + sig.digits.substr(0, p) + "." + sig.digits.substr(p);
}

}  // namespace pelmora
