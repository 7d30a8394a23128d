#include "command/Func_1.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "control/RuntimeError.h"
#include "control/testing/CaseName.h"

namespace pelmora::Func_1 {
namespace {

struct AngleCase {
    double x1, y1, x2, y2, degrees;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2 << ")";
}

class DirectionAngleTable : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DirectionAngleTable, SurveyDirection) {
    const auto& c = GetParam();
    // The 15-digit pi keeps results off exact degrees in the last places.
    EXPECT_NEAR(DirectionAngle(c.x1, c.y1, c.x2, c.y2), c.degrees, 1e-11);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, DirectionAngleTable,
                         ::testing::Values(AngleCase{0, 0, 1, 1, 45}, AngleCase{0, 0, -1, 1, 135},
                                           AngleCase{0, 0, -1, -1, 225},
                                           AngleCase{0, 0, 1, -1, 315}, AngleCase{0, 0, 0, 1, 90},
                                           AngleCase{0, 0, -1, 0, 180}, AngleCase{0, 0, 1, 0, 0},
                                           AngleCase{0, 0, 0, -1, 270}, AngleCase{5, 7, 5, 7, 0},
                                           // Off the origin: only the differences count.
                                           AngleCase{100, 200, 104, 203, 36.86989764584402}),
                         testing::PrintedCaseName());

TEST(DirectionAngle, StaysBelow360JustUnderTheAxis) {
    // Adding 360 to an angle this close below zero rounds to exactly 360 in a double, so wrapping
    // alone would leave the range.
    const double a = DirectionAngle(0, 0, 1, -1e-300);
    EXPECT_LT(a, 360.0);
    EXPECT_GE(a, 0.0);
}

TEST(DirectionAngle, UsesTheCommandsPi) {
    // atan(1) / (pi/180) with the 15-digit pi differs from 45 in the last places; the value
    // below is what that pi gives for a direction off the diagonal.
    const double a = DirectionAngle(0, 0, 3, 4);
    // Exact equality also fixes the order of operations: dividing by the quotient pi/180 can
    // differ in the last bit from multiplying by 180/pi.
    EXPECT_EQ(a, std::atan(4.0 / 3.0) / (3.14159265358979 / 180.0));
}

TEST(DirectionAngle, OverflowingSlopeRaisesOverflow) {
    try {
        // The slope 1e300 / 1e-300 lies beyond the double range, and the call has to raise instead
        // of taking infinity for 90 degrees.
        DirectionAngle(0, 0, 1e-300, 1e300);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
}

struct NormalizeCase {
    double in, out;
};
void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.in;
}

class NormalizeAngleTable : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeAngleTable, OneStepEachWayAndWritesBack) {
    double a = GetParam().in;
    EXPECT_EQ(NormalizeAngle(a), GetParam().out);
    EXPECT_EQ(a, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Steps, NormalizeAngleTable,
                         ::testing::Values(NormalizeCase{360, 360}, NormalizeCase{720, 360},
                                           NormalizeCase{800, 440}, NormalizeCase{-360, 0},
                                           NormalizeCase{-400, -40}, NormalizeCase{-0.5, 359.5},
                                           NormalizeCase{0, 0}, NormalizeCase{359.9, 359.9}),
                         testing::PrintedCaseName());

struct DmsCase {
    double dms, degrees;
};
void PrintTo(const DmsCase& c, std::ostream* os) {
    *os << c.dms;
}

class DmsTable : public ::testing::TestWithParam<DmsCase> {};

TEST_P(DmsTable, BothDirections) {
    EXPECT_NEAR(DmsToDeg(GetParam().dms), GetParam().degrees, 1e-12);
    EXPECT_NEAR(DegToDms(GetParam().degrees), GetParam().dms, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Packed, DmsTable,
                         ::testing::Values(DmsCase{30.15, 30.25}, DmsCase{45.3, 45.5},
                                           DmsCase{123.453, 123.75833333333333},
                                           DmsCase{35.3015, 35.50416666666667},
                                           DmsCase{30.15205, 30.25569444444444}, DmsCase{0, 0},
                                           DmsCase{90, 90}, DmsCase{-30.3, -30.5},
                                           DmsCase{359.5959, 359.99972222222222}),
                         testing::PrintedCaseName());

TEST(DmsToDeg, SplitsOnTheDecimalValueNotItsBinaryApproximation) {
    // 30.15 and 45.3 lie just below their decimal values as doubles; a plain truncation
    // would read 14 minutes 99.99.. seconds.
    EXPECT_EQ(DmsToDeg(30.15), 30.0 + (15.0 / 60.0 + 0.0 / 3600.0));
    EXPECT_EQ(DmsToDeg(45.3), 45.0 + (30.0 / 60.0 + 0.0 / 3600.0));
    // Digits past the fourth decimal are fractions of a second: .15205 splits into 15 minutes and
    // 20.5 seconds.
    EXPECT_EQ(DmsToDeg(30.15205), 30.0 + (15.0 / 60.0 + 20.5 / 3600.0));
}

TEST(DmsToDeg, RoundTripsEveryAngleWithHundredthsOfSeconds) {
    // Every 0.37 s over the whole turn, each with at most two decimals of seconds.
    for (long hs = 0; hs < 360L * 3600 * 100; hs += 37 * 1013) {
        // hs counts hundredths of a second, 360000 to a degree; stepping an integer keeps rounding
        // errors from building up over the loop.
        const double deg = static_cast<double>(hs) / 360000.0;
        ASSERT_NEAR(DmsToDeg(DegToDms(deg)), deg, 1e-11) << deg;
    }
}

TEST(DmsToDeg, HugeValuesKeepTheirWholeDegrees) {
    EXPECT_EQ(DmsToDeg(999999999999999.9), 1e15) << "rounded up across a power of ten";
    // The .3 still reads as 30 minutes beside twelve digits of degrees, which gives .5.
    EXPECT_EQ(DmsToDeg(123456789012.3), 123456789012.5);
    // A double of this size has no fractional part, so there are no minutes to split off.
    EXPECT_EQ(DmsToDeg(-2e20), -2e20);
}

TEST(DmsToDeg, NonFiniteInputIsAnInvalidCall) {
    for (double v :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            DmsToDeg(v);
            FAIL() << v;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrInvalidCall);
        }
    }
}

struct FormatCase {
    double dms;
    const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << std::setprecision(15) << c.dms;
}

class FormatDmsTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDmsTable, Text) {
    EXPECT_EQ(FormatDms(GetParam().dms), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatDmsTable,
    ::testing::Values(FormatCase{0, "  0-00-00.00"}, FormatCase{5.053, "  5-05-30.00"},
                      FormatCase{12.345678, " 12-34-56.78"}, FormatCase{123.453, "123-45-30.00"},
                      FormatCase{359.595999, "359-59-59.99"},
                      // Both carries and the wrap.
                      FormatCase{359.5959996, "  0-00-00.00"},
                      // Seconds carry into minutes only.
                      FormatCase{10.2059999, " 10-21-00.00"},
                      // Negative: sign in the degrees only, no carries, no "-0".
                      FormatCase{-30.3, "-30-30-00.00"}, FormatCase{-0.3, "  0-30-00.00"},
                      // An exact binary tie rounds away from zero: 20.125 s.
                      FormatCase{1.0220125, "  1-02-20.13"}),
    testing::PrintedCaseName());

TEST(FormatDms, OfDegToDms) {
    EXPECT_EQ(FormatDms(DegToDms(45.5)), " 45-30-00.00");
    EXPECT_EQ(FormatDms(DegToDms(-30.5)), "-30-30-00.00");
    EXPECT_EQ(FormatDms(DegToDms(0.25)), "  0-15-00.00");
    // A value whose minutes come out of DegToDms a hair below a whole number.
    EXPECT_EQ(FormatDms(DegToDms(30.25 - 1e-13)), " 30-15-00.00");
}

TEST(Polar, MovesAlongTheDirectionWithTheCommandsPi) {
    // Five units along 36.87 degrees add 5 x 0.8 to x and 5 x 0.6 to y, which is the last
    // DirectionAngle row run backwards.
    EXPECT_NEAR(PolarX(100, 36.86989764584402, 5), 104, 1e-12);
    EXPECT_NEAR(PolarY(200, 36.86989764584402, 5), 203, 1e-12);
    EXPECT_EQ(PolarX(0, 90, 1), std::cos(90 * (3.14159265358979 / 180.0)));
    EXPECT_NE(PolarX(0, 90, 1), 0.0) << "the 15-digit pi leaves a trace at right angles";
    EXPECT_EQ(PolarY(7, 0, 3), 7);
}

TEST(PointDistance, PythagorasAndOverflow) {
    EXPECT_EQ(PointDistance(1, 2, 4, 6), 5);
    EXPECT_EQ(PointDistance(1, 2, 1, 2), 0);
    try {
        // Each squared difference would be 1e400, past the double range, although the distance
        // itself, about 1.4e200, would fit.
        PointDistance(0, 0, 1e200, 1e200);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
}

struct PadCase {
    std::string value;
    int width;
    std::string left, right;
};
void PrintTo(const PadCase& c, std::ostream* os) {
    *os << "'" << c.value << "'," << c.width;
}

class PadTable : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadTable, FillsByCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(PadLeft(c.value, c.width), c.left);
    EXPECT_EQ(PadRight(c.value, c.width), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, PadTable,
    ::testing::Values(PadCase{"A1", 16, std::string(14, ' ') + "A1", "A1" + std::string(14, ' ')},
                      PadCase{"12345678901234567890", 16, "12345678901234567890",
                              "12345678901234567890"},
                      PadCase{"  12.5 ", 6, "  12.5", "12.5  "},
                      // Three Japanese characters are three columns, not nine bytes.
                      PadCase{"測点名", 5, "  測点名", "測点名  "}, PadCase{"ab", 0, "ab", "ab"},
                      PadCase{"ab", -3, "ab", "ab"}, PadCase{"   ", 2, "  ", "  "},
                      // A broken sequence still counts: the stray bytes are one column each.
                      PadCase{"\xE6\xB8", 4, "  \xE6\xB8", "\xE6\xB8  "}),
    testing::PrintedCaseName());

TEST(Pad, NumbersAsPlainText) {
    EXPECT_EQ(PadLeft(12.5, 6), "  12.5");
    EXPECT_EQ(PadRight(-3.0, 4), "-3  ");
    // The sum is stored as 0.30000000000000004, yet its text is the three characters 0.3, leaving
    // one column to fill.
    EXPECT_EQ(PadLeft(0.1 + 0.2, 4), " 0.3");
}

}  // namespace
}  // namespace pelmora::Func_1
