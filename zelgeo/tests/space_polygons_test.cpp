#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

using case_names::PrintTo;  // case tables print as their names

// A polygon as the three coordinate arrays the exports take.
struct Polygon {
    std::vector<double> x, y, z;
    // Deliberately not explicit, so that table rows can give a polygon as nested braces. One push
    // to each array per vertex keeps their lengths equal, which n() depends on.
    Polygon(std::initializer_list<std::array<double, 3>> points) {
        for (const auto& p : points) {
            x.push_back(p[0]);
            y.push_back(p[1]);
            z.push_back(p[2]);
        }
    }
    int n() const { return static_cast<int>(x.size()); }
};

struct NormalCase {
    const char* name;
    Polygon polygon;
    std::array<double, 3> normal;
};

class NormalOfPolygon : public ::testing::TestWithParam<NormalCase> {};

// For a closed polygon the normal's length is twice the area. "open_triangle" pins the summation
// form: edge (2, 0) to (1, 1) adds (2 - 1) * (0 + 1) = 1, and the absent closing edge would add
// another 1. Summing x1*y2 - x2*y1 instead would give 2 even without that edge.
TEST_P(NormalOfPolygon, NewellSumsWithoutClosingEdge) {
    const auto& c = GetParam();
    // Nonzero presets make the expected zeros prove a write.
    double nx = -9, ny = -9, nz = -9;
    EXPECT_EQ(GetNormalVector(c.polygon.n(), c.polygon.x.data(), c.polygon.y.data(),
                              c.polygon.z.data(), &nx, &ny, &nz),
              1);
    EXPECT_DOUBLE_EQ(nx, c.normal[0]);
    EXPECT_DOUBLE_EQ(ny, c.normal[1]);
    EXPECT_DOUBLE_EQ(nz, c.normal[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, NormalOfPolygon,
    ::testing::Values(
        NormalCase{"closed_triangle", {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 0, 0}}, {0, 0, 2}},
        NormalCase{"open_triangle", {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {0, 0, 1}},
        NormalCase{"clockwise_square",
                   {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}},
                   {0, 0, -2}},
        NormalCase{"square_in_plane_x_3",
                   {{3, 0, 0}, {3, 2, 0}, {3, 2, 2}, {3, 0, 2}, {3, 0, 0}},
                   {8, 0, 0}},
        // One vertex: the outputs are still cleared.
        NormalCase{"single_vertex", {{5, 6, 7}}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalOfPolygon, NoVerticesClearsTheOutputs) {
    for (int n : {0, -3}) {
        double nx = -9, ny = -9, nz = -9;
        // With no vertices to read, null arrays must be accepted; the call still returns 1 and
        // clears the outputs.
        EXPECT_EQ(GetNormalVector(n, nullptr, nullptr, nullptr, &nx, &ny, &nz), 1);
        EXPECT_EQ(nx, 0.0);
        EXPECT_EQ(ny, 0.0);
        EXPECT_EQ(nz, 0.0);
    }
}

TEST(GetNormalVector3, CounterclockwiseGivesPlusZ) {
    double nx = 0, ny = 0, nz = 0;
    // The edges (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), twice the triangle's
    // area and not normalised.
    EXPECT_EQ(GetNormalVector3(0, 0, 0, 2, 0, 0, 0, 3, 0, &nx, &ny, &nz), 1);
    EXPECT_EQ(nx, 0.0);
    EXPECT_EQ(ny, 0.0);
    EXPECT_EQ(nz, 6.0);
    EXPECT_EQ(GetNormalVector3(0, 3, 0, 2, 0, 0, 0, 0, 0, &nx, &ny, &nz), 1);
    EXPECT_EQ(nz, -6.0);
    // A triangle counterclockwise seen from (1, 1, 1): the normal points there.
    EXPECT_EQ(GetNormalVector3(1, 0, 0, 0, 1, 0, 0, 0, 1, &nx, &ny, &nz), 1);
    EXPECT_EQ(nx, 1.0);
    EXPECT_EQ(ny, 1.0);
    EXPECT_EQ(nz, 1.0);
}

TEST(ReversePolyline, ReversesTheFirstNElementsOnly) {
    // The arrays hold seven elements and n stops at 6, so an element past the range is always
    // there to reveal an overrun. For n = 3, x becomes 2, 1, 0, 3, 4, 5, 6.
    for (int n = -1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        std::vector<double> x{0, 1, 2, 3, 4, 5, 6}, y{10, 11, 12, 13, 14, 15, 16},
            z{20, 21, 22, 23, 24, 25, 26};
        auto expected = [n](std::vector<double> v) {
            // The guard leaves counts below 2 unchanged and avoids forming an iterator before
            // begin() for n = -1.
            if (n > 1) std::reverse(v.begin(), v.begin() + n);
            return v;
        };
        // Taken before the call, which reverses the arrays in place.
        const auto ex = expected(x), ey = expected(y), ez = expected(z);
        EXPECT_EQ(ReversePolyline(n, x.data(), y.data(), z.data()), 1);
        EXPECT_EQ(x, ex);
        EXPECT_EQ(y, ey);
        EXPECT_EQ(z, ez);
    }
}

struct InsideCase {
    const char* name;
    Polygon polygon;
    std::array<double, 3> point;
    int expected;
};

class InsideOf : public ::testing::TestWithParam<InsideCase> {};

TEST_P(InsideOf, Result) {
    const auto& c = GetParam();
    EXPECT_EQ(Inside(c.point[0], c.point[1], c.point[2], c.polygon.n(), c.polygon.x.data(),
                     c.polygon.y.data(), c.polygon.z.data()),
              c.expected);
}

// The first vertex is repeated at the end to supply the closing edge.
const Polygon kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
// The same square with its normal along -z; the winding must not affect the result.
const Polygon kClockwiseSquare{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
// An L: the unit square at the top right is cut out of the 2 x 2 square.
const Polygon kEll{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}};
// A 2 x 2 square standing in the plane x = 4.
const Polygon kStanding{{4, 0, 0}, {4, 2, 0}, {4, 2, 2}, {4, 0, 2}, {4, 0, 0}};
// A square in the tilted plane z = x.
const Polygon kTilted{{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Polygons, InsideOf,
    ::testing::Values(
        InsideCase{"above_square_projected", kSquare, {0.5, 0.5, 3}, 1},
        InsideCase{"beyond_square", kSquare, {2, 2, 0}, 0},
        InsideCase{"beside_square", kSquare, {1.5, 0.5, 0}, 0},
        InsideCase{"clockwise_square", kClockwiseSquare, {0.25, 0.75, -1}, 1},
        InsideCase{"on_an_edge", kSquare, {0.5, 0, 0}, 1},
        InsideCase{"on_a_vertex", kSquare, {0, 0, 0}, 0},
        InsideCase{"ell_arm", kEll, {1.5, 0.5, 0}, 1},
        InsideCase{"ell_notch", kEll, {1.5, 1.5, 0}, 0},
        // On a vertex the winding angle is the interior angle there: inside only where it
        // exceeds 180 degrees.
        InsideCase{"ell_reflex_vertex", kEll, {1, 1, 0}, 1},
        InsideCase{"ell_convex_vertex", kEll, {2, 1, 0}, 0},
        InsideCase{"ell_first_vertex", kEll, {0, 0, 0}, 0},
        InsideCase{"standing_square", kStanding, {9, 1, 1}, 1},
        InsideCase{"beside_standing_square", kStanding, {4, 3, 1}, 0},
        // (0.5, 0.5, 2) projects along (-1, 0, 1)/sqrt(2) to (1.25, 0.5, 1.25): outside.
        InsideCase{"tilted_projected_inside", kTilted, {0.5, 0.5, 1}, 1},
        InsideCase{"tilted_projected_outside", kTilted, {0.5, 0.5, 2}, 0},
        InsideCase{"single_vertex", Polygon{{0, 0, 0}}, {0, 0, 0}, 0},
        InsideCase{"collinear_vertices",
                   Polygon{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
                   {1, 1, 1},
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
