// Names for the cases of a parameterised suite, so that CTest and a failure name the case
// itself: the case as the suite prints it (its PrintTo), reduced to the letters, digits and
// underscores a test name may hold. A minus sign reads "minus" (so that -1 and 1 differ),
// another character its code point ("U6E2C"), a byte that is no UTF-8 its value ("xE6").
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "text/Unicode.h"

namespace pelmora::testing {

inline std::string CaseName(const std::string& text) {
    std::string name;
    bool gap = false;
    auto add = [&](const std::string& word, bool alone) {
        if ((gap || alone) && !name.empty() && name.back() != '_') name += '_';
        name += word;
        gap = alone;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum) {
            add(std::string(1, static_cast<char>(c)), false);
            ++i;
            continue;
        }
        if (c == '-') {
            add("minus", true);
            ++i;
            continue;
        }
        if (c < 0x80) {
            gap = true;
            ++i;
            continue;
        }
        // One UTF-8 character: its code point, or its first byte when it is broken.
        const Utf8Char ch = DecodeUtf8(text, i);
        char word[16];
        if (ch.valid)
            std::snprintf(word, sizeof word, "U%04lX", static_cast<unsigned long>(ch.codePoint));
        else
            std::snprintf(word, sizeof word, "x%02X", c);
        i += ch.length;
        add(word, true);
    }
    return name.empty() ? "none" : name;
}

// The name generator: INSTANTIATE_TEST_SUITE_P(Prefix, Suite, values, PrintedCaseName()).
struct PrintedCaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace pelmora::testing
