/*
 * Registers one call for each bounding-box and text-corner export. Most lambdas pass a Box as the
 * six outputs and check only the sides that tell a correct result from a plausible wrong one.
 */
#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

// xmin, ymin, zmin, xmax, ymax, zmax
struct Box {
    // With every side at 9, a value that was not written is visible, and SetMinmaxXYZ has a known
    // box to widen.
    double v[6] = {9, 9, 9, 9, 9, 9};
};

const int registered = Register({
    {"ClearMinmax",
     [](void* s) {
         Box b;
         As<&ClearMinmax>(s)(&b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4], &b.v[5]);
         EXPECT_EQ(b.v[0], 1.7976931348623157e308);
         EXPECT_EQ(b.v[5], -1.7976931348623157e308);
     }},
    {"SetMinmaxXYZ",
     [](void* s) {
         Box b;
         // Against a box of nines, y = 20 raises ymax but leaves ymin at 9, while x = 1 lowers
         // xmin.
         As<&SetMinmaxXYZ>(s)(1, 20, 3, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4], &b.v[5]);
         EXPECT_EQ(b.v[0], 1.0);
         EXPECT_EQ(b.v[4], 20.0);
         EXPECT_EQ(b.v[1], 9.0);
     }},
    {"GetMinmaxPoint",
     [](void* s) {
         Box b;
         As<&GetMinmaxPoint>(s)(1, 2, 3, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4], &b.v[5]);
         EXPECT_EQ(b.v[2], 3.0);
         EXPECT_EQ(b.v[5], 3.0);
     }},
    {"GetMinmaxLine",
     [](void* s) {
         Box b;
         // The last two inputs are an elevation and a signed thickness: 100 and -20 span z from 80
         // to 100, so the limits must be put in order.
         As<&GetMinmaxLine>(s)(0, 0, 10, 5, 100, -20, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4],
                               &b.v[5]);
         EXPECT_EQ(b.v[2], 80.0);
         EXPECT_EQ(b.v[5], 100.0);
     }},
    {"GetMinmaxCircle",
     [](void* s) {
         Box b;
         // Center (1, 2) and radius 3 give xmin = 1 - 3 = -2 and ymax = 2 + 3 = 5.
         As<&GetMinmaxCircle>(s)(1, 2, 3, 0, 0, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4],
                                 &b.v[5]);
         EXPECT_EQ(b.v[0], -2.0);
         EXPECT_EQ(b.v[4], 5.0);
     }},
    {"GetMinmaxArc",
     [](void* s) {
         Box b;
         // A quarter arc from 0 to 90 degrees does not reach below its center, so ymin is 0 and
         // not the full circle's -1.
         As<&GetMinmaxArc>(s)(0, 0, 1, 0, 90, 0, 0, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4],
                              &b.v[5]);
         EXPECT_EQ(b.v[1], 0.0);
         EXPECT_EQ(b.v[4], 1.0);
     }},
    {"GetMinmaxRectItem",
     [](void* s) {
         Box b;
         // The corners come in descending order, and z is set to 0 because the call takes none.
         As<&GetMinmaxRectItem>(s)(3, 4, 1, 2, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4],
                                   &b.v[5]);
         EXPECT_EQ(b.v[0], 1.0);
         EXPECT_EQ(b.v[5], 0.0);
     }},
    {"GetMinmax3DLine",
     [](void* s) {
         Box b;
         As<&GetMinmax3DLine>(s)(1, 5, 3, 4, 2, 0, &b.v[0], &b.v[1], &b.v[2], &b.v[3], &b.v[4],
                                 &b.v[5]);
         EXPECT_EQ(b.v[1], 2.0);
         EXPECT_EQ(b.v[2], 0.0);
     }},
    {"GetTextCorner",
     [](void* s) {
         double xs[5] = {}, ys[5] = {};
         // Three characters are 3 * (2 + 1) - 1 = 8 wide and 3 high. Alignment 10 splits into 2
         // and 2, so the base corner moves back by the full width and height to (-8, -3).
         As<&GetTextCorner>(s)("ABC", 0, 0, 0, 3, 2, 1, 1, 0, 10, xs, ys);
         EXPECT_EQ(xs[0], -8.0);
         EXPECT_EQ(ys[0], -3.0);
     }},
    {"GetMinmaxText",
     [](void* s) {
         Box b;
         // The wider line "AB" measures 2 * 3 - 1 = 5, and two rows of 3 with a gap of 1 make 7.
         As<&GetMinmaxText>(s)("AB\rC", 0, 0, 5, 3, 2, 1, 1, 0, 0, &b.v[0], &b.v[1], &b.v[2],
                               &b.v[3], &b.v[4], &b.v[5]);
         EXPECT_EQ(b.v[3], 5.0);
         EXPECT_EQ(b.v[4], 7.0);
         EXPECT_EQ(b.v[2], 5.0);
     }},
});

}  // namespace
}  // namespace zelgeo_binding
