// Colour values 0x00BBGGRR: palette-relative forms and grey levels.
#include <cmath>

#include "zelgeo.h"

namespace {
constexpr unsigned kPaletteFlag = 0x02000000u;
constexpr unsigned kRgbMask = 0x00FFFFFFu;
}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL MakePALETTERGB(int colour) {
    return static_cast<int>(kPaletteFlag | (static_cast<unsigned>(colour) & kRgbMask));
}

ZELGEO_API int ZELGEO_CALL XorPALETTERGB(int colour1, int colour2) {
    const unsigned x = static_cast<unsigned>(colour1) ^ static_cast<unsigned>(colour2);
    return static_cast<int>(kPaletteFlag | (x & kRgbMask));
}

ZELGEO_API int ZELGEO_CALL GrayScaleRGB(int colour) {
    const unsigned c = static_cast<unsigned>(colour);
    const double r = c & 0xFFu, g = (c >> 8) & 0xFFu, b = (c >> 16) & 0xFFu;
    double v = g * 0.587 + b * 0.114 + r * 0.299;  // this order: the sums round as they do
    if (v < 0.0) v = 0.0;
    if (v > 255.0) v = 255.0;
    const int n = static_cast<int>(std::trunc(v));
    return n | n << 8 | n << 16;
}

}  // extern "C"
