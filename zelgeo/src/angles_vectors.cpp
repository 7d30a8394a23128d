// Angles and vectors: the primitives every other family measures with.
#include <cmath>

#include "zelgeo.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBelowTwoPi = 6.283185307179585;  // the largest double below kTwoPi
constexpr double kDegPerRad = 57.29577951308232;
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
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double a = std::atan2(dy, dx) * kDegPerRad;
    return NormalizeDegree(&a);
}

ZELGEO_API double ZELGEO_CALL NormalizeDegree(double* a) {
    double v = *a;
    if (v >= 0.0 && v <= 360.0) return v;  // in range: untouched (keeps -0.0 as the steps do)
    // One whole turn out, the usual case for atan2 angles: the single step of the rule.
    if (v < 0.0 && v >= -360.0) {
        *a = v + 360.0;
        return *a;
    }
    if (v > 360.0 && v <= 720.0) {
        *a = v - 360.0;
        return *a;
    }
    if (!std::isfinite(v)) {
        *a = std::nan("");
        return *a;
    }
    // Adding or subtracting 360 is exact below 2^56, so there the stepwise rule equals the
    // exact remainder; fmod gets there without the loop and also ends for huge magnitudes,
    // where the rule's rounded steps would wander or never end.
    double r = std::fmod(v, 360.0);
    if (v > 360.0) {
        if (r == 0.0) r = 360.0;  // the steps stop at 360, never at 0
    } else {
        if (r < 0.0) r += 360.0;
        if (r == 0.0) r = 0.0;  // -0.0 from fmod becomes +0.0, as adding 360 would give
    }
    *a = r;
    return r;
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
