#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

const int registered = Register({
    {"GetIntersection",
     [](void* s) {
         double x = 9, y = 9;
         EXPECT_EQ(As<&GetIntersection>(s)(0, 0, 2, 2, 0, 2, 2, 0, &x, &y), 1);
         EXPECT_EQ(x, 1.0);
         EXPECT_EQ(y, 1.0);
     }},
    {"OnArcCheck", [](void* s) { EXPECT_EQ(As<&OnArcCheck>(s)(350, 10, 0), 1); }},
});

}  // namespace
}  // namespace zelgeo_binding
