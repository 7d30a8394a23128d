/*
 * Registers one small call for each curve and arc export, to be run later on a symbol looked up by
 * name. Each lambda casts the symbol to the export's own type, calls it and checks a few outputs,
 * enough to show that arguments and results pass correctly. The lambdas capture nothing, which
 * lets them convert to the plain function pointer Caller.
 */
#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

// Outputs cx, cy, r, s, e of the arc exports.
struct ArcSlots {
    // 9 differs from the values expected below, so an output left unwritten shows up.
    double v[5] = {9, 9, 9, 9, 9};
};

// Initializing this constant does the registering, before main starts the tests.
const int registered = Register({
    {"GetSpline2Point",
     [](void* s) {
         double x = 9, y = 9;
         As<&GetSpline2Point>(s)(0, 0, 2, 0, 2, 2, 1, &x, &y);
         // At parameter 1 the curve ends midway between (2, 0) and (2, 2).
         EXPECT_EQ(x, 2.0);
         EXPECT_EQ(y, 1.0);
     }},
    {"GetSpline3Point",
     [](void* s) {
         double x = 9, y = 9;
         As<&GetSpline3Point>(s)(0, 0, 6, 0, 6, 6, 12, 6, 0.5, &x, &y);
         EXPECT_DOUBLE_EQ(x, 6.0);
         EXPECT_DOUBLE_EQ(y, 3.0);
     }},
    {"GetBezierPoint",
     [](void* s) {
         double x = 9, y = 9;
         As<&GetBezierPoint>(s)(1, 2, 3, 7, 8, -4, 10, 5, 1, &x, &y);
         EXPECT_EQ(x, 10.0);
         EXPECT_EQ(y, 5.0);
     }},
    {"CalcSpline3Frame",
     [](void* s) {
         const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
         double fx[4] = {}, fy[4] = {};
         int count = 0;
         EXPECT_EQ(As<&CalcSpline3Frame>(s)(4, x, y, 1, &count, fx, fy, 1e-9), 0);
         EXPECT_EQ(count, 4);
         // The frame points are pulled outwards so that the curve meets the corners of the square:
         // by symmetry x gives (-0.25 + 4 * 1.25 + 1.25) / 6 = 1.
         EXPECT_NEAR(fx[1], 1.25, 1e-8);
         EXPECT_NEAR(fy[1], -0.25, 1e-8);
     }},
    {"CalcCenterArc",
     [](void* s) {
         ArcSlots o;
         int reversed = 9;
         EXPECT_EQ(As<&CalcCenterArc>(s)(0, 0, 1, 0, 1, -1, &o.v[0], &o.v[1], &o.v[2], &o.v[3],
                                         &o.v[4], &reversed),
                   1);
         EXPECT_EQ(o.v[1], -1.0);
         EXPECT_EQ(reversed, 1);
     }},
    {"GetArcVal",
     [](void* s) {
         ArcSlots o;
         EXPECT_EQ(
             As<&GetArcVal>(s)(1, 0, -1, 0, 0, 1, &o.v[0], &o.v[1], &o.v[2], &o.v[3], &o.v[4]), 1);
         EXPECT_EQ(o.v[2], 1.0);
         EXPECT_NEAR(o.v[4], 180.0, 1e-9);
     }},
    {"GetArcVal2",
     [](void* s) {
         ArcSlots o;
         int swapped = 9;
         EXPECT_EQ(As<&GetArcVal2>(s)(1, 0, -1, 0, 0, -1, &o.v[0], &o.v[1], &o.v[2], &o.v[3],
                                      &o.v[4], &swapped),
                   1);
         // Passing through (0, -1) takes the lower half circle, which runs counterclockwise from
         // (-1, 0), at 180 degrees, so the ends are swapped.
         EXPECT_NEAR(o.v[3], 180.0, 1e-9);
         EXPECT_EQ(swapped, 1);
     }},
    {"GetArcPoint",
     [](void* s) {
         double x = 9, y = 9;
         As<&GetArcPoint>(s)(1, 2, 2, 0, &x, &y);
         EXPECT_EQ(x, 3.0);
         EXPECT_EQ(y, 2.0);
     }},
    {"GetAnglePosition",
     [](void* s) {
         // That it is GetArcPoint's entry point, not a copy, the binding test checks.
         double x = 9, y = 9;
         As<&GetAnglePosition>(s)(1, 2, 2, 180, &x, &y);
         EXPECT_DOUBLE_EQ(x, -1.0);
         EXPECT_NEAR(y, 2.0, 1e-12);
     }},
});

}  // namespace
}  // namespace zelgeo_binding
