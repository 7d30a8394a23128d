// Texts for the ParseString targets: the first input byte chooses how the rest becomes a
// text, as it stands or byte by byte through a table of fragments, so that short inputs
// already reach every kind of text (numbers with fractions and commas, broken numbers,
// signs, every operator, open, unclosed and surplus parentheses, skipped letters and
// blanks, the bytes that end an expression or the text, failing divisions, remainders and
// powers, and nesting deep enough for the parse stack to leave its buffer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"

namespace zelgeo_fuzz {

const char* const kFragments[] = {
    "0",
    "1",
    "2",
    "7",
    "10",
    "0.5",
    ".25",
    "3.",
    "1,234",
    "1,5.5",
    "1.2.3",
    "4.5,6",
    "99999999999999999999",
    "0.00000000000001",
    "+",
    "-",
    "*",
    "/",
    "%",
    "^",
    "(",
    ")",
    "((((((((((((((((",
    "))))",
    " ",
    "\t",
    "x",
    "Ab",
    "=",
    "\r",
    "\n",
    "#",
    "\x82\x50",
    "/0",
    "%0",
    "0^-1",
    "0^(0-1)",
    "(-2)^0.5",
    "(0-8)^(1/3)",
    "5000000000%3",
    "2147483647.9%10",
    "(-2147483648)%(-1)",
    "1/0.00000000000004",
    "2^1024",
    "(1-1)",
};
constexpr std::size_t kFragmentCount = sizeof kFragments / sizeof kFragments[0];

inline std::string FromFragments(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) break;  // the NUL no fragment can hold: the text ends there
        text += kFragments[data[i] % kFragmentCount];
    }
    return text;
}

inline std::string ExpressionText(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    return (data[0] & 1) != 0 ? FromFragments(data + 1, size - 1)
                              : Input(data + 1, size - 1).Text();
}

}  // namespace zelgeo_fuzz
