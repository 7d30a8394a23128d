/*
 * Feeds a table of texts to ParseUserNumber and checks whether a number comes back and, if so, its
 * exact value: apart from blanks around it, a text must be a plain decimal number as a whole or
 * give nullopt.
 */
#include "ui/NumberInput.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace pelmora::ui {
namespace {

struct NumberCase {
    const char* text;
    std::optional<double> value;
};

TEST(ParseUserNumber, AcceptsPlainDecimalNumbersOnly) {
    const NumberCase cases[] = {
        {"100", 100},
        {"-67.25", -67.25},
        {"+5", 5},
        {" 12.5\t", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"35.3015", 35.3015},
        {"-0", -0.0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"e3", std::nullopt},
        {"--1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const std::optional<double> v = ParseUserNumber(c.text);
        // Ends the test on a mismatch, so *c.value below is not read while it is empty.
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.value);
            // -0.0 == 0.0 is true, so the comparison above would not notice "-0" losing its sign.
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.value));
        }
    }
}

}  // namespace
}  // namespace pelmora::ui
