#include <cstring>

#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

// The loaded library keeps its own registry, empty here, and finds no file by this name.
const int registered = Register({
    {"DeleteRegistry",
     [](void* s) {
         EXPECT_EQ(As<&DeleteRegistry>(s)(ZELGEO_HKEY_CURRENT_USER, "Software\\NoSuchKey"), 0);
     }},
    {"DeleteRegistrySub",
     [](void* s) {
         EXPECT_EQ(As<&DeleteRegistrySub>(s)(ZELGEO_HKEY_CURRENT_USER, "Software\\NoSuchKey"), 0);
     }},
    {"GetProductVersion",
     [](void* s) {
         char out[260] = "unchanged";
         EXPECT_EQ(As<&GetProductVersion>(s)("no-such-file.dll", out), 0);
         EXPECT_STREQ(out, "unchanged");
     }},
    {"ZelBeep",
     [](void* s) {
         const int count = As<&ZelBeep>(s)(0);
         EXPECT_GE(count, 1);
         EXPECT_LE(count, 5);
     }},
});

}  // namespace
}  // namespace zelgeo_binding
