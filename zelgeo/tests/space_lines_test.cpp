/*
 * Checks the exports for lines in space: whether two directions are parallel, the foot of a
 * perpendicular, and the meeting point of two lines. Tables of hand-made cases feed the
 * parameterised tests of Parallel3 and GetIntersection3, and random lines built through a known
 * point test the latter again. Outputs in the tests of fixed values start at kUntouched, so a call
 * that should write nothing can be told from one that writes zeros. The result code and the
 * written point are judged separately, because one does not settle the other.
 */
#include <cmath>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

// An aggregate, so a case can leave a point it does not use as {}, which is 0, 0, 0.
struct P3 {
    double x, y, z;
};

// No expected coordinate has this value, and a double holds it exactly, so EXPECT_EQ can show that
// an output was left alone.
constexpr double kUntouched = -99.0;

struct ParallelCase {
    const char* name;
    // p1 to p2 is the first direction and p3 to p4 the second; where the lines lie does not
    // matter.
    P3 p1, p2, p3, p4;
    int expected;
};

class Parallel3Cases : public ::testing::TestWithParam<ParallelCase> {};

// Opposite directions count as parallel: (0, 0, 5) and (0, 0, -1) give 1. So do different lengths,
// such as (1, 2, 3) and (2, 4, 6).
TEST_P(Parallel3Cases, Result) {
    const auto& c = GetParam();
    EXPECT_EQ(Parallel3(c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y, c.p2.z, c.p3.x, c.p3.y, c.p3.z,
                        c.p4.x, c.p4.y, c.p4.z),
              c.expected);
}

// For a small angle t, 1 - cos is about t * t / 2: 0.0001 gives 5e-9 and 0.001 gives 5e-7, on
// either side of the tolerance. A pair of equal points has no direction and is parallel to
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Directions, Parallel3Cases,
    ::testing::Values(
        ParallelCase{"opposite", {1, 1, 1}, {1, 1, 6}, {4, 0, 0}, {4, 0, -1}, 1},
        ParallelCase{"tilted_by_a_milliradian", {0, 0, 0}, {0, 0, 5}, {0, 0, 0}, {0, 0.001, 1}, 0},
        ParallelCase{"scaled", {0, 0, 0}, {1, 2, 3}, {5, 5, 5}, {7, 9, 11}, 1},
        // 1 - cos is about 5e-9 here, inside 1e-7, and about 5e-7 for the next one.
        ParallelCase{"within_tolerance", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1.0001, 0}, 1},
        ParallelCase{"beyond_tolerance", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1.001, 0}, 0},
        ParallelCase{"perpendicular", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0},
        ParallelCase{"first_pair_coincides", {2, 2, 2}, {2, 2, 2}, {0, 0, 0}, {1, 0, 0}, 0},
        ParallelCase{"second_pair_coincides", {0, 0, 0}, {1, 0, 0}, {3, 3, 3}, {3, 3, 3}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetPerpend3, FootOnTheInfiniteLine) {
    double x = kUntouched, y = kUntouched, z = kUntouched;
    // The point comes first, then two points of the line. The line is the x axis, so the foot
    // keeps x = 1 and drops the rest.
    EXPECT_EQ(GetPerpend3(1, 5, 7, 0, 0, 0, 2, 0, 0, &x, &y, &z), 1);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(z, 0);
    // Beyond the second point, on a slanted line: not limited to the segment.
    EXPECT_EQ(GetPerpend3(4, 4, 4, 0, 0, 0, 1, 1, 0, &x, &y, &z), 1);
    // The foot is at (4 * 1 + 4 * 1) / (1 + 1) = 4 times the direction (1, 1, 0), four segment
    // lengths from the first point.
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 4);
    EXPECT_DOUBLE_EQ(z, 0);
}

TEST(GetPerpend3, CoincidentLinePointsWriteNothing) {
    double x = kUntouched, y = kUntouched, z = kUntouched;
    // Both line points are (4, 5, 6): the direction has length 0, and there is no line to drop a
    // perpendicular on.
    EXPECT_EQ(GetPerpend3(1, 2, 3, 4, 5, 6, 4, 5, 6, &x, &y, &z), 0);
    EXPECT_EQ(x, kUntouched);
    EXPECT_EQ(y, kUntouched);
    EXPECT_EQ(z, kUntouched);
}

struct IntersectionCase {
    const char* name;
    P3 p1, p2, p3, p4;
    // 1 when a point is found, 0 for parallel lines in either sense, and -1 for the rest: skew
    // lines, segments that are too short, or a third point on the first line.
    int expected;
    // Not implied by expected: third_point_on_first_line returns -1 and still writes its point.
    bool written;
    // Compared only when written is true.
    P3 point;
};

class Intersection3Cases : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(Intersection3Cases, ResultAndWrites) {
    const auto& c = GetParam();
    double x = kUntouched, y = kUntouched, z = kUntouched;
    EXPECT_EQ(GetIntersection3(c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y, c.p2.z, c.p3.x, c.p3.y,
                               c.p3.z, c.p4.x, c.p4.y, c.p4.z, &x, &y, &z),
              c.expected);
    if (c.written) {
        // Tight enough to tell the snapped z = 0 of tiny_tilt_snapped from the 1e-6 that the
        // unsnapped plane would give.
        EXPECT_NEAR(x, c.point.x, 1e-12);
        EXPECT_NEAR(y, c.point.y, 1e-12);
        EXPECT_NEAR(z, c.point.z, 1e-12);
    } else {
        EXPECT_EQ(x, kUntouched);
        EXPECT_EQ(y, kUntouched);
        EXPECT_EQ(z, kUntouched);
    }
}

// The points are easy to follow by hand. In lines_meet_beyond_the_ends the first line is (3, 2, 7)
// + t (1, 0, 2), which reaches (1, 2, 3) at t = -2; the second is (1, 3, 2) + s (0, 1, -1), there
// at s = -1. Neither value is within 0 to 1, so the lines count, not the segments. The cases with
// shared ends expect exactly that end, and nearly_coplanar expects z = 0, from the plane of the
// first three points, not a mean of the two lines.
INSTANTIATE_TEST_SUITE_P(
    Segments, Intersection3Cases,
    ::testing::Values(
        IntersectionCase{
            "crossing_in_xy", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, true, {1, 1, 0}},
        IntersectionCase{"skew", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, -1, false, {}},
        IntersectionCase{"parallel", {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {2, 3, 2}, 0, false, {}},
        IntersectionCase{"antiparallel", {0, 0, 0}, {1, 1, 1}, {5, 6, 5}, {3, 4, 3}, 0, false, {}},
        IntersectionCase{"second_end_is_third_point",
                         {0, 0, 0},
                         {1, 2, 3},
                         {1, 2, 3},
                         {5, 0, 1},
                         1,
                         true,
                         {1, 2, 3}},
        IntersectionCase{"first_end_is_fourth_point",
                         {1, 2, 3},
                         {0, 0, 0},
                         {5, 0, 1},
                         {1, 2, 3},
                         1,
                         true,
                         {1, 2, 3}},
        IntersectionCase{"first_segment_too_short",
                         {0, 0, 0},
                         {0.00005, 0, 0},
                         {0, 1, 0},
                         {0, 2, 0},
                         -1,
                         false,
                         {}},
        IntersectionCase{"second_segment_too_short",
                         {0, 0, 0},
                         {1, 0, 0},
                         {0, 1, 0},
                         {0, 1, 0.00009},
                         -1,
                         false,
                         {}},
        // P3 on the line of P1 and P2: reported as -1, with P3 written.
        IntersectionCase{"third_point_on_first_line",
                         {0, 0, 0},
                         {2, 0, 0},
                         {5, 0, 0},
                         {5, 1, 0},
                         -1,
                         true,
                         {5, 0, 0}},
        // Planes z = 5, x = 7 and y = 4: the plane's own coordinate comes from the third point.
        IntersectionCase{
            "plane_z_const", {0, 0, 5}, {2, 2, 5}, {0, 2, 5}, {2, 0, 5}, 1, true, {1, 1, 5}},
        IntersectionCase{
            "plane_x_const", {7, 0, 0}, {7, 2, 2}, {7, 0, 2}, {7, 2, 0}, 1, true, {7, 1, 1}},
        IntersectionCase{
            "plane_y_const", {0, 4, 0}, {2, 4, 2}, {0, 4, 2}, {2, 4, 0}, 1, true, {1, 4, 1}},
        // Lines meeting at (1, 2, 3) outside both segments, in a plane of normal (-2, 1, 1).
        IntersectionCase{"lines_meet_beyond_the_ends",
                         {3, 2, 7},
                         {4, 2, 9},
                         {1, 3, 2},
                         {1, 4, 1},
                         1,
                         true,
                         {1, 2, 3}},
        // The plane z = x/1000 keeps its tilt; z = x/1e6 is snapped to z = const (z3).
        IntersectionCase{"slight_tilt_kept",
                         {0, 0, 0},
                         {2, 2, 0.002},
                         {0, 2, 0},
                         {2, 0, 0.002},
                         1,
                         true,
                         {1, 1, 0.001}},
        IntersectionCase{"tiny_tilt_snapped",
                         {0, 0, 0},
                         {2, 2, 2e-6},
                         {0, 2, 0},
                         {2, 0, 2e-6},
                         1,
                         true,
                         {1, 1, 0}},
        // 0.0005 off the plane still counts as meeting (below 0.001).
        IntersectionCase{
            "nearly_coplanar", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0.0005}, 1, true, {1, 1, 0}},
        IntersectionCase{"off_the_plane_by_the_tolerance",
                         {0, 0, 0},
                         {2, 2, 0},
                         {0, 2, 0},
                         {2, 0, 0.002},
                         -1,
                         false,
                         {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random coplanar pairs of lines through a known point: the point is found wherever the
// segments lie on their lines.
TEST(GetIntersection3, FindsTheCommonPointOfRandomCoplanarLines) {
    // The fixed seed repeats the same draws on each run. The standard fixes the generator's
    // numbers but not how the distribution uses them, so another standard library may test other
    // lines.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_real_distribution<double> param(-3.0, 3.0);
    for (int i = 0; i < 500; ++i) {
        // a is the common point, u and v the directions of the two lines.
        const P3 a{coord(rng), coord(rng), coord(rng)};
        const P3 u{coord(rng), coord(rng), coord(rng)};
        const P3 v{coord(rng), coord(rng), coord(rng)};
        // The point a + t * d, so t = 0 is the common point itself.
        auto on = [&](const P3& d, double t) {
            return P3{a.x + t * d.x, a.y + t * d.y, a.z + t * d.z};
        };
        // Keeps the ends of each segment at least half a direction vector apart. The second
        // segment runs against v, so both orders occur. With t1 = 1, t2 is at least 1.5 and a lies
        // outside the segment; with t1 = -1 and t2 = 1 it lies inside.
        const double t1 = param(rng), t2 = t1 + 0.5 + std::fabs(param(rng));
        const double s1 = param(rng), s2 = s1 - 0.5 - std::fabs(param(rng));
        const P3 p1 = on(u, t1), p2 = on(u, t2), p3 = on(v, s1), p4 = on(v, s2);
        // Normalised by both lengths, so the limit below depends on the angle alone; 0.999 is
        // about 2.6 degrees.
        const double cosine =
            (u.x * v.x + u.y * v.y + u.z * v.z) /
            std::sqrt((u.x * u.x + u.y * u.y + u.z * u.z) * (v.x * v.x + v.y * v.y + v.z * v.z));
        // Has to come before the call, because the assertion below accepts no result but 1. The
        // draws of this round are already made, so skipping does not shift later ones.
        if (std::fabs(cosine) > 0.999) continue;  // nearly parallel draws are another case
        double x = 0, y = 0, z = 0;
        SCOPED_TRACE(i);
        ASSERT_EQ(GetIntersection3(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, p4.x, p4.y,
                                   p4.z, &x, &y, &z),
                  1);
        // Wider than the 1e-12 of the table: the coordinates are larger and not round, and a small
        // angle between the lines magnifies rounding errors.
        EXPECT_NEAR(x, a.x, 1e-6);
        EXPECT_NEAR(y, a.y, 1e-6);
        EXPECT_NEAR(z, a.z, 1e-6);
    }
}

}  // namespace
