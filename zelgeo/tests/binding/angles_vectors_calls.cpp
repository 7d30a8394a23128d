/*
 * Registers one call for each angle and plane or space vector export. Initializing the constant
 * runs Register before main, so the table is filled when the binding test looks up each name.
 * Every lambda casts the symbol it is given to the header's type and checks one result that is
 * easy to verify by hand.
 */
#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

const int registered = Register({
    {"SubKakudo", [](void* s) { EXPECT_DOUBLE_EQ(As<&SubKakudo>(s)(0, -1), 4.71238898038469); }},
    {"SubKakudoD", [](void* s) { EXPECT_EQ(As<&SubKakudoD>(s)(-1, 0), 180.0); }},
    {"NormalizeDegree",
     [](void* s) {
         double a = 725;
         EXPECT_EQ(As<&NormalizeDegree>(s)(&a), 5.0);
         EXPECT_EQ(a, 5.0);
     }},
    {"NormalizeVector",
     [](void* s) {
         double x = 3, y = 0, z = 4;
         As<&NormalizeVector>(s)(&x, &y, &z);
         EXPECT_DOUBLE_EQ(x, 0.6);
         EXPECT_DOUBLE_EQ(z, 0.8);
     }},
    {"InnerProduct2", [](void* s) { EXPECT_EQ(As<&InnerProduct2>(s)(1, 2, 3, 4), 11.0); }},
    {"OuterProduct2", [](void* s) { EXPECT_EQ(As<&OuterProduct2>(s)(1, 0, 0, 1), 1.0); }},
    {"InnerProduct3", [](void* s) { EXPECT_EQ(As<&InnerProduct3>(s)(1, 2, 3, 4, 5, 6), 32.0); }},
    {"OuterProduct3",
     [](void* s) {
         // Starting at 9 shows that the zero components are really written.
         double x = 9, y = 9, z = 9;
         As<&OuterProduct3>(s)(&x, &y, &z, 1, 0, 0, 0, 1, 0);
         EXPECT_EQ(x, 0.0);
         EXPECT_EQ(y, 0.0);
         EXPECT_EQ(z, 1.0);
     }},
    {"GetVectorLength2", [](void* s) { EXPECT_EQ(As<&GetVectorLength2>(s)(3, 4), 5.0); }},
    {"GetVectorLength3", [](void* s) { EXPECT_EQ(As<&GetVectorLength3>(s)(2, 3, 6), 7.0); }},
});

}  // namespace
}  // namespace zelgeo_binding
