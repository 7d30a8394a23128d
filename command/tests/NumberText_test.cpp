#include "command/NumberText.h"

#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "control/RuntimeError.h"
#include "control/testing/CaseName.h"

namespace pelmora {
namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.text;
}

class FormatFixedTable : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTable, Text) {
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatFixedTable,
    ::testing::Values(FixedCase{0, 6, "0.000000"}, FixedCase{12.3456789, 6, "12.345679"},
                      FixedCase{-5, 6, "-5.000000"}, FixedCase{2.675, 2, "2.68"},
                      FixedCase{0.125, 2, "0.13"}, FixedCase{59.995, 2, "60.00"},
                      FixedCase{9.9996, 3, "10.000"}, FixedCase{-0.0004, 3, "0.000"},
                      FixedCase{-0.0005, 3, "-0.001"}, FixedCase{1234567.5, 0, "1234568"},
                      FixedCase{-0.0, 0, "0"}, FixedCase{1e20, 1, "100000000000000000000.0"}),
    testing::PrintedCaseName());

TEST(FormatFixed, NonFiniteIsAnInvalidCall) {
    try {
        // Infinity has no digits to print, so the call raises instead of returning a text such as
        // inf.
        FormatFixed(std::numeric_limits<double>::infinity(), 2);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrInvalidCall);
    }
}

struct PlainCase {
    double value;
    const char* text;
};
void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.text;
}

class NumberTextTable : public ::testing::TestWithParam<PlainCase> {};

TEST_P(NumberTextTable, Text) {
    EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Plain, NumberTextTable,
                         ::testing::Values(PlainCase{0, "0"}, PlainCase{3, "3"},
                                           PlainCase{-12.5, "-12.5"}, PlainCase{0.1 + 0.2, "0.3"},
                                           PlainCase{0.0001, "0.0001"}, PlainCase{0.00001, "1E-05"},
                                           PlainCase{123456789012345.0, "123456789012345"},
                                           PlainCase{1e15, "1E+15"}, PlainCase{-2.5e20, "-2.5E+20"},
                                           PlainCase{1.0 / 3.0, "0.333333333333333"}),
                         testing::PrintedCaseName());

}  // namespace
}  // namespace pelmora
