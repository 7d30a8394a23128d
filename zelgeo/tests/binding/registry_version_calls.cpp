#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

// HKEY_CURRENT_USER as the platform numbers it: sign-extended to a pointer on Windows.
#if defined(_WIN32)
const auto kCurrentUser = reinterpret_cast<ZELGEO_HKEY>(
    static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000001u)));
#else
const auto kCurrentUser = ZELGEO_HKEY_CURRENT_USER;
#endif

// Neither the registry (the library's own outside Windows, empty here) has this key nor the
// file system this file.
const int registered = Register({
    {"DeleteRegistry",
     [](void* s) { EXPECT_EQ(As<&DeleteRegistry>(s)(kCurrentUser, "Software\\NoSuchKey"), 0); }},
    {"DeleteRegistrySub",
     [](void* s) { EXPECT_EQ(As<&DeleteRegistrySub>(s)(kCurrentUser, "Software\\NoSuchKey"), 0); }},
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
