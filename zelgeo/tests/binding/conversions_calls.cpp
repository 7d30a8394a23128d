/*
 * Registers one call for each number, text and color conversion export. The lambdas run later,
 * when the binding test passes in the looked-up symbol, and each checks a small result against a
 * literal.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

const int registered = Register({
    {"DoubleToString",
     [](void* s) {
         char out[128];
         // Extra decimals are cut, not rounded, which would give 1234.57.
         As<&DoubleToString>(s)(1234.5678, out, 2);
         EXPECT_STREQ(out, "1234.56");
     }},
    {"ParseString",
     [](void* s) {
         double v = 0;
         // Powers group from the right: 2^(3^2) = 2^9 = 512, where the other grouping would give
         // 64.
         EXPECT_EQ(As<&ParseString>(s)("2^3^2", &v), 0);
         EXPECT_EQ(v, 512.0);
     }},
    {"GetVal",
     [](void* s) {
         double v[3] = {9, 9, 9};
         // The limit of 2 stops before the third field, so v[2] keeps its 9, and the empty second
         // field reads as 0.
         As<&GetVal>(s)("1.5,,3", v, 2);
         EXPECT_EQ(v[0], 1.5);
         EXPECT_EQ(v[1], 0.0);
         EXPECT_EQ(v[2], 9.0);
     }},
    {"MSBinToIEEE",
     [](void* s) {
         const unsigned char mbf[4] = {0x00, 0x00, 0x00, 0x81};
         unsigned char ieee[4] = {};
         As<&MSBinToIEEE>(s)(mbf, ieee);
         // Both byte patterns stand for 1.0, and IEEEToMSBin below checks the way back.
         EXPECT_EQ(std::memcmp(ieee, "\x00\x00\x80\x3F", 4), 0);
     }},
    {"IEEEToMSBin",
     [](void* s) {
         const unsigned char ieee[4] = {0x00, 0x00, 0x80, 0x3F};
         unsigned char mbf[4] = {};
         As<&IEEEToMSBin>(s)(ieee, mbf);
         EXPECT_EQ(std::memcmp(mbf, "\x00\x00\x00\x81", 4), 0);
     }},
    {"GetLTypeDefLength",
     [](void* s) {
         const unsigned short def[] = {1000, 500, 0};
         EXPECT_DOUBLE_EQ(As<&GetLTypeDefLength>(s)(def), 15.0);
     }},
    {"MakePALETTERGB",
     [](void* s) { EXPECT_EQ(As<&MakePALETTERGB>(s)(static_cast<int>(0xFF123456u)), 0x02123456); }},
    {"XorPALETTERGB",
     [](void* s) { EXPECT_EQ(As<&XorPALETTERGB>(s)(0x00FF00FF, 0x000F0F0F), 0x02F00FF0); }},
    {"GrayScaleRGB", [](void* s) { EXPECT_EQ(As<&GrayScaleRGB>(s)(0x0000FF), 0x4C4C4C); }},
    {"HanToZen",
     [](void* s) {
         // Two characters of two bytes each plus the terminator, which the returned 4 leaves out.
         char dst[5];
         EXPECT_EQ(As<&HanToZen>(s)("\xB1\x31", dst), 4);
         EXPECT_STREQ(dst, "\x83\x41\x82\x50");
     }},
});

}  // namespace
}  // namespace zelgeo_binding
