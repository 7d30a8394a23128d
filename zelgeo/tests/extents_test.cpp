/*
 * Checks the functions that compute bounding boxes of points, lines, circles, arcs and texts, and
 * the corners of a text's frame. They return results through separate output pointers, so the
 * tests fill a six-value Box or a Corners struct and compare it with values worked out by hand.
 * Most cases sit in tables run by two parameterised fixtures, one for primitives and one for text
 * frames. Where it matters that an output is written at all, the box is first filled with a marker
 * value.
 */
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

constexpr double kLargest = 1.7976931348623157e308;
// Lies far from the expected coordinates, so an output that is never written fails the comparison.
constexpr double kUntouched = -777.0;
constexpr double kHalfRoot2 = 0.7071067811865476;
constexpr double kHalfRoot3 = 0.8660254037844386;

// xmin, ymin, zmin, xmax, ymax, zmax
using Box = std::array<double, 6>;

// Serves the case tables that have a name field. Names must be unique within an instantiation and
// made of letters, digits and underscores, or gtest rejects them.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- Empty box and growing ----------------------------------------------------------------

TEST(Minmax, EmptyBoxIsSetWhollyByTheFirstPoint) {
    Box b;
    b.fill(kUntouched);
    ClearMinmax(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // The empty box is inside out, its minima at the largest double and its maxima at the negative
    // one, so the first finite point replaces both bounds on each axis.
    EXPECT_EQ(b, (Box{kLargest, kLargest, kLargest, -kLargest, -kLargest, -kLargest}));
    EXPECT_EQ(kLargest, std::numeric_limits<double>::max());
    SetMinmaxXYZ(1, 2, 3, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(b, (Box{1, 2, 3, 1, 2, 3}));
}

TEST(Minmax, GrowsPerCoordinate) {
    Box b;
    ClearMinmax(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    const double points[][3] = {{1, 2, 3}, {-4, 5, 0}, {2, -6, 9}, {0, 0, 1}};
    for (const auto& p : points)
        SetMinmaxXYZ(p[0], p[1], p[2], &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // The bounds come from different points: -4 from the second, -6 and 9 from the third.
    EXPECT_EQ(b, (Box{-4, -6, 0, 2, 5, 9}));
}

TEST(Minmax, EqualValuesChangeNothing) {
    // -0.0 equals 0.0, so a bound of +0.0 stays +0.0.
    Box b{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    SetMinmaxXYZ(-0.0, -0.0, -0.0, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // Comparing with 0.0 could not tell the two zeros apart, so the sign bit is tested.
    for (double v : b)
        EXPECT_FALSE(std::signbit(v));
}

// ---- Boxes of primitives ------------------------------------------------------------------

enum class Primitive { Point, Line, Circle, Arc, RectItem, Line3D };

// Calls the box export of one primitive with its value arguments in order.
void Call(Primitive p, const std::array<double, 7>& a, Box& b) {
    // Arguments a primitive does not use are ignored; a point, for example, takes the first three.
    double* o = b.data();
    switch (p) {
        case Primitive::Point:
            return GetMinmaxPoint(a[0], a[1], a[2], &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
        case Primitive::Line:
            return GetMinmaxLine(a[0], a[1], a[2], a[3], a[4], a[5], &o[0], &o[1], &o[2], &o[3],
                                 &o[4], &o[5]);
        case Primitive::Circle:
            return GetMinmaxCircle(a[0], a[1], a[2], a[3], a[4], &o[0], &o[1], &o[2], &o[3], &o[4],
                                   &o[5]);
        case Primitive::Arc:
            return GetMinmaxArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], &o[0], &o[1], &o[2],
                                &o[3], &o[4], &o[5]);
        case Primitive::RectItem:
            return GetMinmaxRectItem(a[0], a[1], a[2], a[3], &o[0], &o[1], &o[2], &o[3], &o[4],
                                     &o[5]);
        case Primitive::Line3D:
            return GetMinmax3DLine(a[0], a[1], a[2], a[3], a[4], a[5], &o[0], &o[1], &o[2], &o[3],
                                   &o[4], &o[5]);
    }
}

struct BoxCase {
    const char* name;
    Primitive which;
    // In the order of the export's parameters, with omitted trailing ones set to zero. A circle is
    // centre, radius, elevation and thickness: {1, 2, 3, 5, 2} spans x from 1-3 = -2 to 1+3 = 4,
    // and z from 5 to 5+2 = 7.
    std::array<double, 7> args;
    Box expected;
};

class PrimitiveBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PrimitiveBox, OverwritesAllSix) {
    Box b;
    b.fill(kUntouched);
    Call(GetParam().which, GetParam().args, b);
    // The tolerance is for arcs, whose end points come from sines and cosines and need not be
    // exact.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(b[i], GetParam().expected[i], 1e-15) << "value " << i;
}

// Thickness is added to the elevation and the two ends are then put in order: elevation 100 with
// thickness -20 gives z from 80 to 100. A negative radius is used as it is, so 1-(-3) = 4 lands in
// xmin and the box comes out inverted.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveBox,
    ::testing::Values(
        BoxCase{"point", Primitive::Point, {1, -2, 3}, {1, -2, 3, 1, -2, 3}},
        BoxCase{"line_with_negative_thickness",
                Primitive::Line,
                {0, 0, 10, 5, 100, -20},
                {0, 0, 80, 10, 5, 100}},
        BoxCase{"line_reversed", Primitive::Line, {10, 5, 0, 0, 1, 2}, {0, 0, 1, 10, 5, 3}},
        BoxCase{"circle", Primitive::Circle, {1, 2, 3, 5, 2}, {-2, -1, 5, 4, 5, 7}},
        BoxCase{"circle_negative_radius_not_corrected",
                Primitive::Circle,
                {1, 2, -3, 0, 0},
                {4, 5, 0, -2, -1, 0}},
        BoxCase{"rect_item", Primitive::RectItem, {3, 4, 1, 2}, {1, 2, 0, 3, 4, 0}},
        BoxCase{"line_3d", Primitive::Line3D, {1, 5, 3, 4, 2, 0}, {1, 2, 0, 4, 5, 3}}),
    CaseName<BoxCase>);

// Angles are in degrees, counter-clockwise. The box holds both end points and each axis direction
// the arc passes: 45 to 135 ends at y = 0.7071 on both sides but passes 90, so ymax is 1. A start
// above the end runs through 0, so 300 to 60 reaches x = 1. Equal angles mean a single point,
// while 0 to 360 is the full circle.
INSTANTIATE_TEST_SUITE_P(
    Arcs, PrimitiveBox,
    ::testing::Values(
        BoxCase{"quarter", Primitive::Arc, {0, 0, 1, 0, 90, 0, 0}, {0, 0, 0, 1, 1, 0}},
        BoxCase{"over_the_top",
                Primitive::Arc,
                {0, 0, 1, 45, 135, 0, 0},
                {-kHalfRoot2, kHalfRoot2, 0, kHalfRoot2, 1, 0}},
        BoxCase{"right_half_through_zero",
                Primitive::Arc,
                {0, 0, 1, 270, 90, 0, 0},
                {0, -1, 0, 1, 1, 0}},
        BoxCase{"through_zero_only",
                Primitive::Arc,
                {0, 0, 1, 300, 60, 0, 0},
                {0.5, -kHalfRoot3, 0, 1, kHalfRoot3, 0}},
        BoxCase{"through_zero_left_and_bottom",
                Primitive::Arc,
                {0, 0, 1, 150, 60, 0, 0},
                {-1, -1, 0, 1, kHalfRoot3, 0}},
        BoxCase{"left_and_bottom", Primitive::Arc, {0, 0, 1, 180, 270, 0, 0}, {-1, -1, 0, 0, 0, 0}},
        BoxCase{"full_turn", Primitive::Arc, {0, 0, 1, 0, 360, 0, 0}, {-1, -1, 0, 1, 1, 0}},
        BoxCase{"single_point",
                Primitive::Arc,
                {0, 0, 1, 30, 30, 0, 0},
                {kHalfRoot3, 0.5, 0, kHalfRoot3, 0.5, 0}},
        BoxCase{"offset_centre_and_thickness",
                Primitive::Arc,
                {10, 20, 2, 90, 180, 1, -3},
                {8, 20, -2, 10, 22, 1}}),
    CaseName<BoxCase>);

// ---- Text frames --------------------------------------------------------------------------

struct Corners {
    // Five entries, because the outline is closed by repeating the first corner.
    double xs[5], ys[5];
};

struct TextCase {
    const char* name;
    const char* text;
    double a;  // degrees
    // Origin code, column + 4 * row, with columns left, centre, right and rows bottom, middle, top
    // counted from 0. Code 10 is 2 + 4*2, top right, which puts the bottom-left corner of an 8 by
    // 3 frame at (-8, -3).
    short g;
    double width, height;  // of the frame, for a = 0 at the origin
    double bx, by;         // bottom-left corner
};

class TextFrame : public ::testing::TestWithParam<TextCase> {};

// h = 3, w = 2, c = 1, p = 1 at (0, 0): each character is 3 wide, the last one's spacing
// is not counted, and each further line adds h + p = 4.
TEST_P(TextFrame, CornersOfTheRotatedFrame) {
    const auto& t = GetParam();
    Corners k;
    // The 99 stands in the place of the third coordinate and must have no effect on the corners.
    GetTextCorner(t.text, 0, 0, 99, 3, 2, 1, 1, t.a, t.g, k.xs, k.ys);
    // Expected corners from the frame's size: bottom left, top left, top right, bottom right.
    const double cs = std::cos(t.a * 0.017453292519943295);
    const double sn = std::sin(t.a * 0.017453292519943295);
    // Width runs along (cs, sn) and height along (-sn, cs). For an 8 by 3 frame turned by 90
    // degrees this gives (0, 0), (-3, 0), (-3, 8) and (0, 8).
    const double ex[4] = {t.bx, t.bx - sn * t.height, t.bx + cs * t.width - sn * t.height,
                          t.bx + cs * t.width};
    const double ey[4] = {t.by, t.by + cs * t.height, t.by + sn * t.width + cs * t.height,
                          t.by + sn * t.width};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(k.xs[i], ex[i], 1e-12) << "corner " << i;
        EXPECT_NEAR(k.ys[i], ey[i], 1e-12) << "corner " << i;
    }
    // Exact on purpose: the closing corner has to be the same double as the first, or the outline
    // would not close.
    EXPECT_EQ(k.xs[4], k.xs[0]);
    EXPECT_EQ(k.ys[4], k.ys[0]);
}

// A line of n characters is 3n - 1 wide, so "ABC" gives 8, and the widest line sets the frame. Two
// lines are 3 + 4 = 7 high. A carriage return counts as a line break only if something follows it,
// be it another carriage return, which is why "AB\r" keeps height 3 and "AB\r\r" gets 7.
INSTANTIATE_TEST_SUITE_P(
    Layout, TextFrame,
    ::testing::Values(TextCase{"one_line", "ABC", 0, 0, 8, 3, 0, 0},
                      TextCase{"two_lines", "AB\rC", 0, 0, 5, 7, 0, 0},
                      TextCase{"widest_line_last", "A\rABC", 0, 0, 8, 7, 0, 0},
                      TextCase{"trailing_cr_adds_no_line", "AB\r", 0, 0, 5, 3, 0, 0},
                      TextCase{"two_trailing_crs_add_one", "AB\r\r", 0, 0, 5, 7, 0, 0},
                      TextCase{"empty_first_line", "\rABC", 0, 0, 8, 7, 0, 0},
                      TextCase{"only_cr", "\r", 0, 0, 0, 3, 0, 0},
                      TextCase{"line_feed_is_a_character", "A\nB", 0, 0, 8, 3, 0, 0},
                      TextCase{"two_byte_character_counts_once",
                               "\x82\xA0"
                               "B",
                               0, 0, 5, 3, 0, 0},
                      TextCase{"trail_byte_0d_is_no_line_break",
                               "\x81\x0D"
                               "A",
                               0, 0, 5, 3, 0, 0},
                      TextCase{"lone_lead_byte_ends_the_text", "AB\x81", 0, 0, 5, 3, 0, 0}),
    CaseName<TextCase>);

// An invalid column or row is dropped on its own axis only: 14 is column 2 with row 3, so the
// frame still moves 8 to the left but not down.
INSTANTIATE_TEST_SUITE_P(
    Origins, TextFrame,
    ::testing::Values(TextCase{"bottom_centre", "ABC", 0, 1, 8, 3, -4, 0},
                      TextCase{"bottom_right", "ABC", 0, 2, 8, 3, -8, 0},
                      TextCase{"middle_left", "ABC", 0, 4, 8, 3, 0, -1.5},
                      TextCase{"middle_centre", "ABC", 0, 5, 8, 3, -4, -1.5},
                      TextCase{"top_right", "ABC", 0, 10, 8, 3, -8, -3},
                      TextCase{"top_of_two_lines", "AB\rC", 0, 8, 5, 7, 0, -7},
                      // Codes outside the nine valid ones count as 0 on that axis.
                      TextCase{"column_3", "ABC", 0, 3, 8, 3, 0, 0},
                      TextCase{"row_3", "ABC", 0, 14, 8, 3, -8, 0},
                      TextCase{"negative", "ABC", 0, -6, 8, 3, 0, 0}),
    CaseName<TextCase>);

// The origin shift is applied before the turn. For top right, the unrotated corner (-8, -3) goes
// by a quarter turn to (3, -8).
INSTANTIATE_TEST_SUITE_P(
    Rotations, TextFrame,
    ::testing::Values(TextCase{"quarter_turn", "ABC", 90, 0, 8, 3, 0, 0},
                      // Rotated about the origin point, which stays the top-right corner.
                      TextCase{"quarter_turn_top_right", "ABC", 90, 10, 8, 3, 3, -8},
                      TextCase{"thirty_degrees_centre", "ABC", 30, 5, 8, 3,
                               -(kHalfRoot3 * 4 - 0.5 * 1.5), -(kHalfRoot3 * 1.5 + 0.5 * 4)}),
    CaseName<TextCase>);

TEST(TextFrame, EmptyOrMissingTextGivesTheOriginFiveTimes) {
    // The cast gives both entries the type const char*, without which the list would not compile.
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        Corners k;
        // Angle 30 and origin code 10 are set to show that neither moves the point when there is
        // no text.
        GetTextCorner(text, 4, -5, 0, 3, 2, 1, 1, 30, 10, k.xs, k.ys);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(k.xs[i], 4.0);
            EXPECT_EQ(k.ys[i], -5.0);
        }
    }
}

TEST(TextFrame, ScansTextsLongerThanSixteenBitsToTheirEnd) {
    // The widest line lies beyond 65535 bytes, after a line break there.
    const std::string text = std::string(70000, 'A') + "\r" + std::string(80000, 'B');
    Corners k;
    GetTextCorner(text.c_str(), 0, 0, 0, 3, 2, 1, 1, 0, 0, k.xs, k.ys);
    // The second line is the wider one, 80000 * 3 - 1 = 239999. A scan with a 16-bit position
    // could not reach it.
    EXPECT_EQ(k.xs[2], 80000 * 3.0 - 1);
    EXPECT_EQ(k.ys[2], 7.0);
}

TEST(TextFrame, NeverReadsPastTheTerminator) {
    // Exactly sized heap copies, so that the address sanitizer sees any read beyond the NUL.
    for (const char* text : {"A\x81", "\x81", "AB\r", "\x82\xA0"}) {
        // Counts the terminator, so the copy ends exactly with it. In two of the texts a lead byte
        // comes last, where skipping two bytes at once would step over the NUL.
        const std::size_t n = std::strlen(text) + 1;
        auto copy = std::make_unique<char[]>(n);
        std::memcpy(copy.get(), text, n);
        Corners k;
        GetTextCorner(copy.get(), 0, 0, 0, 3, 2, 1, 1, 0, 0, k.xs, k.ys);
        // A loose upper bound: no byte can add more than one character's advance of 3.
        EXPECT_LE(k.xs[2], 3.0 * (n - 1));
    }
}

TEST(TextBox, BoxesTheFrameAtTheElevation) {
    Box b;
    b.fill(kUntouched);
    GetMinmaxText("ABC", 1, 2, 5, 3, 2, 1, 1, 0, 0, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // The 8 by 3 frame starts at (1, 2), so it ends at (9, 5). Text has no thickness, and both z
    // bounds equal the elevation.
    EXPECT_EQ(b, (Box{1, 2, 5, 9, 5, 5}));
    // A quarter turn: the frame lies left of the origin point, upwards.
    GetMinmaxText("ABC", 0, 0, -1, 3, 2, 1, 1, 90, 0, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    const Box quarter{-3, 0, -1, 0, 8, -1};
    // Compared with a tolerance, since the cosine of 90 degrees computed in doubles is not exactly
    // 0.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(b[i], quarter[i], 1e-12) << "value " << i;
}

TEST(TextBox, EmptyTextGivesThePoint) {
    Box b;
    // With no text, angle and origin code have nothing to act on, so minimum and maximum are both
    // the given point.
    GetMinmaxText("", 4, -5, 6, 3, 2, 1, 1, 30, 10, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(b, (Box{4, -5, 6, 4, -5, 6}));
}

}  // namespace
