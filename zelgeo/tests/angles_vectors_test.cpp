/*
 * Checks the direction, angle-reduction and vector exports against fixed expected values and, for
 * the reduction, also against a plain reference loop. Tables of parameterized cases cover the
 * ordinary inputs, and separate tests probe the places where rounding or a special value decides,
 * such as directions just short of a full turn. Comparisons are exact where the result has to
 * match bit for bit and allow a small tolerance elsewhere. The tests share no state, so their
 * order does not matter.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

struct DirectionCase {
    double dx, dy, degrees;
};

std::string DirectionName(const ::testing::TestParamInfo<DirectionCase>& info) {
    return case_names::Numbers({info.param.dx, info.param.dy});
}

void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << "(" << c.dx << ", " << c.dy << ")";
}

class DirectionAngle : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionAngle, DegreesAndRadiansAgree) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(SubKakudoD(c.dx, c.dy), c.degrees);
    // Near 270 and 315 degrees neighbouring doubles are about 8.9e-16 radians apart, so this
    // tolerance lets the result differ by one step at most.
    EXPECT_NEAR(SubKakudo(c.dx, c.dy), c.degrees * 3.141592653589793 / 180.0, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Axes, DirectionAngle,
                         ::testing::Values(DirectionCase{0, 0, 0}, DirectionCase{1, 0, 0},
                                           DirectionCase{0, 1, 90}, DirectionCase{-1, 0, 180},
                                           DirectionCase{0, -1, 270}, DirectionCase{1, 1, 45},
                                           DirectionCase{-1, -1, 225}, DirectionCase{1, -1, 315}),
                         DirectionName);

// The parameterized cases run under the suite name Axes/DirectionAngle, so this plain test can use
// the same name without a clash.
TEST(DirectionAngle, RadiansStayBelowTwoPi) {
    EXPECT_EQ(SubKakudo(0, -1), 4.71238898038469);  // 3*pi/2, the stated constant path
    // Directions so little clockwise of +X that atan2 + 2*pi rounds to 2*pi itself: the
    // largest double below it, never 2*pi.
    const double belowTwoPi = std::nextafter(6.283185307179586, 0.0);
    // Doubles just below 2*pi lie about 8.9e-16 apart, so subtracting 1e-16 or less is lost in
    // rounding. The -1e-14 used further down is about eleven such steps and survives.
    for (const double dy : {-1e-300, -1e-17, -1e-16, -std::numeric_limits<double>::denorm_min()})
        EXPECT_EQ(SubKakudo(1, dy), belowTwoPi) << dy;
    EXPECT_LT(SubKakudo(1, -1e-14), belowTwoPi);  // far enough from it to be represented
    EXPECT_GT(SubKakudo(1, -1e-14), 6.28);
}

struct NormalizeCase {
    double in, out;
};

std::string NormalizeName(const ::testing::TestParamInfo<NormalizeCase>& info) {
    return "of_" + case_names::Number(info.param.in);
}

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.in;
}

class NormalizeDegreeRule : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeDegreeRule, WritesBackAndReturns) {
    double a = GetParam().in;
    const double r = NormalizeDegree(&a);
    EXPECT_EQ(r, GetParam().out);
    EXPECT_EQ(a, GetParam().out);
    // -0.0 compares equal to 0, so the equality checks above would let it through; the sign bit
    // has to be tested by itself.
    EXPECT_FALSE(std::signbit(a)) << "the steps never produce -0.0 from outside the range";
}

// Both 0 and 360 belong to the range and stay as they are: 720 stops at 360, while 725 goes
// through 365 to 5. -1e-20 + 360 rounds to 360. 1e17 leaves 280 when divided by 360, so -1e17
// gives 360 - 280 = 80.
INSTANTIATE_TEST_SUITE_P(
    Steps, NormalizeDegreeRule,
    ::testing::Values(NormalizeCase{360, 360}, NormalizeCase{0, 0}, NormalizeCase{-360, 0},
                      NormalizeCase{720, 360}, NormalizeCase{725, 5}, NormalizeCase{-0.5, 359.5},
                      NormalizeCase{-720, 0}, NormalizeCase{-1e-20, 360},
                      NormalizeCase{1080.25, 0.25}, NormalizeCase{-359.75, 0.25},
                      // Far beyond where +-360 still changes the value: reduced exactly.
                      NormalizeCase{1e17, 280}, NormalizeCase{-1e17, 80}),
    NormalizeName);

TEST(NormalizeDegreeRule, AgreesWithTheStepwiseRuleWhereItEnds) {
    // Reference: the literal loop, for values small enough that it is quick.
    auto stepwise = [](double a) {
        while (!(a >= 0 && a <= 360)) {
            if (a < 0) a += 360;
            if (a > 360) a -= 360;
        }
        return a;
    };
    // At most 14 turns are needed for 5000, so the loop stays short. Equality is exact, so the
    // export must give the same bits as repeated steps of 360.
    for (double v = -5000.0; v <= 5000.0; v += 0.37) {
        double a = v;
        ASSERT_EQ(NormalizeDegree(&a), stepwise(v)) << v;
    }
}

// These inputs cannot go through the reference loop: infinity is unchanged by a step of 360 and
// NaN fails both comparisons, so it would not end.
TEST(NormalizeDegreeRule, NonFiniteGivesNaN) {
    for (double v :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        double a = v;
        EXPECT_TRUE(std::isnan(NormalizeDegree(&a)));
        EXPECT_TRUE(std::isnan(a));
    }
}

TEST(Vectors, NormalizeLeavesZeroVectorAndScalesOthers) {
    double x = 0, y = 0, z = 0;
    NormalizeVector(&x, &y, &z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    // The length is sqrt(4 + 9 + 36) = 7.
    x = 2, y = -3, z = 6;
    NormalizeVector(&x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 2.0 / 7);
    EXPECT_DOUBLE_EQ(y, -3.0 / 7);
    EXPECT_DOUBLE_EQ(z, 6.0 / 7);
}

TEST(Vectors, ProductsAndLengths) {
    EXPECT_EQ(OuterProduct2(1, 0, 0, 1), 1.0);
    EXPECT_EQ(OuterProduct2(0, 1, 1, 0), -1.0);
    EXPECT_EQ(InnerProduct2(1, 2, 3, 4), 11.0);
    EXPECT_EQ(InnerProduct3(1, 2, 3, -4, 5, -6), -12.0);
    // Starting from 7 shows that the zero components are really written.
    double cx = 7, cy = 7, cz = 7;
    OuterProduct3(&cx, &cy, &cz, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
    EXPECT_EQ(cz, 1.0);
    OuterProduct3(&cx, &cy, &cz, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(cx, -3.0);
    EXPECT_EQ(cy, 6.0);
    EXPECT_EQ(cz, -3.0);
    EXPECT_EQ(GetVectorLength2(3, 4), 5.0);
    EXPECT_EQ(GetVectorLength3(1, 4, 8), 9.0);
}

}  // namespace
