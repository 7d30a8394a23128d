#include <limits>

#include <gtest/gtest.h>

#include "zelgeo.h"

namespace {

constexpr double kUntouched = -777.0;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- GetIntersection ------------------------------------------------------------------

struct LineCrossCase {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    short result;
    double x, y;  // expected point when result != 0
};

class LineCross : public ::testing::TestWithParam<LineCrossCase> {};

TEST_P(LineCross, ResultAndPoint) {
    const auto& c = GetParam();
    double x = kUntouched, y = kUntouched;
    EXPECT_EQ(GetIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.result);
    if (c.result == 0) {
        EXPECT_EQ(x, kUntouched);
        EXPECT_EQ(y, kUntouched);
    } else {
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCross,
    ::testing::Values(LineCrossCase{"diagonals", 0, 0, 2, 2, 0, 2, 2, 0, 1, 1, 1},
                      LineCrossCase{"outside_both", 0, 0, 1, 1, 3, 0, 2, 1, -1, 1.5, 1.5},
                      LineCrossCase{"outside_second_only", 0, 0, 4, 0, 1, 1, 1, 2, -1, 1, 0},
                      LineCrossCase{"outside_first_only", 0, 0, 1, 0, 2, -1, 2, 1, -1, 2, 0},
                      LineCrossCase{"at_first_start", 0, 0, 2, 0, 0, -1, 0, 1, 1, 0, 0},
                      LineCrossCase{"at_both_ends", 0, 0, 2, 0, 2, 0, 2, 5, 1, 2, 0},
                      LineCrossCase{"parallel", 0, 0, 2, 0, 0, 1, 2, 1, 0, 0, 0},
                      LineCrossCase{"collinear", 0, 0, 2, 0, 1, 0, 3, 0, 0, 0, 0},
                      LineCrossCase{"first_is_a_point", 1, 1, 1, 1, 0, 0, 2, 2, 0, 0, 0},
                      LineCrossCase{"infinite_coordinate", 0, 0, kInf, 2, 0, 2, 2, 0, 0, 0, 0},
                      LineCrossCase{"nan_coordinate", 0, 0, 2, 2, 0, kNaN, 2, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- OnArcCheck -----------------------------------------------------------------------

struct ArcCheckCase {
    double s, e, d;
    int on;
};

class ArcCheck : public ::testing::TestWithParam<ArcCheckCase> {};

TEST_P(ArcCheck, Membership) {
    const auto& c = GetParam();
    EXPECT_EQ(OnArcCheck(c.s, c.e, c.d), c.on) << c.s << " " << c.e << " " << c.d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcCheck,
    ::testing::Values(
        // Both ends excluded, interior included.
        ArcCheckCase{0, 90, 0, 0}, ArcCheckCase{0, 90, 90, 0}, ArcCheckCase{0, 90, 45, 1},
        ArcCheckCase{0, 90, 180, 0},
        // Through 0 degrees.
        ArcCheckCase{350, 10, 0, 1}, ArcCheckCase{350, 10, 360, 1}, ArcCheckCase{350, 10, 5, 1},
        ArcCheckCase{350, 10, 180, 0}, ArcCheckCase{350, 10, 350, 0}, ArcCheckCase{350, 10, 10, 0},
        // Angles outside [0, 360] are normalised first.
        ArcCheckCase{-10, 10, 355, 1}, ArcCheckCase{0, 90, 405, 1}, ArcCheckCase{0, 90, -315, 1},
        // 360 stays 360 and 0 stays 0: 0..360 is the full turn less its end, 360..0 nothing.
        ArcCheckCase{0, 360, 180, 1}, ArcCheckCase{0, 720, 0, 0}, ArcCheckCase{360, 0, 180, 0},
        ArcCheckCase{360, 0, 0, 0},
        // s == e: everything but that direction.
        ArcCheckCase{30, 30, 31, 1}, ArcCheckCase{30, 30, 30, 0}, ArcCheckCase{30, 30, 390, 0},
        // Non-finite angles are never on an arc.
        ArcCheckCase{kNaN, 90, 45, 0}, ArcCheckCase{0, kInf, 45, 0}, ArcCheckCase{0, 90, kNaN, 0}));

}  // namespace
