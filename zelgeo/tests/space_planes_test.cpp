#include <cmath>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

constexpr double kPi = 3.141592653589793;
// Preset for outputs that a call must leave alone; the checks compare it exactly.
constexpr double kUntouched = -99.0;

struct V3 {
    double x, y, z;
};

double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The function pointer lets point-to-line and point-to-plane rows share one table and one test. a
// is the measured point, b a point on the line or plane, and c the line's direction or the plane's
// normal.
struct DistanceCase {
    const char* name;
    double (*distance)(V3, V3, V3);
    V3 a, b, c;
    double expected;
};

// This adapter and the next need identical signatures, since a row stores either of them in the
// same pointer member.
double PointToLine(V3 p, V3 o, V3 d) {
    return GetDistancePointToLine(p.x, p.y, p.z, o.x, o.y, o.z, d.x, d.y, d.z);
}
double PointToPlane(V3 p, V3 o, V3 n) {
    return GetDistancePointToPlane(p.x, p.y, p.z, o.x, o.y, o.z, n.x, n.y, n.z);
}

class Distances : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(Distances, Value) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.distance(c.a, c.b, c.c), c.expected, 1e-14);
}

// Directions and normals are not unit length, so a missing division by their length shows up. In
// "line_slanted_off" the offset from the line's point is (2, 2, 2); removing its part along (1, 1,
// 0) leaves (0, 0, 2), hence 2. In "line_slanted" the offset (-1, 1, 0) is a third of the
// direction, hence 0. A zero direction or normal is expected to give 0, not NaN.
INSTANTIATE_TEST_SUITE_P(
    PointTo, Distances,
    ::testing::Values(
        DistanceCase{"line_along_z", PointToLine, {1, 2, 3}, {0, 0, 0}, {0, 0, 5}, std::sqrt(5.0)},
        DistanceCase{"line_slanted", PointToLine, {0, 2, 7}, {1, 1, 7}, {-3, 3, 0}, 0.0},
        DistanceCase{"line_slanted_off", PointToLine, {2, 2, 9}, {0, 0, 7}, {1, 1, 0}, 2.0},
        DistanceCase{"line_without_direction", PointToLine, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 0.0},
        DistanceCase{"plane_above", PointToPlane, {1, 2, 7}, {0, 0, 2}, {0, 0, 2}, 5.0},
        DistanceCase{
            "plane_below_is_unsigned", PointToPlane, {1, 2, -3}, {0, 0, 2}, {0, 0, 2}, 5.0},
        DistanceCase{
            "plane_slanted", PointToPlane, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, std::sqrt(3.0)},
        DistanceCase{"plane_without_normal", PointToPlane, {1, 2, 7}, {0, 0, 2}, {0, 0, 0}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines are p1 + s*u and p2 + t*v.
struct TwoLinesCase {
    const char* name;
    V3 p1, u, p2, v;
    double expected;
};

class Distance2Lines : public ::testing::TestWithParam<TwoLinesCase> {};

TEST_P(Distance2Lines, Value) {
    const auto& c = GetParam();
    EXPECT_NEAR(GetDistance2Lines(c.p1.x, c.p1.y, c.p1.z, c.u.x, c.u.y, c.u.z, c.p2.x, c.p2.y,
                                  c.p2.z, c.v.x, c.v.y, c.v.z),
                c.expected, 1e-14);
}

// Parallel lines have no common perpendicular from a cross product, so they need their own path:
// the offset (9, 4, 3) loses its part along x and leaves sqrt(16 + 9) = 5. A second line without
// direction gives the same 5, the distance of its point from the first line.
INSTANTIATE_TEST_SUITE_P(
    Lines, Distance2Lines,
    ::testing::Values(
        TwoLinesCase{"skew_axes", {0, 0, 0}, {1, 0, 0}, {0, 0, 3}, {0, 1, 0}, 3.0},
        TwoLinesCase{"crossing", {0, 0, 0}, {1, 1, 0}, {0, 2, 0}, {1, -1, 0}, 0.0},
        TwoLinesCase{"parallel", {0, 0, 0}, {1, 0, 0}, {9, 4, 3}, {-2, 0, 0}, 5.0},
        TwoLinesCase{"second_without_direction", {0, 0, 0}, {1, 0, 0}, {9, 4, 3}, {0, 0, 0}, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

// For nonzero vectors lineToPlane is pi/2 minus betweenVectors and keeps its sign, so 3*pi/4
// becomes -pi/4. The rows with a zero vector break that relation and expect 0 for both.
struct AngleCase {
    const char* name;
    V3 a, b;
    double betweenVectors, lineToPlane;
};

class Angles : public ::testing::TestWithParam<AngleCase> {};

// The same pair read as two vectors, as a line direction against a plane normal, and as
// two plane normals (whose points must not matter).
TEST_P(Angles, VectorsLineAndPlanes) {
    const auto& c = GetParam();
    const V3 a = c.a, b = c.b;
    const double v = GetAngle2Vectors(a.x, a.y, a.z, b.x, b.y, b.z);
    EXPECT_NEAR(v, c.betweenVectors, 1e-14);
    EXPECT_NEAR(GetAngleLineToPlane(5, 6, 7, a.x, a.y, a.z, -1, 2, -3, b.x, b.y, b.z),
                c.lineToPlane, 1e-14);
    // Compared exactly: the angle of two planes must be the same double as the angle of their
    // normals, with no folding to the acute angle.
    EXPECT_EQ(GetAngle2Planes(3, -4, 5, a.x, a.y, a.z, 8, 0, -2, b.x, b.y, b.z), v);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Angles,
    ::testing::Values(AngleCase{"same", {0, 0, 1}, {0, 0, 1}, 0.0, kPi / 2},
                      AngleCase{"opposite", {0, 0, -1}, {0, 0, 1}, kPi, -kPi / 2},
                      AngleCase{"perpendicular", {1, 0, 0}, {0, 0, 1}, kPi / 2, 0.0},
                      AngleCase{"at_45", {0, 1, 1}, {0, 0, 3}, kPi / 4, kPi / 4},
                      AngleCase{"at_135", {0, 1, -1}, {0, 0, 3}, 3 * kPi / 4, -kPi / 4},
                      AngleCase{"first_zero", {0, 0, 0}, {1, 0, 0}, 0.0, 0.0},
                      AngleCase{"second_zero", {1, 0, 0}, {0, 0, 0}, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// For b = 3a and b = -3a with these components the quotient rounds to 1 + 2^-52 and
// -(1 + 2^-52): without clamping acos would give NaN.
TEST(Angles, ParallelVectorsPastTheCosineRangeAreClamped) {
    const V3 a{0.1, 0.0, 0.5};
    for (double k : {3.0, -3.0}) {
        const V3 b{k * a.x, k * a.y, k * a.z};
        // Guards the fixture itself. If different rounding, for instance from fused multiply-add,
        // kept the quotient within 1, the checks below would pass without reaching the clamp.
        ASSERT_GT(std::fabs(Dot(a, b) / std::sqrt(Dot(a, a) * Dot(b, b))), 1.0)
            << "the fixture must reach past the range";
        const double between = k > 0 ? 0.0 : std::acos(-1.0);
        EXPECT_EQ(GetAngle2Vectors(a.x, a.y, a.z, b.x, b.y, b.z), between) << k;
        // The literal is pi/2 as a double. For k = 3 the line runs along the normal and gives
        // pi/2; for k = -3 it gives pi/2 - pi = -pi/2.
        EXPECT_EQ(GetAngleLineToPlane(0, 0, 0, a.x, a.y, a.z, 0, 0, 0, b.x, b.y, b.z),
                  1.5707963267948966 - between)
            << k;
    }
}

TEST(GetIntersectionPointLineToPlane, MeetsOrReportsParallel) {
    double x = kUntouched, y = kUntouched, z = kUntouched;
    // The plane's point and normal come first, then the line's. From z = 5 going down, the line
    // meets z = 2 after 3 steps.
    EXPECT_EQ(GetIntersectionPointLineToPlane(0, 0, 2, 0, 0, 1, 0, 0, 5, 0, 0, -1, &x, &y, &z), 1);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 2.0);
    // Oblique line through (1, 1, 0) along (1, 2, 2) meets x + y + z = 10 at t = 8/5.
    EXPECT_EQ(GetIntersectionPointLineToPlane(10, 0, 0, 2, 2, 2, 1, 1, 0, 1, 2, 2, &x, &y, &z), 1);
    // The values are 1 + 8/5, 1 + 16/5 and 16/5, none exact in binary, hence the tolerance.
    EXPECT_NEAR(x, 2.6, 1e-14);
    EXPECT_NEAR(y, 4.2, 1e-14);
    EXPECT_NEAR(z, 3.2, 1e-14);
    // The earlier calls filled the outputs, so the sentinel has to be restored before a call that
    // must not write.
    x = y = z = kUntouched;
    // The direction (1, 1, 0) is perpendicular to the normal (0, 0, 1), so the line stays at z = 5
    // and misses the plane.
    EXPECT_EQ(GetIntersectionPointLineToPlane(0, 0, 2, 0, 0, 1, 0, 0, 5, 1, 1, 0, &x, &y, &z), 0);
    EXPECT_EQ(x, kUntouched);
    EXPECT_EQ(y, kUntouched);
    EXPECT_EQ(z, kUntouched);
}

TEST(GetIntersectionPoint3Planes, NoSinglePointWritesNothing) {
    double x = kUntouched, y = kUntouched, z = kUntouched;
    // Two parallel planes; then three planes through one common line.
    EXPECT_EQ(GetIntersectionPoint3Planes(0, 0, 0, 0, 0, 1, 0, 0, 5, 0, 0, -2, 0, 0, 0, 1, 0, 0, &x,
                                          &y, &z),
              0);
    // No two of these planes are parallel, but the third normal is the sum of the other two, so
    // the determinant is 0 and the whole z axis is shared.
    EXPECT_EQ(GetIntersectionPoint3Planes(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, &x,
                                          &y, &z),
              0);
    // These checks cover both calls, as the outputs are not reset in between.
    EXPECT_EQ(x, kUntouched);
    EXPECT_EQ(y, kUntouched);
    EXPECT_EQ(z, kUntouched);
}

TEST(GetIntersectionLine2Planes, PerpendicularPlanes) {
    double x = kUntouched, y = kUntouched, z = kUntouched, dx = 0, dy = 0, dz = 0;
    // The planes are z = 0 and x = 1. The direction is the first normal crossed with the second,
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0); swapping the planes would flip it.
    EXPECT_EQ(
        GetIntersectionLine2Planes(0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, &x, &y, &z, &dx, &dy, &dz),
        1);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 1.0);
    EXPECT_EQ(dz, 0.0);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
}

TEST(GetIntersectionLine2Planes, ParallelPlanesStillWriteTheDirection) {
    double x = kUntouched, y = kUntouched, z = kUntouched;
    // The direction starts at the sentinel too, so the zeros expected below prove that it was
    // written: the cross product of parallel normals is the zero vector. A caller must go by the
    // return code.
    double dx = kUntouched, dy = kUntouched, dz = kUntouched;
    EXPECT_EQ(
        GetIntersectionLine2Planes(0, 0, 0, 0, 0, 1, 0, 0, 4, 0, 0, -3, &x, &y, &z, &dx, &dy, &dz),
        0);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_EQ(dz, 0.0);
    EXPECT_EQ(x, kUntouched);
    EXPECT_EQ(y, kUntouched);
    EXPECT_EQ(z, kUntouched);
}

// Random planes: three through a chosen point meet in it; the line of two lies on both,
// runs along both, and its point is the one nearest the origin.
TEST(PlaneIntersections, RandomPlanes) {
    std::mt19937 rng(7151);
    std::uniform_real_distribution<double> coord(-20.0, 20.0);
    auto random = [&] { return V3{coord(rng), coord(rng), coord(rng)}; };
    // A point on plane (through `through`, normal n) other than `through`.
    auto moved = [&](V3 through, V3 n) {
        const V3 r = random();
        // Removing the part of r along n leaves a step within the plane. With n = (0, 0, 2) and r
        // = (1, 5, 6), t = 12 / 4 = 3 and the step is (1, 5, 0).
        const double t = Dot(r, n) / Dot(n, n);
        return V3{through.x + r.x - t * n.x, through.y + r.y - t * n.y, through.z + r.z - t * n.z};
    };
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const V3 p = random(), n1 = random(), n2 = random(), n3 = random();
        const V3 o1 = moved(p, n1), o2 = moved(p, n2), o3 = moved(p, n3);

        double x = 0, y = 0, z = 0;
        const V3 c23{n2.y * n3.z - n2.z * n3.y, n2.z * n3.x - n2.x * n3.z,
                     n2.x * n3.y - n2.y * n3.x};
        const double det = Dot(n1, c23);
        // The determinant n1 . (n2 x n3) nears 0 as the normals become coplanar, and dividing by
        // it would magnify rounding beyond 1e-7. Such draws skip this part but still go through
        // the two-plane checks.
        if (std::fabs(det) > 1.0) {
            ASSERT_EQ(GetIntersectionPoint3Planes(o1.x, o1.y, o1.z, n1.x, n1.y, n1.z, o2.x, o2.y,
                                                  o2.z, n2.x, n2.y, n2.z, o3.x, o3.y, o3.z, n3.x,
                                                  n3.y, n3.z, &x, &y, &z),
                      1);
            EXPECT_NEAR(x, p.x, 1e-7);
            EXPECT_NEAR(y, p.y, 1e-7);
            EXPECT_NEAR(z, p.z, 1e-7);
        }

        double dx = 0, dy = 0, dz = 0;
        ASSERT_EQ(GetIntersectionLine2Planes(o1.x, o1.y, o1.z, n1.x, n1.y, n1.z, o2.x, o2.y, o2.z,
                                             n2.x, n2.y, n2.z, &x, &y, &z, &dx, &dy, &dz),
                  1);
        const V3 q{x, y, z}, d{dx, dy, dz};
        // Rounding errors grow with the direction's length and the point's distance from the
        // origin, so the tolerance does too: a direction of length 100 and a point at distance 9
        // give 1e-9 * 1000 = 1e-6.
        const double scale = std::sqrt(Dot(d, d)) * (1.0 + std::sqrt(Dot(q, q)));
        EXPECT_NEAR(Dot(d, n1), 0.0, 1e-9 * scale);
        EXPECT_NEAR(Dot(d, n2), 0.0, 1e-9 * scale);
        EXPECT_NEAR(Dot(q, n1), Dot(o1, n1), 1e-9 * scale) << "point not on plane 1";
        EXPECT_NEAR(Dot(q, n2), Dot(o2, n2), 1e-9 * scale) << "point not on plane 2";
        // A step s along the line changes the squared distance to |q|^2 + s^2 |d|^2 when q is
        // perpendicular to d, so this is the condition for the nearest point.
        EXPECT_NEAR(Dot(q, d), 0.0, 1e-9 * scale) << "not the point nearest the origin";
    }
}

}  // namespace
