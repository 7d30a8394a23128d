// Intersections and perpendicular feet at magnitudes where the contract's formulas overflow
// or underflow: the answer when it is representable, otherwise the failure result with the
// outputs as the contract leaves them for failure; never a success with a NaN, an infinity
// or an invented point.
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zelgeo.h"

namespace {

// A quiet NaN makes every comparison false, so a range check such as d <= limit does not hold for
// it, and one written as d > limit does not catch it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// No case expects a 7, so an output that still holds this value was not written.
constexpr double kUntouched = 7.0;

struct ExtremeCase {
    const char* name;
    // The lambdas pass consecutive addresses from o, so the order in which a case lists them
    // decides which index each output gets.
    std::function<int(double* o)> call;  // o: up to six outputs, each kUntouched before
    // The exact return value. For the circle and arc functions a positive value is the number of
    // points found; the failures here are 0 or, for GetIntersection3, -1.
    int result;
    // The outputs the result makes meaningful; none for a failure, which must leave all six
    // untouched unless `written` says how many the contract writes even then.
    std::vector<double> expected;
    // Counts from o[0]. TwoPlanesOverflowing sets 3 and passes o to o + 2 for the direction, so
    // the point at o + 3 to o + 5 is what must stay untouched.
    int written = 0;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeMagnitudes : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeMagnitudes, AnswerOrFailureButNothingInvented) {
    const ExtremeCase& c = GetParam();
    // Six is the largest output count, reached by the point and direction of
    // GetIntersectionLine2Planes; two plane points take four.
    double o[6];
    for (double& v : o)
        v = kUntouched;
    // EXPECT rather than ASSERT, so that a wrong result still gets its outputs compared.
    EXPECT_EQ(c.call(o), c.result);
    const std::size_t meaningful = c.expected.size();
    for (std::size_t i = 0; i < meaningful; ++i) {
        const double want = c.expected[i];
        // The tolerance is relative, with a tiny absolute part for an expected 0. For 1e-170 it is
        // about 1e-182, so an answer flushed to 0 fails; for 1e200 it is 1e188. A NaN or an
        // infinity fails too, because its difference from the expected value is never within the
        // tolerance.
        EXPECT_NEAR(o[i], want, std::fabs(want) * 1e-12 + 1e-300) << "output " << i;
    }
    // With expected values the check starts after them; without, it starts after the outputs that
    // are written even on failure.
    const std::size_t first = meaningful != 0 ? meaningful : static_cast<std::size_t>(c.written);
    // A success leaves its unused outputs unchecked: a circle function that returns 1 may do
    // anything with o[2] and o[3].
    if (c.result <= 0 || meaningful == 0) {
        for (std::size_t i = first; i < 6; ++i)
            EXPECT_EQ(o[i], kUntouched) << "output " << i << " written on failure";
    }
}

// Two circles of radius r whose centres are r apart meet at x = r / 2 and y = +-r * sqrt(3) / 2,
// which gives the expected points of the circle pairs below.
const double kSqrt3Half = std::sqrt(3.0) / 2.0;

// Squares leave the range of a double long before the coordinates do: 1e200 squared is 1e400, an
// overflow, and 1e-170 squared is 1e-340, which becomes 0. The case names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PlaneAndSpace, ExtremeMagnitudes,
    ::testing::Values(
        ExtremeCase{"PerpendTinyDirection",
                    [](double* o) { return GetPerpend(1, 0, 0, 0, 1e-170, 1e-170, o, o + 1); },
                    1,
                    {0.5, 0.5}},
        ExtremeCase{"PerpendDirectionBeyondRange",
                    [](double* o) {
                        // The line runs from -1.5e308 to 1.5e308 on each axis, so its direction of
                        // 3e308 is already beyond the largest double, about 1.8e308, although
                        // every input is finite.
                        return GetPerpend(1e308, 0, -1.5e308, -1.5e308, 1.5e308, 1.5e308, o, o + 1);
                    },
                    0,
                    {}},
        ExtremeCase{"IntersectionPerpendicularAt1e200",
                    [](double* o) {
                        // The products of the differences are 2e200 * 2e200 = 4e400. The lines
                        // cross at the origin, inside both segments, hence 1.
                        return GetIntersection(-1e200, 0, 1e200, 0, 0, -1e200, 0, 1e200, o, o + 1);
                    },
                    1,
                    {0, 0}},
        ExtremeCase{"IntersectionTinyCrossing",
                    [](double* o) {
                        // The determinant is 8e-340, which underflows to 0 and would make these
                        // perpendicular lines look parallel.
                        return GetIntersection(0, 0, 2e-170, 2e-170, 0, 2e-170, 2e-170, 0, o,
                                               o + 1);
                    },
                    1,
                    {1e-170, 1e-170}},
        ExtremeCase{"IntersectionBeyondRange",
                    [](double* o) {
                        // Nearly parallel lines meeting far beyond the largest double.
                        return GetIntersection(0, 0, 1e300, 0, 0, 1, 1e300, 1 - 1e-16, o, o + 1);
                    },
                    0,
                    {}},
        ExtremeCase{"IntersectionNaN",
                    [](double* o) { return GetIntersection(kNaN, 0, 1, 1, 0, 1, 1, 0, o, o + 1); },
                    0,
                    {}},
        ExtremeCase{"CircleLineAt1e160",
                    [](double* o) {
                        // The squared radius, 1e320, overflows. The point at -1e160 is expected
                        // first, as the line runs from left to right.
                        return GetInterCircleLine(0, 0, 1e160, -2e160, 0, 2e160, 0, o, o + 1, o + 2,
                                                  o + 3);
                    },
                    2,
                    {-1e160, 0, 1e160, 0}},
        ExtremeCase{"CircleLineAt1eMinus100",
                    [](double* o) {
                        // L * r0^2 underflows to 0: no tangent, but two points.
                        return GetInterCircleLine(0, 0, 1e-100, -2e-100, 0, 2e-100, 0, o, o + 1,
                                                  o + 2, o + 3);
                    },
                    2,
                    {-1e-100, 0, 1e-100, 0}},
        ExtremeCase{"CircleLineTinyDirection",
                    [](double* o) {
                        // The squared length itself underflows to 0 but the line is a line.
                        return GetInterCircleLine(0, 0, 1, -1e-170, 0, 1e-170, 0, o, o + 1, o + 2,
                                                  o + 3);
                    },
                    2,
                    {-1, 0, 1, 0}},
        ExtremeCase{"ArcSegmentAt1eMinus100",
                    [](double* o) {
                        // The line meets the circle at x = 1e-100 and x = -1e-100. The arc from
                        // -90 to 90 degrees is the right half, so only the first counts.
                        return GetInterArcSegment(0, 0, 1e-100, -90, 90, 0, 0, 2e-100, 0, o, o + 1,
                                                  o + 2, o + 3);
                    },
                    1,
                    {1e-100, 0}},
        ExtremeCase{"CircleSegmentAt1e160",
                    [](double* o) {
                        // The segment starts at the centre and leaves the circle once; the
                        // crossing at -1e160 lies on the line but not on the segment.
                        return GetInterCircleSegment(0, 0, 1e160, 0, 0, 2e160, 0, o, o + 1, o + 2,
                                                     o + 3);
                    },
                    1,
                    {1e160, 0}},
        ExtremeCase{"CircleLineTangentAt2To700",
                    [](double* o) {
                        // Powers of two, so that the tangent is exact after scaling too.
                        const double r = std::ldexp(1.0, 700);
                        // The square of r is 2^1400, past the limit of 2^1024. The line y = r
                        // touches at (0, r), and any rounding left in the discriminant could turn
                        // the single point into none or two.
                        return GetInterCircleLine(0, 0, r, -r, r, r, r, o, o + 1, o + 2, o + 3);
                    },
                    1,
                    {0, std::ldexp(1.0, 700)}},
        ExtremeCase{"ArcLineAt1e160",
                    [](double* o) {
                        // Both crossings lie between the two given points, so here the angles
                        // alone rule out (-1e160, 0).
                        return GetInterArcLine(0, 0, 1e160, -90, 90, -2e160, 0, 2e160, 0, o, o + 1,
                                               o + 2, o + 3);
                    },
                    1,
                    {1e160, 0}},
        ExtremeCase{"CircleCircleAt1e200",
                    [](double* o) {
                        return GetInterCircleCircle(0, 0, 1e200, 1e200, 0, 1e200, o, o + 1, o + 2,
                                                    o + 3);
                    },
                    2,
                    {0.5e200, kSqrt3Half * 1e200, 0.5e200, -kSqrt3Half * 1e200}},
        ExtremeCase{"CircleArcAt1e200",
                    [](double* o) {
                        // Seen from the second centre the crossings lie at 120 and 240 degrees;
                        // the arc from 0 to 180 keeps the upper one.
                        return GetInterCircleArc(0, 0, 1e200, 1e200, 0, 1e200, 0, 180, o, o + 1,
                                                 o + 2, o + 3);
                    },
                    1,
                    {0.5e200, kSqrt3Half * 1e200}},
        ExtremeCase{"CircleCircleTinyCentres",
                    [](double* o) {
                        // The squared distance between the centres, 1e-340, underflows to 0, which
                        // would make the circles look concentric.
                        return GetInterCircleCircle(0, 0, 1e-170, 1e-170, 0, 1e-170, o, o + 1,
                                                    o + 2, o + 3);
                    },
                    2,
                    {0.5e-170, kSqrt3Half * 1e-170, 0.5e-170, -kSqrt3Half * 1e-170}},
        ExtremeCase{"CircleCircleAt1eMinus100",
                    [](double* o) {
                        // The discriminant's terms underflow to 0: no touching, two points.
                        return GetInterCircleCircle(0, 0, 1e-100, 1e-100, 0, 1e-100, o, o + 1,
                                                    o + 2, o + 3);
                    },
                    2,
                    {0.5e-100, kSqrt3Half * 1e-100, 0.5e-100, -kSqrt3Half * 1e-100}},
        ExtremeCase{"Perpend3TinyDirection",
                    [](double* o) {
                        return GetPerpend3(1, 0, 0, 0, 0, 0, 1e-170, 1e-170, 0, o, o + 1, o + 2);
                    },
                    1,
                    {0.5, 0.5, 0}},
        ExtremeCase{"Intersection3NaN",
                    [](double* o) {
                        // With 0 in place of the NaN the lines would cross at (1, 1, 0). Only one
                        // z coordinate is bad, so a check of x and y alone would miss it.
                        return GetIntersection3(0, 0, 0, 2, 2, 0, 0, 2, 0, 2, 0, kNaN, o, o + 1,
                                                o + 2);
                    },
                    -1,
                    {}},
        ExtremeCase{"Intersection3At2e154",
                    [](double* o) {
                        // 2e154 squared is 4e308, just past the largest double.
                        return GetIntersection3(0, 0, 0, 2e154, 2e154, 0, 0, 2e154, 0, 2e154, 0, 0,
                                                o, o + 1, o + 2);
                    },
                    -1,
                    {}},
        ExtremeCase{"LineToPlaneBeyondRange",
                    [](double* o) {
                        // The line starts 1e300 above the plane z = 0 and changes height by 1e-300
                        // per step, so it would need 1e600 steps to reach it.
                        return GetIntersectionPointLineToPlane(0, 0, 0, 0, 0, 1, 0, 0, 1e300, 1, 0,
                                                               1e-300, o, o + 1, o + 2);
                    },
                    0,
                    {}},
        ExtremeCase{"ThreePlanesOverflowing",
                    [](double* o) {
                        // The normals are 1e200 long, so their determinant is 1e600.
                        return GetIntersectionPoint3Planes(1, 0, 0, 1e200, 0, 0, 0, 2, 0, 0, 1e200,
                                                           0, 0, 0, 3, 0, 0, 1e200, o, o + 1,
                                                           o + 2);
                    },
                    0,
                    {}},
        ExtremeCase{"TwoPlanesOverflowing",
                    [](double* o) {
                        // The direction is written in every case; the point is not.
                        return GetIntersectionLine2Planes(1, 0, 0, 1e200, 0, 0, 0, 2, 0, 0, 1e200,
                                                          0, o + 3, o + 4, o + 5, o, o + 1, o + 2);
                    },
                    0,
                    {},
                    3}),
    [](const ::testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

}  // namespace
