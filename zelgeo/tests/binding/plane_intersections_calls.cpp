/*
 * Registers one call for each plane intersection, perpendicular and clipping export. The return
 * value is checked together with the stored points, because it tells how many intersections count
 * or whether they lie on the segments. Slots start at 9 so that an untouched output can be
 * recognized.
 */
#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

// Outputs rx1, ry1, rx2, ry2 of the intersection exports.
struct Slots {
    double v[4] = {9, 9, 9, 9};
};

const int registered = Register({
    {"Parallel", [](void* s) { EXPECT_EQ(As<&Parallel>(s)(0, 0, 2, 1, 5, 5, 9, 7), 1); }},
    {"GetPerpend",
     [](void* s) {
         double x = 9, y = 9;
         // The foot (1, 7) lies beyond the end (1, 5), yet the call returns 1: the two points
         // define an endless line.
         EXPECT_EQ(As<&GetPerpend>(s)(3, 7, 1, 0, 1, 5, &x, &y), 1);
         EXPECT_EQ(x, 1.0);
         EXPECT_EQ(y, 7.0);
     }},
    {"GetIntersection",
     [](void* s) {
         double x = 9, y = 9;
         // The lines cross at (1.5, 1.5), past the ends (1, 1) and (2, 1). The point is stored all
         // the same, and -1 marks it as off the segments.
         EXPECT_EQ(As<&GetIntersection>(s)(0, 0, 1, 1, 3, 0, 2, 1, &x, &y), -1);
         EXPECT_EQ(x, 1.5);
         EXPECT_EQ(y, 1.5);
     }},
    {"GetInterCircleLine",
     [](void* s) {
         Slots o;
         // The line runs from (2, 0) to (-2, 0), and the crossing nearer its first point is stored
         // first.
         EXPECT_EQ(
             As<&GetInterCircleLine>(s)(0, 0, 1, 2, 0, -2, 0, &o.v[0], &o.v[1], &o.v[2], &o.v[3]),
             2);
         EXPECT_EQ(o.v[0], 1.0);
         EXPECT_EQ(o.v[2], -1.0);
     }},
    {"GetInterCircleSegment",
     [](void* s) {
         Slots o;
         // The segment starts at the center, so only the crossing at x = 1 lies on it.
         EXPECT_EQ(
             As<&GetInterCircleSegment>(s)(0, 0, 1, 0, 0, 2, 0, &o.v[0], &o.v[1], &o.v[2], &o.v[3]),
             1);
         EXPECT_EQ(o.v[0], 1.0);
     }},
    {"GetInterCircleCircle",
     [](void* s) {
         Slots o;
         // Radii 1 and 1 at a center distance of 2 touch in one point, and the second slot pair
         // stays at 9.
         EXPECT_EQ(
             As<&GetInterCircleCircle>(s)(0, 0, 1, 2, 0, 1, &o.v[0], &o.v[1], &o.v[2], &o.v[3]), 1);
         EXPECT_EQ(o.v[0], 1.0);
         EXPECT_EQ(o.v[2], 9.0);
     }},
    {"GetInterArcLine",
     [](void* s) {
         Slots o;
         // The arc from 270 to 90 passes through 0 degrees, so (1, 0) is kept and (-1, 0) is
         // dropped.
         EXPECT_EQ(As<&GetInterArcLine>(s)(0, 0, 1, 270, 90, -2, 0, 2, 0, &o.v[0], &o.v[1], &o.v[2],
                                           &o.v[3]),
                   1);
         EXPECT_EQ(o.v[0], 1.0);
     }},
    {"GetInterArcSegment",
     [](void* s) {
         Slots o;
         // The segment meets the circle only at 0 degrees, outside this left-hand arc.
         EXPECT_EQ(As<&GetInterArcSegment>(s)(0, 0, 1, 90, 270, 0, 0, 2, 0, &o.v[0], &o.v[1],
                                              &o.v[2], &o.v[3]),
                   0);
     }},
    {"GetInterCircleArc",
     [](void* s) {
         Slots o;
         // The circles cross at x = 0.5. Seen from the arc's center (1, 0) these points lie at 120
         // and 240 degrees, and only 240 is on the arc, hence the negative y.
         EXPECT_EQ(As<&GetInterCircleArc>(s)(0, 0, 1, 1, 0, 1, 180, 270, &o.v[0], &o.v[1], &o.v[2],
                                             &o.v[3]),
                   1);
         EXPECT_LT(o.v[1], 0.0);
     }},
    {"GetInterArcArc",
     [](void* s) {
         Slots o;
         // The upper crossing is at 60 degrees on the first arc and 120 on the second, so it
         // passes both limits.
         EXPECT_EQ(As<&GetInterArcArc>(s)(0, 0, 1, 0, 90, 1, 0, 1, 90, 180, &o.v[0], &o.v[1],
                                          &o.v[2], &o.v[3]),
                   1);
         EXPECT_GT(o.v[1], 0.0);
     }},
    {"OnArcCheck", [](void* s) { EXPECT_EQ(As<&OnArcCheck>(s)(-10, 10, 355), 1); }},
    {"ClipCode", [](void* s) { EXPECT_EQ(As<&ClipCode>(s)(-1, 11, 0, 10, 0, 10), 9); }},
});

}  // namespace
}  // namespace zelgeo_binding
