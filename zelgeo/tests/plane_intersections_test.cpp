/*
 * Checks the plane-geometry exports of zelgeo.h against answers worked out by hand and kept in
 * tables. A table row is a struct with the arguments and the expected result;
 * INSTANTIATE_TEST_SUITE_P feeds the rows to a TEST_P body, and a name function turns each row
 * into a test name. Where an export has output parameters, the body fills them with a marker value
 * before the call, so that it can also tell whether they were written. The circle, segment and arc
 * exports share one row type, one body and the dispatcher Call, which hides their different
 * argument lists. Plain TESTs cover what does not fit a table, such as a rejected candidate left
 * in its slot or a non-finite value in each argument position.
 */
#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

// Marker put into output variables before a call. No expected coordinate in the tables equals it,
// so an output that still holds it was not written.
constexpr double kUntouched = -777.0;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Half the square root of 3. Two unit circles with centres 1 apart meet at x = 0.5, and there y =
// sqrt(1 - 0.25) = 0.866.
constexpr double kHalfRoot3 = 0.8660254037844386;

// Serves the row types that have a name member. GoogleTest accepts only letters, digits and
// underscores in these names and wants them unique within one instantiation, so a new row needs a
// fresh name without spaces or hyphens.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- Parallel ---------------------------------------------------------------------------

struct ParallelCase {
    const char* name;
    // Points 1 and 2 give the first line, points 3 and 4 the second.
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int result;
};

class ParallelLines : public ::testing::TestWithParam<ParallelCase> {};

// The answer must be 1 only where the cross product of the two directions is exactly zero. In the
// row "parallel" the directions are (2, 1) and (4, 2), and 2*2 - 1*4 = 0.
TEST_P(ParallelLines, ExactZeroCrossProduct) {
    const auto& c = GetParam();
    EXPECT_EQ(Parallel(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.result);
}

// A pair that coincides has direction (0, 0), so its product with any finite direction is 0 and it
// counts as parallel. Adding 1e-15 to 1 still changes a double, so the nearly parallel row has a
// tiny non-zero product and must give 0: there is no tolerance. In the infinite row the product
// contains infinity times 0, which is NaN and not equal to zero, so even two horizontal lines give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelLines,
    ::testing::Values(ParallelCase{"parallel", 0, 0, 2, 1, 5, 5, 9, 7, 1},
                      ParallelCase{"opposite_directions", 0, 0, 2, 1, 9, 7, 5, 5, 1},
                      ParallelCase{"collinear", 0, 0, 1, 1, 2, 2, 3, 3, 1},
                      ParallelCase{"pair_coincides", 1, 1, 1, 1, 0, 0, 3, 7, 1},
                      ParallelCase{"crossing", 0, 0, 1, 0, 0, 0, 0, 1, 0},
                      ParallelCase{"nearly_parallel_is_not", 0, 0, 1, 0, 0, 1, 1, 1 + 1e-15, 0},
                      ParallelCase{"nan", 0, 0, 1, 0, 0, kNaN, 1, 1, 0},
                      ParallelCase{"infinite", 0, 0, kInf, 0, 0, 1, kInf, 1, 0}),
    CaseName<ParallelCase>);

// ---- GetPerpend -------------------------------------------------------------------------

struct PerpendCase {
    const char* name;
    // (x0, y0) is the point to project; the other two points define the line.
    double x0, y0, x1, y1, x2, y2;
    int result;
    // Expected foot, compared only when result is non-zero; the zeros in the failing rows are
    // fillers.
    double x, y;
};

class PerpendicularFoot : public ::testing::TestWithParam<PerpendCase> {};

// On success the foot must match within the few units in the last place that EXPECT_DOUBLE_EQ
// allows. On failure both outputs must still hold the marker, so a caller's variables survive a 0
// result.
TEST_P(PerpendicularFoot, FootOrUntouched) {
    const auto& c = GetParam();
    double x = kUntouched, y = kUntouched;
    EXPECT_EQ(GetPerpend(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, &x, &y), c.result);
    EXPECT_DOUBLE_EQ(x, c.result ? c.x : kUntouched);
    EXPECT_DOUBLE_EQ(y, c.result ? c.y : kUntouched);
}

// The row "general" by hand: the line from (-1, 0) has direction (4, 2), the point lies (1, 5)
// from its start, so t = (4 + 10) / 20 = 0.7 and the foot is (-1 + 2.8, 1.4) = (1.8, 1.4). In
// "beyond_the_segment" t is 3, and the foot (3, 3) is still reported: the line is unbounded, not
// cut off at its two points.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerpendicularFoot,
    ::testing::Values(PerpendCase{"diagonal", 2, 0, 0, 0, 2, 2, 1, 1, 1},
                      PerpendCase{"beyond_the_segment", 4, 2, 0, 0, 1, 1, 1, 3, 3},
                      PerpendCase{"general", 0, 5, -1, 0, 3, 2, 1, 1.8, 1.4},
                      // Axis-parallel lines give the foot without rounding.
                      PerpendCase{"vertical", 3.3, 7.7, 0.1, 0, 0.1, 5, 1, 0.1, 7.7},
                      PerpendCase{"horizontal", 3.3, 7.7, 0, 0.1, 5, 0.1, 1, 3.3, 0.1},
                      PerpendCase{"degenerate_line", 3, 4, 1, 1, 1, 1, 0, 0, 0},
                      PerpendCase{"nan", kNaN, 4, 0, 0, 1, 1, 0, 0, 0}),
    CaseName<PerpendCase>);

// ---- GetIntersection --------------------------------------------------------------------

struct LineCrossCase {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    // 1 when the crossing lies on both segments, -1 when the lines cross but outside at least one
    // segment, 0 when there is no single crossing or the input is not finite.
    short result;
    double x, y;  // expected point when result != 0
};

class LineCross : public ::testing::TestWithParam<LineCrossCase> {};

// The point is compared exactly, without a tolerance. That works because the rows are chosen so
// that the crossings, such as 1.5, are exact in binary; a new row with a crossing at 1/3 would
// need a different comparison. A result of -1 still delivers a point, and only 0 leaves the
// outputs alone.
TEST_P(LineCross, ResultAndPoint) {
    const auto& c = GetParam();
    double x = kUntouched, y = kUntouched;
    EXPECT_EQ(GetIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.result);
    EXPECT_EQ(x, c.result ? c.x : kUntouched);
    EXPECT_EQ(y, c.result ? c.y : kUntouched);
}

// In "outside_both" the lines y = x and x + y = 3 meet at (1.5, 1.5), past the end of both
// segments, hence -1. In "outside_second_only" the crossing (1, 0) is on the first segment, but
// the second covers only y from 1 to 2. The two "at_" rows show that a segment's ends belong to
// it. Collinear segments that overlap give 0 like other parallel ones, and so does a first segment
// shrunk to a point, even though that point lies on the second.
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
    CaseName<LineCrossCase>);

// ---- Circle, segment and arc intersections ----------------------------------------------

struct Point {
    double x, y;
};

// Selects the export a table row is meant for. Adding an enumerator also needs a branch in Call.
enum class Export {
    CircleLine,
    CircleSegment,
    CircleCircle,
    ArcLine,
    ArcSegment,
    CircleArc,
    ArcArc
};

// Calls one intersection export with its value arguments in order; outputs go to
// out[0..3] = rx1, ry1, rx2, ry2.
short Call(Export e, const std::array<double, 10>& a, double* o) {
    // Each branch passes on only the leading values its export needs. A circle takes three
    // (centre, radius), a line or segment four, an arc five (centre, radius, start and end angle),
    // so the counts run from 3 + 3 = 6 for two circles to 5 + 5 = 10 for two arcs, which is why
    // the array holds ten. A row that lists fewer has the rest filled with zeros by aggregate
    // initialisation, and the branch does not read them.
    switch (e) {
        case Export::CircleLine:
            return GetInterCircleLine(a[0], a[1], a[2], a[3], a[4], a[5], a[6], &o[0], &o[1], &o[2],
                                      &o[3]);
        case Export::CircleSegment:
            return GetInterCircleSegment(a[0], a[1], a[2], a[3], a[4], a[5], a[6], &o[0], &o[1],
                                         &o[2], &o[3]);
        case Export::CircleCircle:
            return GetInterCircleCircle(a[0], a[1], a[2], a[3], a[4], a[5], &o[0], &o[1], &o[2],
                                        &o[3]);
        case Export::ArcLine:
            return GetInterArcLine(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], &o[0],
                                   &o[1], &o[2], &o[3]);
        case Export::ArcSegment:
            return GetInterArcSegment(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], &o[0],
                                      &o[1], &o[2], &o[3]);
        // The circle comes first here, so the arc's values start at a[3] and its angles are a[6]
        // and a[7], whereas in the other arc branches the first arc's angles are a[3] and a[4].
        case Export::CircleArc:
            return GetInterCircleArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], &o[0], &o[1],
                                     &o[2], &o[3]);
        case Export::ArcArc:
            return GetInterArcArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], &o[0],
                                  &o[1], &o[2], &o[3]);
    }
    // Reached only for a value without a case above. No row expects this count, so the caller's
    // count check fails instead of passing by chance.
    return -99;
}

struct IntersectCase {
    const char* name;
    Export which;
    // Values in the order of the export's own parameters, without the four output pointers.
    std::array<double, 10> args;
    short count;
    Point first, second;  // expected, as far as count says
    // Whether the slots beyond the count must keep the caller's values: the line and circle
    // functions write nothing they do not report; segment and arc ones may leave rejected
    // candidates there.
    bool strictSlots;
};

// One fixture for seven instantiations. The instantiation's prefix becomes part of the test name,
// so names such as "first_only" may recur from table to table but not within one.
class Intersect : public ::testing::TestWithParam<IntersectCase> {};

// Order is checked as well as position. For a line, the point met first in its direction comes
// first: from (-2, 0) to (2, 0) that is (-1, 0), and with the ends swapped it is (1, 0).
TEST_P(Intersect, CountOrderAndSlots) {
    const auto& c = GetParam();
    double out[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    // ASSERT rather than EXPECT: with a wrong count, the comparisons below would hold slots
    // against points that do not belong to them.
    ASSERT_EQ(Call(c.which, c.args, out), c.count);
    const Point expected[2] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
        if (i < c.count) {
            // An absolute tolerance is enough because the expected coordinates are no larger than
            // 2 in magnitude; rows with large coordinates would need one that grows with them.
            EXPECT_NEAR(out[2 * i], expected[i].x, 1e-12) << "point " << i + 1;
            EXPECT_NEAR(out[2 * i + 1], expected[i].y, 1e-12) << "point " << i + 1;
        } else if (c.strictSlots) {
            // Exact comparison, since any write here is an error. Rows with strictSlots false make
            // no claim about these slots, whatever they contain.
            EXPECT_EQ(out[2 * i], kUntouched) << "slot " << i + 1;
            EXPECT_EQ(out[2 * i + 1], kUntouched) << "slot " << i + 1;
        }
    }
}

// Filler for slots beyond the count. It is never compared, so its being the origin does not
// matter.
constexpr Point kNone{0, 0};
// Where the axes meet the unit circle, seen from its centre at 180, 0, 90 and 270 degrees; the arc
// rows rely on these angles.
constexpr Point kLeft{-1, 0}, kRight{1, 0}, kTop{0, 1}, kBottom{0, -1};
constexpr Point kUpper{0.5, kHalfRoot3}, kLower{0.5, -kHalfRoot3};

// Unless stated, the circle or arc is the unit one at the origin.
INSTANTIATE_TEST_SUITE_P(
    CircleLine, Intersect,
    ::testing::Values(
        IntersectCase{
            "two_points", Export::CircleLine, {0, 0, 1, -2, 0, 2, 0}, 2, kLeft, kRight, true},
        IntersectCase{
            "reversed_line", Export::CircleLine, {0, 0, 1, 2, 0, -2, 0}, 2, kRight, kLeft, true},
        IntersectCase{"infinite_beyond_points",
                      Export::CircleLine,
                      {0, 0, 1, 5, 0, 6, 0},
                      2,
                      kLeft,
                      kRight,
                      true},
        IntersectCase{"tangent", Export::CircleLine, {0, 0, 1, -2, 1, 2, 1}, 1, kTop, kNone, true},
        IntersectCase{"miss", Export::CircleLine, {0, 0, 1, -2, 2, 2, 2}, 0, kNone, kNone, true},
        IntersectCase{
            "zero_length", Export::CircleLine, {0, 0, 1, 0.5, 0, 0.5, 0}, 0, kNone, kNone, true},
        IntersectCase{
            "negative_radius", Export::CircleLine, {0, 0, -1, -2, 0, 2, 0}, 2, kLeft, kRight, true},
        IntersectCase{
            "nan_radius", Export::CircleLine, {0, 0, kNaN, -2, 0, 2, 0}, 0, kNone, kNone, true},
        IntersectCase{"infinite_point",
                      Export::CircleLine,
                      {0, 0, 1, -kInf, 0, 2, 0},
                      0,
                      kNone,
                      kNone,
                      true}),
    CaseName<IntersectCase>);

// The line's two points are the candidates, and the segment then filters them. With the segment
// from (0, 0) to (2, 0), the candidate (-1, 0) falls out and (1, 0) must move up to slot 1. A
// vertical segment has a single x that both candidates share, so y has to decide: -1 lies within
// -2 to 0.5, while 1 does not. In "short_of_circle" the boxes overlap, yet the line's points at
// about 0.707 come before the segment starts at 0.9. A segment of zero length gives 0 even when it
// lies on the circle.
INSTANTIATE_TEST_SUITE_P(
    CircleSegment, Intersect,
    ::testing::Values(
        IntersectCase{"both_on_segment",
                      Export::CircleSegment,
                      {0, 0, 1, -2, 0, 2, 0},
                      2,
                      kLeft,
                      kRight,
                      false},
        IntersectCase{"second_only_moves_up",
                      Export::CircleSegment,
                      {0, 0, 1, 0, 0, 2, 0},
                      1,
                      kRight,
                      kNone,
                      false},
        IntersectCase{
            "first_only", Export::CircleSegment, {0, 0, 1, -2, 0, 0, 0}, 1, kLeft, kNone, false},
        IntersectCase{"end_on_circle_counts",
                      Export::CircleSegment,
                      {0, 0, 1, 1, 0, 3, 0},
                      1,
                      kRight,
                      kNone,
                      false},
        IntersectCase{"vertical_uses_y",
                      Export::CircleSegment,
                      {0, 0, 1, 0, -2, 0, 0.5},
                      1,
                      kBottom,
                      kNone,
                      false},
        IntersectCase{"tangent_on_segment",
                      Export::CircleSegment,
                      {0, 0, 1, -1, 1, 1, 1},
                      1,
                      kTop,
                      kNone,
                      false},
        IntersectCase{"tangent_off_segment",
                      Export::CircleSegment,
                      {0, 0, 1, 1, 1, 2, 1},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"inside_circle",
                      Export::CircleSegment,
                      {0, 0, 1, -0.5, 0, 0.5, 0},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"short_of_circle",
                      Export::CircleSegment,
                      {0, 0, 1, 0.9, 0.9, 2, 2},
                      0,
                      kNone,
                      kNone,
                      false},
        // Boxes apart: nothing is computed, so nothing is written.
        IntersectCase{
            "boxes_apart", Export::CircleSegment, {0, 0, 1, 2, 2, 3, 3}, 0, kNone, kNone, true},
        IntersectCase{
            "zero_length", Export::CircleSegment, {0, 0, 1, 1, 0, 1, 0}, 0, kNone, kNone, true},
        // A negative radius is a circle of its magnitude, as for the infinite line.
        IntersectCase{"negative_radius",
                      Export::CircleSegment,
                      {0, 0, -1.0, -2, 0, 2, 0},
                      2,
                      kLeft,
                      kRight,
                      false},
        IntersectCase{
            "nan_point", Export::CircleSegment, {0, 0, 1, kNaN, 0, 2, 0}, 0, kNone, kNone, true}),
    CaseName<IntersectCase>);

// The point to the left of the direction from centre 1 to centre 2 comes first, so swapping the
// circles swaps the points. Touching gives one point: in "touch_inside" the centre distance 1
// equals 2 - 1, and the circles meet at (2, 0). In "nested" the distance 0.5 is less than 3 - 1,
// so there is none. Identical circles share infinitely many points and report 0, so 0 does not
// prove that the circles are apart.
INSTANTIATE_TEST_SUITE_P(
    CircleCircle, Intersect,
    ::testing::Values(
        IntersectCase{
            "left_then_right", Export::CircleCircle, {0, 0, 1, 1, 0, 1}, 2, kUpper, kLower, true},
        IntersectCase{
            "swapped_circles", Export::CircleCircle, {1, 0, 1, 0, 0, 1}, 2, kLower, kUpper, true},
        IntersectCase{
            "touch_outside", Export::CircleCircle, {0, 0, 1, 2, 0, 1}, 1, Point{1, 0}, kNone, true},
        IntersectCase{
            "touch_inside", Export::CircleCircle, {0, 0, 2, 1, 0, 1}, 1, Point{2, 0}, kNone, true},
        IntersectCase{"apart", Export::CircleCircle, {0, 0, 1, 3, 0, 1}, 0, kNone, kNone, true},
        IntersectCase{"nested", Export::CircleCircle, {0, 0, 3, 0.5, 0, 1}, 0, kNone, kNone, true},
        IntersectCase{
            "concentric", Export::CircleCircle, {1, 1, 1, 1, 1, 2}, 0, kNone, kNone, true},
        IntersectCase{"identical", Export::CircleCircle, {1, 1, 1, 1, 1, 1}, 0, kNone, kNone, true},
        IntersectCase{
            "infinite_radius", Export::CircleCircle, {0, 0, kInf, 1, 0, 1}, 0, kNone, kNone, true}),
    CaseName<IntersectCase>);

// Arcs run counterclockwise from the first angle to the second. From 350 to 190 the arc passes
// both 0 and 180 degrees and keeps both points; from 270 to 90 it passes 0 and keeps only (1, 0).
// The ends do not belong to an arc, so a line through points at exactly 0 and 180 finds nothing on
// the arc from 0 to 180. A non-finite angle must also leave the outputs untouched.
INSTANTIATE_TEST_SUITE_P(
    ArcLine, Intersect,
    ::testing::Values(
        IntersectCase{"both_through_zero",
                      Export::ArcLine,
                      {0, 0, 1, 350, 190, -2, 0, 2, 0},
                      2,
                      kLeft,
                      kRight,
                      false},
        IntersectCase{
            "first_only", Export::ArcLine, {0, 0, 1, 90, 270, -2, 0, 2, 0}, 1, kLeft, kNone, false},
        IntersectCase{"second_only_moves_up",
                      Export::ArcLine,
                      {0, 0, 1, 270, 90, -2, 0, 2, 0},
                      1,
                      kRight,
                      kNone,
                      false},
        // Points exactly at 0, 90, 180 and 270 degrees, each an end of the arc.
        IntersectCase{"at_both_ends",
                      Export::ArcLine,
                      {0, 0, 1, 0, 180, -2, 0, 2, 0},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"at_ends_vertical",
                      Export::ArcLine,
                      {0, 0, 1, 90, 270, 0, -2, 0, 2},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"tangent_on_arc",
                      Export::ArcLine,
                      {0, 0, 1, 0, 180, -2, 1, 2, 1},
                      1,
                      kTop,
                      kNone,
                      false},
        IntersectCase{"tangent_off_arc",
                      Export::ArcLine,
                      {0, 0, 1, 180, 360, -2, 1, 2, 1},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{
            "nan_angle", Export::ArcLine, {0, 0, 1, kNaN, 90, -2, 0, 2, 0}, 0, kNone, kNone, true},
        IntersectCase{"infinite_angle",
                      Export::ArcLine,
                      {0, 0, 1, 0, kInf, -2, 0, 2, 0},
                      0,
                      kNone,
                      kNone,
                      true}),
    CaseName<IntersectCase>);

// A point must pass both filters. In "arc_and_segment_disagree" the segment keeps only the point
// at 0 degrees and the arc only the one at 180, so nothing remains. "at_arc_end" has its candidate
// well inside the segment, but at the arc's start angle, and loses it; a segment's own end, by
// contrast, does count.
INSTANTIATE_TEST_SUITE_P(
    ArcSegment, Intersect,
    ::testing::Values(
        IntersectCase{
            "both", Export::ArcSegment, {0, 0, 1, 350, 190, -2, 0, 2, 0}, 2, kLeft, kRight, false},
        IntersectCase{"segment_limits",
                      Export::ArcSegment,
                      {0, 0, 1, 350, 190, 0, 0, 2, 0},
                      1,
                      kRight,
                      kNone,
                      false},
        IntersectCase{"arc_limits",
                      Export::ArcSegment,
                      {0, 0, 1, 90, 270, -2, 0, 2, 0},
                      1,
                      kLeft,
                      kNone,
                      false},
        IntersectCase{"arc_and_segment_disagree",
                      Export::ArcSegment,
                      {0, 0, 1, 90, 270, 0, 0, 2, 0},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"at_arc_end",
                      Export::ArcSegment,
                      {0, 0, 1, 0, 90, 0, 0, 2, 0},
                      0,
                      kNone,
                      kNone,
                      false}),
    CaseName<IntersectCase>);

// Unit circle at the origin against a unit arc at (1, 0): the points (0.5, +-0.866) are seen
// from the arc's centre at 120 and 240 degrees (at (2, 0) the circles touch at 180 degrees).
INSTANTIATE_TEST_SUITE_P(
    CircleArc, Intersect,
    ::testing::Values(
        IntersectCase{
            "both", Export::CircleArc, {0, 0, 1, 1, 0, 1, 90, 270}, 2, kUpper, kLower, false},
        IntersectCase{
            "first_only", Export::CircleArc, {0, 0, 1, 1, 0, 1, 90, 180}, 1, kUpper, kNone, false},
        IntersectCase{"second_only_moves_up",
                      Export::CircleArc,
                      {0, 0, 1, 1, 0, 1, 180, 270},
                      1,
                      kLower,
                      kNone,
                      false},
        IntersectCase{"between_the_points",
                      Export::CircleArc,
                      {0, 0, 1, 1, 0, 1, 130, 230},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"touching_on_arc",
                      Export::CircleArc,
                      {0, 0, 1, 2, 0, 1, 90, 270},
                      1,
                      kRight,
                      kNone,
                      false},
        IntersectCase{"touching_off_arc",
                      Export::CircleArc,
                      {0, 0, 1, 2, 0, 1, 270, 90},
                      0,
                      kNone,
                      kNone,
                      false},
        IntersectCase{"touching_at_arc_end",
                      Export::CircleArc,
                      {0, 0, 1, 2, 0, 1, 180, 270},
                      0,
                      kNone,
                      kNone,
                      false}),
    CaseName<IntersectCase>);

// Unit arcs at (0, 0) and (1, 0): the points (0.5, +0.866) and (0.5, -0.866) lie at 60 and 300
// degrees from the first centre, at 120 and 240 degrees from the second.
INSTANTIATE_TEST_SUITE_P(
    ArcArc, Intersect,
    ::testing::Values(
        IntersectCase{
            "both", Export::ArcArc, {0, 0, 1, 0, 360, 1, 0, 1, 0, 360}, 2, kUpper, kLower, false},
        IntersectCase{"first_only",
                      Export::ArcArc,
                      {0, 0, 1, 0, 90, 1, 0, 1, 0, 360},
                      1,
                      kUpper,
                      kNone,
                      false},
        IntersectCase{"second_only_moves_up",
                      Export::ArcArc,
                      {0, 0, 1, 270, 90, 1, 0, 1, 180, 270},
                      1,
                      kLower,
                      kNone,
                      false},
        // The upper point is on arc 1 only, the lower on neither.
        IntersectCase{"each_fails_one_arc",
                      Export::ArcArc,
                      {0, 0, 1, 0, 90, 1, 0, 1, 180, 270},
                      0,
                      kNone,
                      kNone,
                      false},
        // Each arc is tested from its own centre: from the other centre neither would pass.
        IntersectCase{"own_centres",
                      Export::ArcArc,
                      {0, 0, 1, 0, 90, 1, 0, 1, 90, 180},
                      1,
                      kUpper,
                      kNone,
                      false},
        IntersectCase{"nan_second_arc",
                      Export::ArcArc,
                      {0, 0, 1, 0, 360, 1, 0, 1, 0, kNaN},
                      0,
                      kNone,
                      kNone,
                      true}),
    CaseName<IntersectCase>);

// The line y = 1 touches the unit circle at (0, 1), while the segment covers only x from 1 to 2.
TEST(CircleSegment, TangentOffTheSegmentKeepsItsCandidateAndSlotTwo) {
    // The only candidate is rejected; the second slot was never filled, so it is not copied.
    double o[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(GetInterCircleSegment(0, 0, 1, 1, 1, 2, 1, &o[0], &o[1], &o[2], &o[3]), 0);
    // The rejected candidate stays in slot 1 although the count is 0, so a caller must go by the
    // count and not by whether a slot has changed.
    EXPECT_DOUBLE_EQ(o[0], 0.0);
    EXPECT_DOUBLE_EQ(o[1], 1.0);
    EXPECT_EQ(o[2], kUntouched);
    EXPECT_EQ(o[3], kUntouched);
}

// The segment lies on the right edge of the circle's box, so an early box test that treats mere
// contact as apart would lose the touching point (1, 0). It is a tangency and therefore counts
// once.
TEST(CircleSegment, TouchingBoxesStillIntersect) {
    // The segment's box only touches the circle's box at x = 1.
    double o[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(GetInterCircleSegment(0, 0, 1, 1, -1, 1, 1, &o[0], &o[1], &o[2], &o[3]), 1);
    EXPECT_DOUBLE_EQ(o[0], 1.0);
    EXPECT_DOUBLE_EQ(o[1], 0.0);
}

// ---- OnArcCheck -------------------------------------------------------------------------

struct ArcCheckCase {
    // Start angle, end angle and the angle to look for, all in degrees.
    double s, e, d;
    int on;
};

// These rows have no name member, so the name is built from the numbers. All three are needed
// because many rows share the same arc, and listing the same triple twice would give a duplicate
// name, which GoogleTest refuses.
std::string ArcCheckName(const ::testing::TestParamInfo<ArcCheckCase>& info) {
    return case_names::Numbers({info.param.s, info.param.e, info.param.d});
}

// GoogleTest finds this overload through the namespace of its argument and uses it to describe the
// row; without it the row would print as raw bytes.
void PrintTo(const ArcCheckCase& c, std::ostream* os) {
    *os << c.d << " on " << c.s << " to " << c.e;
}

class ArcCheck : public ::testing::TestWithParam<ArcCheckCase> {};

TEST_P(ArcCheck, Membership) {
    const auto& c = GetParam();
    EXPECT_EQ(OnArcCheck(c.s, c.e, c.d), c.on) << c.s << " " << c.e << " " << c.d;
}

// Normalising brings 405 and -315 both to 45, which lies on 0 to 90, and turns -10 into 350, so
// that 355 lies on the arc through 0. In the last group of equal ends, 390 comes down to 30, the
// one direction that such an arc leaves out.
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
        ArcCheckCase{kNaN, 90, 45, 0}, ArcCheckCase{0, kInf, 45, 0}, ArcCheckCase{0, 90, kNaN, 0}),
    ArcCheckName);

// ---- ClipCode ---------------------------------------------------------------------------

struct ClipCase {
    double x, y;
    // A sum of bits: 1 for x below its range, 2 for x above, 4 for y below, 8 for y above. 0 means
    // inside.
    short code;
};

std::string ClipName(const ::testing::TestParamInfo<ClipCase>& info) {
    return case_names::Numbers({info.param.x, info.param.y});
}

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

class Clip : public ::testing::TestWithParam<ClipCase> {};

// The x bounds come before the y bounds. Both ranges are the same here, so this table would not
// notice the two pairs being swapped; the NaN bound test below does tell them apart.
TEST_P(Clip, OutcodeAgainstZeroToTen) {
    const auto& c = GetParam();
    EXPECT_EQ(ClipCode(c.x, c.y, 0, 10, 0, 10), c.code) << c.x << " " << c.y;
}

// Corner regions add two bits: (-1, 11) is 1 + 8 = 9 and (11, -1) is 2 + 4 = 6. A NaN coordinate
// sets both bits of its axis, 1 + 2 = 3 or 4 + 8 = 12, a pair that no ordinary coordinate can give
// against 0 to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clip,
    ::testing::Values(ClipCase{5, 5, 0}, ClipCase{-1, 5, 1}, ClipCase{11, 5, 2}, ClipCase{5, -1, 4},
                      ClipCase{5, 11, 8}, ClipCase{-1, 11, 9}, ClipCase{11, -1, 6},
                      ClipCase{-1, -1, 5}, ClipCase{11, 11, 10},
                      // The border is inside.
                      ClipCase{10, 0, 0}, ClipCase{0, 10, 0}, ClipCase{10, 10, 0},
                      ClipCase{kInf, 5, 2}, ClipCase{-kInf, kInf, 9},
                      // NaN is outside on both sides of its axis.
                      ClipCase{kNaN, 5, 3}, ClipCase{5, kNaN, 12}, ClipCase{kNaN, kNaN, 15}),
    ClipName);

// One NaN bound sets both bits of its axis, although 5 is within the other bound, so the code can
// never be 0 and pass for inside. The table's tests are registered under "Cases/Clip", so this
// plain test can use the suite name Clip beside them.
TEST(Clip, NaNBoundCountsAsOutside) {
    EXPECT_EQ(ClipCode(5, 5, kNaN, 10, 0, 10), 3);
    EXPECT_EQ(ClipCode(5, 5, 0, 10, 0, kNaN), 12);
}

}  // namespace

// The line intersection refuses non-finite input from its results instead of testing each
// argument: every argument made infinite or NaN, on crossing, outside and axis-aligned
// pairs, must still give 0 with the outputs untouched.
TEST(GetIntersectionNonFinite, EveryArgumentEveryBadValue) {
    // Each row holds x1, y1 to x4, y4. The last one has finite coordinates so large that products
    // such as 1e300 * 1e300 overflow to infinity, so the refusal must also hold when infinities
    // arise from the arithmetic itself.
    const double bases[][8] = {{0, 0, 2, 2, 0, 2, 2, 0},
                               {0, 0, 1, 1, 3, 0, 2, 1},
                               {0, 0, 2, 0, 1, -1, 1, 1},
                               {-5, 3, 7, 3, 0, 0, 0, 9},
                               {1e300, 0, -1e300, 1, 0, -1e300, 1, 1e300}};
    for (const auto& base : bases) {
        for (int arg = 0; arg < 8; ++arg) {
            for (double bad : {kInf, -kInf, kNaN}) {
                double a[8];
                // A fresh copy for each value keeps exactly one argument bad at a time, so a
                // failure points to that argument. Altogether this makes 5 * 8 * 3 = 120 calls.
                std::copy(std::begin(base), std::end(base), a);
                a[arg] = bad;
                // Two different start values, so that a write to either output shows up, even one
                // that merely copies one output to the other.
                double x = 123, y = 456;
                EXPECT_EQ(GetIntersection(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], &x, &y),
                          0)
                    << "argument " << arg << " = " << bad;
                EXPECT_EQ(x, 123);
                EXPECT_EQ(y, 456);
            }
        }
    }
}
