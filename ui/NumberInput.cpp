/*
 * Turns typed text into a finite double, or into no value when the text as a whole is not a plain
 * decimal number. A scan checks the form before std::from_chars converts it.
 */
#include "ui/NumberInput.h"

#include <charconv>
#include <cmath>

namespace pelmora::ui {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseUserNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    // The sign is taken off here because from_chars does not accept a leading plus. A second sign,
    // as in "--5", then fails for lack of digits.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Check the whole form first: from_chars alone would also take "inf", "nan" and a
    // prefix of the text.
    size_t i = 0;
    // Counts digits on both sides of the point, so "5." and ".5" pass but "." does not.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for a double, such as "1e999", ends here.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace pelmora::ui
