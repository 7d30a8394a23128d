// Angles and vectors: the primitives every other family measures with.
#include <cmath>

#include "plane_core.h"
#include "zelgeo.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBelowTwoPi = 6.283185307179585;  // the largest double below kTwoPi
}  // namespace

extern "C" {

ZELGEO_API double ZELGEO_CALL SubKakudo(double dx, double dy) {
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double a = std::atan2(dy, dx);
    if (a < 0.0) {
        a += kTwoPi;
        // A direction a hair clockwise of +X rounds up to 2*pi itself; the range is open there.
        if (a >= kTwoPi) a = kBelowTwoPi;
    }
    return a;
}

ZELGEO_API double ZELGEO_CALL SubKakudoD(double dx, double dy) {
    return zelgeo::core::DirectionDegrees(dx, dy);
}

ZELGEO_API double ZELGEO_CALL NormalizeDegree(double* a) {
    const double v = *a;
    if (v >= 0.0 && v <= 360.0) return v;  // in range: not even written
    *a = zelgeo::core::Normalized(v);
    return *a;
}

ZELGEO_API void ZELGEO_CALL NormalizeVector(double* x, double* y, double* z) {
    double len = std::sqrt(*x * *x + *y * *y + *z * *z);
    if (len == 0.0) return;
    *x /= len;
    *y /= len;
    *z /= len;
}

ZELGEO_API double ZELGEO_CALL InnerProduct2(double ax, double ay, double bx, double by) {
    return ax * bx + ay * by;
}

ZELGEO_API double ZELGEO_CALL OuterProduct2(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

ZELGEO_API double ZELGEO_CALL InnerProduct3(double ax, double ay, double az, double bx, double by,
                                            double bz) {
    return ax * bx + ay * by + az * bz;
}

ZELGEO_API void ZELGEO_CALL OuterProduct3(double* cx, double* cy, double* cz, double ax, double ay,
                                          double az, double bx, double by, double bz) {
    *cx = ay * bz - az * by;
    *cy = az * bx - ax * bz;
    *cz = ax * by - ay * bx;
}

ZELGEO_API double ZELGEO_CALL GetVectorLength2(double x, double y) {
    return std::sqrt(x * x + y * y);
}

ZELGEO_API double ZELGEO_CALL GetVectorLength3(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

}  // extern "C"
