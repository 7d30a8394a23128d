#include <array>
#include <cmath>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

struct V3 {
    double x, y, z;
};

V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(V3 a) {
    return std::sqrt(Dot(a, a));
}

// The transform matrices, written here from their definitions: a point is the row
// [x y z 1] times the matrix, and a transform is the product in the order applied.
using Mat = std::array<std::array<double, 4>, 4>;

// With row vectors a acts first and b second, so swapping the arguments changes the transform. r
// starts at zero because the loop adds into it.
Mat Mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

// Multiplies from left to right, starting at the identity. Another grouping is the same transform
// on paper but can round differently, which ExpectSame would report.
Mat Chain(std::initializer_list<Mat> ms) {
    Mat g{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    for (const Mat& m : ms)
        g = Mul(g, m);
    return g;
}

Mat T(V3 d) {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {d.x, d.y, d.z, 1}}};
}
// Takes sine and cosine instead of an angle, so that callers can pass ratios of lengths directly.
// A positive sine turns +Y towards +Z: (0, 1, 0) becomes (0, c, s).
Mat Rx(double s, double c) {
    return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}
// A positive sine turns +Z towards +X, which is why the minus sign stands in the first row here.
Mat Ry(double s, double c) {
    return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}
Mat Rz(double s, double c) {
    return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}
const Mat kIdentity = Chain({});

// Takes the fourth coordinate as 1 and does not divide by it, which holds because the matrices
// built here keep 0 0 0 1 as their last column.
V3 Apply(const Mat& g, V3 p) {
    return {p.x * g[0][0] + p.y * g[1][0] + p.z * g[2][0] + g[3][0],
            p.x * g[0][1] + p.y * g[1][1] + p.z * g[2][1] + g[3][1],
            p.x * g[0][2] + p.y * g[1][2] + p.z * g[2][2] + g[3][2]};
}

V3 Neg(V3 a) {
    return {-a.x, -a.y, -a.z};
}

// The angle is in degrees. p is a copy, so the caller's point stays available for comparison.
V3 Rotated(V3 p, V3 o, V3 a, double angle) {
    RotateXYZ(&p.x, &p.y, &p.z, o.x, o.y, o.z, a.x, a.y, a.z, angle);
    return p;
}

V3 ToPlane(V3 p, V3 o, V3 n) {
    // EXPECT rather than ASSERT: a fatal assertion returns without a value and would not compile
    // in a function that returns a V3.
    EXPECT_EQ(RotateXYZtoPlane(&p.x, &p.y, &p.z, o.x, o.y, o.z, n.x, n.y, n.z), 1);
    return p;
}

V3 FromPlane(V3 p, V3 o, V3 n) {
    EXPECT_EQ(RevRotateXYZtoPlane(&p.x, &p.y, &p.z, o.x, o.y, o.z, n.x, n.y, n.z), 1);
    return p;
}

void ExpectNear(V3 actual, V3 expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Exact comparison: a NaN fails, but -0.0 passes as equal to 0.0, so the sign of a zero needs its
// own check.
void ExpectSame(V3 actual, V3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(ProjectXYZtoPlane, MovesAlongTheGivenNormal) {
    V3 p{1, 2, 7};
    EXPECT_EQ(ProjectXYZtoPlane(&p.x, &p.y, &p.z, 0, 0, 2, 0, 0, 1), 1);
    ExpectSame(p, {1, 2, 2});
    // Onto x + y = 2 with the unit normal (1, 1, 0)/sqrt(2).
    const double h = std::sqrt(0.5);
    // The offset from (2, 0, 0) is (1, 3, -4). Its product with the normal is 4h, and 4h times h
    // is 2, so x and y both drop from 3 to 1.
    p = {3, 3, -4};
    EXPECT_EQ(ProjectXYZtoPlane(&p.x, &p.y, &p.z, 2, 0, 0, h, h, 0), 1);
    ExpectNear(p, {1, 1, -4}, 1e-14);
    // The normal is not normalised: a length-2 normal moves the point four times as far.
    p = {1, 2, 7};
    // The offset 5 times the normal's 2 gives 10, and 10 times the normal again gives a move of
    // 20: 7 - 20 = -13.
    EXPECT_EQ(ProjectXYZtoPlane(&p.x, &p.y, &p.z, 0, 0, 2, 0, 0, 2), 1);
    ExpectSame(p, {1, 2, -13});
}

// The axis is a direction of arbitrary length through origin, and the angle is in degrees.
struct RotateCase {
    const char* name;
    V3 point, origin, axis;
    double angle;
    V3 expected;
};

class RotateAboutAxis : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateAboutAxis, RightHandRule) {
    const auto& c = GetParam();
    ExpectNear(Rotated(c.point, c.origin, c.axis, c.angle), c.expected, 1e-14);
}

// In shifted_axis the point lies (1, 0) from the vertical line through (1, 1). Half a turn makes
// that (-1, 0), so x becomes 0 while the height 5 stays.
INSTANTIATE_TEST_SUITE_P(
    Axes, RotateAboutAxis,
    ::testing::Values(RotateCase{"about_z", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90, {0, 1, 0}},
                      RotateCase{"about_minus_z", {1, 0, 0}, {0, 0, 0}, {0, 0, -3}, 90, {0, -1, 0}},
                      RotateCase{"about_x", {0, 1, 0}, {0, 0, 0}, {2, 0, 0}, 90, {0, 0, 1}},
                      RotateCase{"about_minus_x", {0, 1, 0}, {0, 0, 0}, {-1, 0, 0}, 90, {0, 0, -1}},
                      RotateCase{"about_y", {0, 0, 1}, {0, 0, 0}, {0, 5, 0}, 90, {1, 0, 0}},
                      RotateCase{"shifted_axis", {2, 1, 5}, {1, 1, 0}, {0, 0, 1}, 180, {0, 1, 5}},
                      RotateCase{
                          "diagonal_third_turn", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 120, {0, 1, 0}},
                      RotateCase{"negative_angle", {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, -90, {1, 0, 0}},
                      RotateCase{"point_on_axis", {3, 3, 3}, {1, 1, 1}, {1, 1, 1}, 77, {3, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateXYZ, ZeroAxisLeavesThePoint) {
    ExpectSame(Rotated({1.5, -2, 3}, {4, 5, 6}, {0, 0, 0}, 90), {1.5, -2, 3});
}

// The transform as the product of its elementary matrices, built independently.
Mat RotateMatrix(V3 o, V3 a, double angle) {
    // m is the length of the axis seen along X. Rx brings the axis to (a.x, 0, m) and Ry then to
    // (0, 0, l), so the turn itself is a plain Rz; the same steps are undone in reverse order. The
    // axis must not be zero, since l is a divisor.
    const double l = Norm(a), m = std::sqrt(a.y * a.y + a.z * a.z);
    const double t = angle * 0.017453292519943295;
    // An axis along X has m = 0, and the Rx terms would divide by it. Ry alone already brings such
    // an axis to +Z.
    if (m == 0.0)
        return Chain({T(Neg(o)), Ry(-a.x / l, m / l), Rz(std::sin(t), std::cos(t)),
                      Ry(a.x / l, m / l), T(o)});
    return Chain({T(Neg(o)), Rx(a.y / m, a.z / m), Ry(-a.x / l, m / l),
                  Rz(std::sin(t), std::cos(t)), Ry(a.x / l, m / l), Rx(-a.y / m, a.z / m), T(o)});
}

Mat ToPlaneMatrix(V3 o, V3 n) {
    const double l = Norm(n), m = std::sqrt(n.y * n.y + n.z * n.z);
    // A +Z normal needs no turn. A -Z normal does not stop here: Rx(0, -1) flips both Y and Z.
    if (n.x == 0 && n.y == 0 && n.z > 0) return T(Neg(o));
    if (m == 0.0) return Chain({T(Neg(o)), Ry(-n.x / l, m / l)});
    return Chain({T(Neg(o)), Rx(n.y / m, n.z / m), Ry(-n.x / l, m / l)});
}

// The inverse of ToPlaneMatrix: the turns come in reverse order with their sines negated, and the
// shift by o comes last.
Mat FromPlaneMatrix(V3 o, V3 n) {
    const double l = Norm(n), m = std::sqrt(n.y * n.y + n.z * n.z);
    if (n.x == 0 && n.y == 0 && n.z > 0) return T(o);
    if (m == 0.0) return Chain({Ry(n.x / l, m / l), T(o)});
    return Chain({Ry(n.x / l, m / l), Rx(-n.y / m, n.z / m), T(o)});
}

// GoogleTest makes a new fixture for each test, so both tests start from the same seed and do not
// depend on each other's draws.
class SeededTransforms : public ::testing::Test {
  protected:
    V3 Random() { return {coord_(rng_), coord_(rng_), coord_(rng_)}; }
    double Angle() { return angle_(rng_); }
    // Axes along a coordinate axis take the shorter matrix chains: draw them too.
    V3 RandomDirection(int i) {
        // Drawn before the switch, so the default case uses up this number as well. Moving the
        // draw would change the later points.
        const double s = coord_(rng_);
        switch (i % 8) {
            case 0:
                return {s, 0, 0};
            case 1:
                return {0, s, 0};
            case 2:
                return {0, 0, std::fabs(s)};
            case 3:
                return {0, 0, -std::fabs(s)};
            default:
                return Random();
        }
    }

  private:
    std::mt19937 rng_{90210};
    std::uniform_real_distribution<double> coord_{-100.0, 100.0};
    std::uniform_real_distribution<double> angle_{-720.0, 720.0};
};

TEST_F(SeededTransforms, RotateXYZIsTheMatrixProductAndARigidTurn) {
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        const V3 p = Random(), o = Random(), a = RandomDirection(i);
        const double angle = Angle();
        const V3 r = Rotated(p, o, a, angle);
        ExpectSame(r, Apply(RotateMatrix(o, a, angle), p));

        // Rodrigues: w' = w cos t + (k x w) sin t + k (k.w)(1 - cos t), about O.
        const double len = Norm(a), t = angle * 0.017453292519943295;
        const V3 k{a.x / len, a.y / len, a.z / len}, w = Sub(p, o), kw = Cross(k, w);
        const double c = std::cos(t), s = std::sin(t), kd = Dot(k, w) * (1 - c);
        const V3 expected{o.x + w.x * c + kw.x * s + k.x * kd, o.y + w.y * c + kw.y * s + k.y * kd,
                          o.z + w.z * c + kw.z * s + k.z * kd};
        ExpectNear(r, expected, 1e-10);

        // Same distance to the axis and the same height along it.
        const V3 wr = Sub(r, o);
        EXPECT_NEAR(Norm(Cross(k, wr)), Norm(kw), 1e-10);
        EXPECT_NEAR(Dot(k, wr), Dot(k, w), 1e-10);
        // A small turn moves the point in the direction k x w (right-hand rule).
        const V3 nudged = Sub(Rotated(p, o, a, 1.0), p);
        // The move along kw is |kw|^2 times sin 1°, about 0.017 |kw|^2. It vanishes for a point on
        // the axis, so points close to it are left out.
        if (Norm(kw) > 1.0) {
            EXPECT_GT(Dot(nudged, kw), 0.0);
        }
    }
}

TEST_F(SeededTransforms, PlaneFrameIsTheMatrixProductAndRevUndoesIt) {
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        const V3 p = Random(), q = Random(), o = Random(), n = RandomDirection(i);
        const V3 local = ToPlane(p, o, n);
        ExpectSame(local, Apply(ToPlaneMatrix(o, n), p));
        ExpectSame(FromPlane(local, o, n), Apply(FromPlaneMatrix(o, n), local));
        ExpectNear(FromPlane(local, o, n), p, 1e-10);

        // O is the new origin, N the new +Z, z the signed distance along N/|N|.
        ExpectNear(ToPlane(o, o, n), {0, 0, 0}, 1e-12);
        const double len = Norm(n);
        ExpectNear(ToPlane({o.x + n.x, o.y + n.y, o.z + n.z}, o, n), {0, 0, len}, 1e-10);
        EXPECT_NEAR(local.z, Dot(Sub(p, o), n) / len, 1e-10);
        // Rigid: distances are kept.
        EXPECT_NEAR(Norm(Sub(ToPlane(q, o, n), local)), Norm(Sub(q, p)), 1e-10);
    }
}

struct FrameCase {
    const char* name;
    V3 origin, normal, world, local;
};

class PlaneFrame : public ::testing::TestWithParam<FrameCase> {};

// In plane_x_5 the offset from the origin is (-1, 0, 7). The normal points to -X, so the point
// lies 1 above the plane, and world Z becomes local X: (7, 0, 1).
TEST_P(PlaneFrame, IntoAndBack) {
    const auto& c = GetParam();
    ExpectNear(ToPlane(c.world, c.origin, c.normal), c.local, 1e-15);
    ExpectNear(FromPlane(c.local, c.origin, c.normal), c.world, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PlaneFrame,
    ::testing::Values(
        FrameCase{"lifted_xy_plane", {0, 0, 2}, {0, 0, 1}, {1, 1, 5}, {1, 1, 3}},
        FrameCase{"x_normal_keeps_y", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        FrameCase{"x_normal_z_to_minus_x", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
        FrameCase{"x_normal_to_z", {0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        FrameCase{"y_normal_keeps_x", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 0, 0}},
        FrameCase{"y_normal_z_to_minus_y", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}},
        FrameCase{"minus_z_normal", {1, 1, 1}, {0, 0, -1}, {2, 3, 4}, {1, -2, -3}},
        FrameCase{"plane_x_5", {5, 2, 0}, {-2, 0, 0}, {4, 2, 7}, {7, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneFrame, PlusZAtTheOriginIsTheIdentity) {
    const V3 p{-0.0, 1e300, -7.25};
    const V3 local = ToPlane(p, {0, 0, 0}, {0, 0, 4});
    ExpectSame(local, p);
    // Adding 0.0 to -0.0 gives +0.0, so a shift by a zero origin would show here, though
    // ExpectSame cannot see it.
    EXPECT_TRUE(std::signbit(local.x)) << "not even a -0.0 is touched";
    ExpectSame(FromPlane(p, {0, 0, 0}, {0, 0, 4}), p);
}

// No normal, no frame: both directions leave the point as it is and still answer 1.
TEST(PlaneFrame, ZeroNormalLeavesThePoint) {
    const V3 p{1, -2, 3};
    ExpectSame(ToPlane(p, {4, 5, 6}, {0, 0, 0}), p);
    ExpectSame(FromPlane(p, {4, 5, 6}, {0, 0, 0}), p);
}

}  // namespace
