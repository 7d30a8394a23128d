// Points on uniform B-spline and Bezier segments, and the point at an angle on a circle.
// The weights are evaluated in the forms add-on commands have always been given, so that
// a curve drawn in pieces by different commands meets to the last bit.
#include <cmath>

#include "zelgeo.h"

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;

}  // namespace

extern "C" {

ZELGEO_API void ZELGEO_CALL GetSpline2Point(double x1, double y1, double x2, double y2, double x3,
                                            double y3, double t, double* x, double* y) {
    const double t2 = t * t;
    const double w0 = 0.5 * t2 - t + 0.5;
    const double w1 = -t2 + t + 0.5;
    const double w2 = 0.5 * t2;
    *x = w0 * x1 + w1 * x2 + w2 * x3;
    *y = w0 * y1 + w1 * y2 + w2 * y3;
}

ZELGEO_API void ZELGEO_CALL GetSpline3Point(double x1, double y1, double x2, double y2, double x3,
                                            double y3, double x4, double y4, double t, double* x,
                                            double* y) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double w0 = t2 / 2.0 - t3 / 6.0 - t / 2.0 + 1.0 / 6.0;  // (1 - t)^3 / 6
    const double w1 = t3 / 2.0 - t2 + 2.0 / 3.0;
    const double w2 = (t2 + t) / 2.0 - t3 / 2.0 + 1.0 / 6.0;
    const double w3 = t3 / 6.0;
    *x = w0 * x1 + w1 * x2 + w2 * x3 + w3 * x4;
    *y = w0 * y1 + w1 * y2 + w2 * y3 + w3 * y4;
}

ZELGEO_API void ZELGEO_CALL GetBezierPoint(double x1, double y1, double x2, double y2, double x3,
                                           double y3, double x4, double y4, double t, double* x,
                                           double* y) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double w0 = 1.0 - 3.0 * t + 3.0 * t2 - t3;
    const double w1 = 3.0 * t3 - 6.0 * t2 + 3.0 * t;
    const double w2 = 3.0 * t2 - 3.0 * t3;
    const double w3 = t3;
    *x = w0 * x1 + w1 * x2 + w2 * x3 + w3 * x4;
    *y = w0 * y1 + w1 * y2 + w2 * y3 + w3 * y4;
}

ZELGEO_API void ZELGEO_CALL GetArcPoint(double x0, double y0, double r, double d, double* x,
                                        double* y) {
    *x = x0 + r * std::cos(d * kRadPerDeg);
    *y = y0 + r * std::sin(d * kRadPerDeg);
}

// Add-on commands bind to GetArcPoint under a second name too. It must be the same entry
// point, not a copy; on Windows the export list gives the second name. GCC wants the alias
// to carry the nothrow it infers for the target; clang would read that as a differing
// noexcept declaration.
#if !defined(_WIN32)
#if defined(__clang__)
#define ZELGEO_SAME_ENTRY_AS(target) __attribute__((alias(target)))
#else
#define ZELGEO_SAME_ENTRY_AS(target) __attribute__((alias(target), nothrow))
#endif
ZELGEO_API void ZELGEO_CALL GetAnglePosition(double x0, double y0, double r, double d, double* x,
                                             double* y) ZELGEO_SAME_ENTRY_AS("GetArcPoint");
#endif

}  // extern "C"
