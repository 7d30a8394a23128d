/*
 * Checks spline and Bezier points, the spline frame solver and the arc functions against values
 * that can be worked out by hand. A frame is the set of control points whose cubic B-spline passes
 * through given data, so the solver is tested by extending its result at both ends and evaluating
 * the curve again with GetSpline3Point; an error in that evaluator therefore shows in the frame
 * tests too. Rejected input is recognised by outputs that still hold their starting values. The
 * frame data are shared constants that the tests read or copy but do not change.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "curves_frame.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

// Outputs start at this value, which no expected result equals, so a write on rejected input is
// noticed.
constexpr double kUntouched = -777.0;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Segment evaluators ---------------------------------------------------------------

enum class Segment { kSpline2, kSpline3, kBezier };

struct SegmentCase {
    const char* name;
    Segment segment;
    double px[4], py[4];  // control points; the quadratic uses the first three
    double t;
    double x, y;
    bool exact;  // the end values that must come out to the bit
};

class SegmentPoint : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentPoint, PointAtParameter) {
    const auto& c = GetParam();
    double x = kUntouched, y = kUntouched;
    switch (c.segment) {
        case Segment::kSpline2:
            GetSpline2Point(c.px[0], c.py[0], c.px[1], c.py[1], c.px[2], c.py[2], c.t, &x, &y);
            break;
        case Segment::kSpline3:
            GetSpline3Point(c.px[0], c.py[0], c.px[1], c.py[1], c.px[2], c.py[2], c.px[3], c.py[3],
                            c.t, &x, &y);
            break;
        case Segment::kBezier:
            GetBezierPoint(c.px[0], c.py[0], c.px[1], c.py[1], c.px[2], c.py[2], c.px[3], c.py[3],
                           c.t, &x, &y);
            break;
    }
    if (c.exact) {
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    } else {
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

// The cubic starts at x = (0 + 4 * 6 + 6) / 6 = 5 and halfway has x = (0 + 23 * 6 + 23 * 6 + 12) /
// 48 = 6. The Bezier weights halfway are 1/8, 3/8, 3/8, 1/8, so x = (1 + 9 + 24 + 10) / 8 = 5.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentPoint,
    ::testing::Values(
        // Quadratic: midpoints of the legs at the ends, weights 1/8, 3/4, 1/8 halfway.
        SegmentCase{"spline2_start", Segment::kSpline2, {0, 2, 2}, {0, 0, 2}, 0, 1, 0, true},
        SegmentCase{"spline2_end", Segment::kSpline2, {0, 2, 2}, {0, 0, 2}, 1, 2, 1, true},
        SegmentCase{
            "spline2_half", Segment::kSpline2, {0, 2, 2}, {0, 0, 2}, 0.5, 1.75, 0.25, false},
        // Cubic B-spline: (P1 + 4 P2 + P3) / 6 at the start, weights 1, 23, 23, 1 (/48)
        // halfway.
        SegmentCase{
            "spline3_start", Segment::kSpline3, {0, 6, 6, 12}, {0, 0, 6, 6}, 0, 5, 1, false},
        SegmentCase{"spline3_end", Segment::kSpline3, {0, 6, 6, 12}, {0, 0, 6, 6}, 1, 7, 5, false},
        SegmentCase{
            "spline3_half", Segment::kSpline3, {0, 6, 6, 12}, {0, 0, 6, 6}, 0.5, 6, 3, false},
        // Bezier: exactly the first and last control points at the ends.
        SegmentCase{"bezier_start",
                    Segment::kBezier,
                    {1.1, 3, 8, 10.3},
                    {2.7, 7, -4, 5.9},
                    0,
                    1.1,
                    2.7,
                    true},
        SegmentCase{"bezier_end",
                    Segment::kBezier,
                    {1.1, 3, 8, 10.3},
                    {2.7, 7, -4, 5.9},
                    1,
                    10.3,
                    5.9,
                    true},
        SegmentCase{
            "bezier_half", Segment::kBezier, {1, 3, 8, 10}, {2, 7, -4, 5}, 0.5, 5.5, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- CalcSpline3Frame -----------------------------------------------------------------

struct FrameData {
    const char* name;
    std::vector<double> x, y;
    // Closed data do not repeat the first point at the end; the closing segment is implied.
    bool closed;
};

// The export returns 0 for solved and rejected input alike, so a count still at -1 is what marks a
// rejection.
struct Frame {
    int result = -1;
    int count = -1;
    std::vector<double> fx, fy;
};

Frame SolveFrame(const FrameData& d, double eps) {
    Frame f;
    f.fx.assign(d.x.size(), kUntouched);
    f.fy.assign(d.y.size(), kUntouched);
    f.result = CalcSpline3Frame(static_cast<int>(d.x.size()), d.x.data(), d.y.data(),
                                d.closed ? 1 : 0, &f.count, f.fx.data(), f.fy.data(), eps);
    return f;
}

// The frame extended by the end points a caller adds before drawing, P[0..n+1].
std::vector<double> Extend(const std::vector<double>& f, bool closed) {
    const size_t n = f.size();
    std::vector<double> P(n + 2);
    for (size_t i = 0; i < n; ++i)
        P[i + 1] = f[i];
    // An open end is mirrored, which makes the curve start on the first frame point: (2 P1 - P2 +
    // 4 P1 + P2) / 6 = P1. A closed frame wraps round instead. At least two points are needed.
    P[0] = closed ? P[n] : 2 * P[1] - P[2];
    P[n + 1] = closed ? P[1] : 2 * P[n] - P[n - 1];
    return P;
}

// The curve over the extended frame runs from data point k to k + 1; for closed data a
// last segment over P[n-1], P[n], P[1], P[2] closes it back to the first point.
void ExpectInterpolates(const FrameData& d, const Frame& f, double tol) {
    const int n = static_cast<int>(d.x.size());
    // A fatal failure here leaves this helper before the frame is used, but does not stop the
    // calling test.
    ASSERT_EQ(f.count, n);
    const auto Px = Extend(f.fx, d.closed), Py = Extend(f.fy, d.closed);
    const int segments = d.closed ? n : n - 1;
    for (int k = 0; k < segments; ++k) {
        int i[4] = {k, k + 1, k + 2, k + 3};
        // On the closing segment k + 3 would be n + 2, one past the extended frame. P[n+1] repeats
        // P[1], so indices 1 and 2 continue the curve; four points give 3, 4, 1, 2.
        if (k == n - 1) i[2] = 1, i[3] = 2;
        const int to = (k + 1) % n;
        // Checking both ends of each segment makes neighbouring segments meet on the data point
        // they share.
        for (double t : {0.0, 1.0}) {
            double x = kUntouched, y = kUntouched;
            GetSpline3Point(Px[i[0]], Py[i[0]], Px[i[1]], Py[i[1]], Px[i[2]], Py[i[2]], Px[i[3]],
                            Py[i[3]], t, &x, &y);
            const int at = t == 0.0 ? k : to;
            EXPECT_NEAR(x, d.x[at], tol) << "segment " << k << " t " << t;
            EXPECT_NEAR(y, d.y[at], tol) << "segment " << k << " t " << t;
        }
    }
}

const FrameData kOpenZigzag{"open_zigzag", {0, 1, 2, 3}, {0, 1, 0, 1}, false};
const FrameData kClosedSquare{"closed_square", {0, 1, 1, 0}, {0, 0, 1, 1}, true};
const FrameData kOpenIrregular{"open_irregular",
                               {0, 1.5, 2.2, 4, 5.1, 5.3, 7, 9.25},
                               {0, 2, -1, 0.5, 3.3, 1, -2, 0.75},
                               false};
const FrameData kClosedPentagon{
    "closed_pentagon", {10, 3.09, -8.09, -8.09, 3.09}, {0, 9.51, 5.88, -5.88, -9.51}, true};
const FrameData kOpenTwo{"open_two", {1, 4}, {2, -3}, false};
const FrameData kClosedTwo{"closed_two", {1, 4}, {2, -3}, true};

TEST(SplineFrame, KnownFrames) {
    struct Case {
        const FrameData& data;
        std::vector<double> fx, fy;
    };
    // The zigzag's second y checks out as (0 + 4 * 5/3 - 2/3) / 6 = 1, the second data value, and
    // the square's first x as (-0.25 - 1 + 1.25) / 6 = 0.
    const Case cases[] = {
        {kOpenZigzag, {0, 1, 2, 3}, {0, 5.0 / 3, -2.0 / 3, 1}},
        {kClosedSquare, {-0.25, 1.25, 1.25, -0.25}, {-0.25, -0.25, 1.25, 1.25}},
        {kOpenTwo, {1, 4}, {2, -3}},  // the end rule alone interpolates two points
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.name);
        const Frame f = SolveFrame(c.data, 1e-9);
        EXPECT_EQ(f.result, 0);
        ASSERT_EQ(f.count, static_cast<int>(c.fx.size()));
        for (size_t i = 0; i < c.fx.size(); ++i) {
            // Wider than eps by a factor of ten, because the passes stop by the size of a
            // correction, which is not the remaining error itself.
            EXPECT_NEAR(f.fx[i], c.fx[i], 1e-8) << i;
            EXPECT_NEAR(f.fy[i], c.fy[i], 1e-8) << i;
        }
    }
    // The end points a caller rebuilds for the open zigzag.
    const Frame f = SolveFrame(kOpenZigzag, 1e-9);
    const auto Px = Extend(f.fx, false), Py = Extend(f.fy, false);
    // Mirroring gives y = 2 * 0 - 5/3 before the first point and 2 * 1 + 2/3 = 8/3 after the last.
    EXPECT_NEAR(Px[0], -1, 1e-8);
    EXPECT_NEAR(Py[0], -5.0 / 3, 1e-8);
    EXPECT_NEAR(Px[5], 4, 1e-8);
    EXPECT_NEAR(Py[5], 8.0 / 3, 1e-8);
}

class SplineFrameCurve : public ::testing::TestWithParam<FrameData> {};

TEST_P(SplineFrameCurve, PassesThroughEveryDataPoint) {
    ExpectInterpolates(GetParam(), SolveFrame(GetParam(), 1e-12), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Data, SplineFrameCurve,
                         ::testing::Values(kOpenZigzag, kClosedSquare, kOpenIrregular,
                                           kClosedPentagon, kOpenTwo, kClosedTwo),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplineFrame, WorksInPlace) {
    FrameData d = kOpenIrregular;
    const Frame apart = SolveFrame(d, 1e-12);
    int count = -1;
    std::vector<double> x = d.x, y = d.y;
    // Data and frame share the same arrays, so the solver must be done with a data value before it
    // stores over it. The comparisons below are exact: sharing may not change even the last bit.
    CalcSpline3Frame(static_cast<int>(x.size()), x.data(), y.data(), 0, &count, x.data(), y.data(),
                     1e-12);
    EXPECT_EQ(count, apart.count);
    EXPECT_EQ(x, apart.fx);
    EXPECT_EQ(y, apart.fy);
}

// Tolerances that the corrections never fall to end at the pass cap, and still give a frame
// as exact as rounding allows; a pass that corrects nothing ends the passes at once.
TEST(SplineFrame, PassesAlwaysEnd) {
    enum Ends { kAtCap, kBeforeCap, kAfterOnePass };
    struct Case {
        const FrameData& data;
        double eps;
        Ends ends;
        double tol;  // interpolation checked to this, 0 for not at all
    };
    // 1e-300 is positive, yet far below the rounding error for data of this size, so it acts like
    // 0. An infinite eps accepts any first correction and leaves a frame too rough to check, hence
    // its tolerance of 0.
    const Case cases[] = {
        {kOpenZigzag, 1e-9, kBeforeCap, 1e-8},     {kOpenZigzag, 0.0, kAtCap, 1e-12},
        {kClosedPentagon, -1.0, kAtCap, 1e-12},    {kOpenIrregular, 1e-300, kAtCap, 1e-12},
        {kClosedSquare, -1.0, kBeforeCap, 1e-12},  // reaches a frame that no pass changes
        {kOpenTwo, -1.0, kAfterOnePass, 1e-12},    // the data already are the frame
        {kClosedPentagon, kInf, kAfterOnePass, 0},
    };
    constexpr int kCap = zelgeo::curves::kMaxFramePasses;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.data.name) + " eps " + std::to_string(c.eps));
        const int n = static_cast<int>(c.data.x.size());
        // The inner solver takes its working storage from the caller, one share for x and one for
        // y.
        std::vector<double> work(2 * zelgeo::curves::FrameWorkPerCoordinate(n));
        Frame f;
        f.fx.assign(n, kUntouched);
        f.fy.assign(n, kUntouched);
        // Calls the inner solver, not the test helper of the same name, because the number of
        // passes is its return value.
        const int passes =
            zelgeo::curves::SolveFrame(n, c.data.x.data(), c.data.y.data(), c.data.closed, &f.count,
                                       f.fx.data(), f.fy.data(), c.eps, work.data());
        switch (c.ends) {
            case kAtCap:
                EXPECT_EQ(passes, kCap);
                break;
            case kBeforeCap:
                EXPECT_GT(passes, 1);
                EXPECT_LT(passes, kCap);
                break;
            case kAfterOnePass:
                EXPECT_EQ(passes, 1);
                break;
        }
        if (c.tol > 0) ExpectInterpolates(c.data, f, c.tol);
    }
}

struct RejectCase {
    const char* name;
    // Passed on as given and independent of the array sizes, so a bad count can be tested with
    // valid pointers.
    int n;
    std::vector<double> x, y;
    double eps;
    enum Null { kNone, kX, kCount, kFy } null;
    bool noStorage;
};

class SplineFrameReject : public ::testing::TestWithParam<RejectCase> {};

TEST_P(SplineFrameReject, WritesNothing) {
    const auto& c = GetParam();
    int count = -1;
    // One spare entry per array, so that a write just past the data is noticed as well.
    std::vector<double> fx(c.x.size() + 1, kUntouched), fy(c.y.size() + 1, kUntouched);
    const double* x = c.null == RejectCase::kX ? nullptr : c.x.data();
    int* countOut = c.null == RejectCase::kCount ? nullptr : &count;
    double* fyOut = c.null == RejectCase::kFy ? nullptr : fy.data();
    // The export has no parameter for storage, so a null one can only be passed to the inner
    // solver, where 0 means that no pass was made.
    if (c.noStorage) {
        EXPECT_EQ(zelgeo::curves::SolveFrame(c.n, x, c.y.data(), 0, countOut, fx.data(), fyOut,
                                             c.eps, nullptr),
                  0);
    } else {
        EXPECT_EQ(CalcSpline3Frame(c.n, x, c.y.data(), 0, countOut, fx.data(), fyOut, c.eps), 0);
    }
    EXPECT_EQ(count, -1);
    for (double v : fx)
        EXPECT_EQ(v, kUntouched);
    for (double v : fy)
        EXPECT_EQ(v, kUntouched);
}

// In overflowing_frame the inputs are finite, but the mirrored end point 2 * -1e308 - 1e308 is
// beyond the range of a double. A NaN eps is refused, although PassesAlwaysEnd uses negative and
// infinite ones with success.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineFrameReject,
    ::testing::Values(
        RejectCase{"one_point", 1, {1}, {2}, 1e-9, RejectCase::kNone, false},
        RejectCase{"no_points", 0, {1}, {2}, 1e-9, RejectCase::kNone, false},
        RejectCase{"negative_count", -3, {1}, {2}, 1e-9, RejectCase::kNone, false},
        RejectCase{"nan_eps", 3, {0, 1, 2}, {0, 1, 0}, kNaN, RejectCase::kNone, false},
        RejectCase{"nan_data", 3, {0, kNaN, 2}, {0, 1, 0}, 1e-9, RejectCase::kNone, false},
        RejectCase{"infinite_data", 3, {0, 1, 2}, {0, -kInf, 0}, 1e-9, RejectCase::kNone, false},
        RejectCase{"overflowing_frame", 2, {-1e308, 1e308}, {0, 0}, 1e-9, RejectCase::kNone, false},
        RejectCase{"null_data", 3, {0, 1, 2}, {0, 1, 0}, 1e-9, RejectCase::kX, false},
        RejectCase{"null_count", 3, {0, 1, 2}, {0, 1, 0}, 1e-9, RejectCase::kCount, false},
        RejectCase{"null_frame", 3, {0, 1, 2}, {0, 1, 0}, 1e-9, RejectCase::kFy, false},
        RejectCase{"no_working_storage", 3, {0, 1, 2}, {0, 1, 0}, 1e-9, RejectCase::kNone, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Arcs ------------------------------------------------------------------------------

struct ArcOut {
    double cx = kUntouched, cy = kUntouched, r = kUntouched, s = kUntouched, e = kUntouched;
    // Neither 0 nor 1, so an unwritten flag can be told from both answers.
    int flag = -7;
};

// The six inputs are three x, y pairs whose meaning is stated above each suite's cases. Angles are
// in degrees, and the arc runs counterclockwise from s to e.
struct ArcCase {
    const char* name;
    double in[6];
    int result;
    double cx, cy, r, s, e;
    int flag;  // reversed or swapped
};

// hasFlag: the export writes reversed or swapped.
void ExpectArc(const ArcCase& c, int result, const ArcOut& o, bool hasFlag) {
    EXPECT_EQ(result, c.result);
    // A rejected input, or an export without the flag, must leave it at its starting value.
    if (c.result == 0 || !hasFlag) {
        EXPECT_EQ(o.flag, -7);
    }
    if (c.result == 0) {
        for (double v : {o.cx, o.cy, o.r, o.s, o.e})
            EXPECT_EQ(v, kUntouched);
        return;
    }
    EXPECT_NEAR(o.cx, c.cx, 1e-12);
    EXPECT_NEAR(o.cy, c.cy, 1e-12);
    EXPECT_NEAR(o.r, c.r, 1e-12);
    // The angles are compared as plain numbers, so a result of 360 in place of an expected 0
    // fails.
    EXPECT_NEAR(o.s, c.s, 1e-9);
    EXPECT_NEAR(o.e, c.e, 1e-9);
    if (hasFlag) {
        EXPECT_EQ(o.flag, c.flag);
    }
}

class CenterArc : public ::testing::TestWithParam<ArcCase> {};

// left_turn leaves (0, 0) along +x and ends at (1, 1), so the centre is (0, 1) and the angles run
// from 270 to 0. right_turn travels clockwise from 90 to 0; it is reported as 0 to 90 with the
// flag set, which keeps s to e counterclockwise.
TEST_P(CenterArc, ArcFromTangent) {
    const auto& c = GetParam();
    ArcOut o;
    const int result = CalcCenterArc(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], &o.cx,
                                     &o.cy, &o.r, &o.s, &o.e, &o.flag);
    ExpectArc(c, result, o, true);
}

// Inputs: x1, y1, tx, ty, x2, y2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CenterArc,
    ::testing::Values(
        ArcCase{"left_turn", {0, 0, 1, 0, 1, 1}, 1, 0, 1, 1, 270, 0, 0},
        ArcCase{"right_turn", {0, 0, 1, 0, 1, -1}, 1, 0, -1, 1, 0, 90, 1},
        ArcCase{"tangent_length_ignored", {0, 0, 5, 0, 1, 1}, 1, 0, 1, 1, 270, 0, 0},
        ArcCase{"right_half_circle", {0, 0, 0, 1, 2, 0}, 1, 1, 0, 1, 0, 180, 1},
        ArcCase{"right_half_counterclockwise", {3, 1, 2, 0, 3, 5}, 1, 3, 3, 2, 270, 90, 0},
        ArcCase{"left_half_clockwise", {3, 1, -2, 0, 3, 5}, 1, 3, 3, 2, 90, 270, 1},
        ArcCase{"tangent_along_chord", {0, 0, 1, 1, 2, 2}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"zero_tangent", {0, 0, 0, 0, 1, 1}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"same_points", {1, 1, 1, 0, 1, 1}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"below_tolerance", {0, 0, 1e-10, 0, 1, 1}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"nan_input", {0, 0, 1, 0, kNaN, 1}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"infinite_input", {0, 0, 1, 0, 1, kInf}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"overflowing_centre", {0, 0, 1, 0, 1e200, 1e200}, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ThreePointArc : public ::testing::TestWithParam<ArcCase> {};

// Each export gets a fresh ArcOut, so values from the first cannot hide a missing write by the
// second. In lower_half_swapped P1 lies at 0 degrees, P2 at 180 and P3 at 270. The
// counterclockwise arc through P3 therefore starts at P2: s is 180, e is 0 and the flag is 1.
TEST_P(ThreePointArc, BothExportsAgree) {
    const auto& c = GetParam();
    const double* p = c.in;
    {
        SCOPED_TRACE("GetArcVal");
        ArcOut o;
        const int result =
            GetArcVal(p[0], p[1], p[2], p[3], p[4], p[5], &o.cx, &o.cy, &o.r, &o.s, &o.e);
        ExpectArc(c, result, o, false);
    }
    {
        SCOPED_TRACE("GetArcVal2");
        ArcOut o;
        const int result =
            GetArcVal2(p[0], p[1], p[2], p[3], p[4], p[5], &o.cx, &o.cy, &o.r, &o.s, &o.e, &o.flag);
        ExpectArc(c, result, o, true);
    }
}

// Inputs: the ends P1, P2, then P3 on the arc.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreePointArc,
    ::testing::Values(
        ArcCase{"upper_half", {1, 0, -1, 0, 0, 1}, 1, 0, 0, 1, 0, 180, 0},
        ArcCase{"lower_half_swapped", {1, 0, -1, 0, 0, -1}, 1, 0, 0, 1, 180, 0, 1},
        ArcCase{"through_zero", {0, -1, 0, 1, 1, 0}, 1, 0, 0, 1, 270, 90, 0},
        ArcCase{"through_180_swapped", {0, -1, 0, 1, -1, 0}, 1, 0, 0, 1, 90, 270, 1},
        ArcCase{"offset_three_quarters", {5, 2, 3, 4, 1, 2}, 1, 3, 2, 2, 90, 0, 1},
        ArcCase{"collinear", {0, 0, 1, 1, 2, 2}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"ends_coincide", {1, 2, 1, 2, 3, 0}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"third_on_first", {1, 2, 3, 0, 1, 2}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"nan_input", {1, 0, -1, kNaN, 0, 1}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"infinite_input", {1, 0, -1, 0, kInf, 1}, 0, 0, 0, 0, 0, 0, 0},
        ArcCase{"overflowing_centre", {0, 0, 1e300, 0, 2e300, 1e-300}, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- GetArcPoint / GetAnglePosition ---------------------------------------------------

TEST(ArcPoint, PointAtAngleUnderBothNames) {
    struct Case {
        double x0, y0, r, d, x, y;
    };
    // Angles are in degrees, may be negative and may exceed a full turn: 450 gives the same point
    // as 90. At 30 degrees x is 2 cos 30 = sqrt(3) and y is 1.
    const Case cases[] = {
        {1, 2, 2, 0, 3, 2},   {1, 2, 2, 90, 1, 4},  {1, 2, 2, 180, -1, 2},
        {1, 2, 2, -90, 1, 0}, {1, 2, 2, 450, 1, 4}, {0, 0, 2, 30, std::sqrt(3.0), 1},
        {1, 2, -2, 0, -1, 2},  // a negative radius gives the opposite point
    };
    // Both functions go through the same table by pointer, which requires them to have the same
    // signature.
    for (auto point : {&GetArcPoint, &GetAnglePosition}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.d);
            double x = kUntouched, y = kUntouched;
            point(c.x0, c.y0, c.r, c.d, &x, &y);
            // Pi is not exact in a double, so coordinates at right angles may be off by a rounding
            // error.
            EXPECT_NEAR(x, c.x, 1e-12);
            EXPECT_NEAR(y, c.y, 1e-12);
        }
    }
}

}  // namespace
