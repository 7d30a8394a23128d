// Plane intersections of lines and segments, arc membership of a direction, and the
// clipping outcode.
#include "finite_inputs.h"
#include "zelgeo.h"

using zelgeo::AllFinite;

extern "C" {

ZELGEO_API short ZELGEO_CALL GetIntersection(double x1, double y1, double x2, double y2, double x3,
                                             double y3, double x4, double y4, double* x,
                                             double* y) {
    if (!AllFinite({x1, y1, x2, y2, x3, y3, x4, y4})) return 0;
    const double A = x2 - x1, B = y2 - y1, C = x4 - x3, D = y4 - y3;
    const double det = C * B - D * A;
    if (det == 0.0) return 0;
    const double E = x3 - x1, F = y3 - y1;
    const double t = (C * F - E * D) / det;  // on line 1
    const double u = (A * F - B * E) / det;  // on line 2
    *x = x1 + t * A;
    *y = y1 + t * B;
    return (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) ? 1 : -1;
}

ZELGEO_API int ZELGEO_CALL OnArcCheck(double s, double e, double d) {
    if (!AllFinite({s, e, d})) return 0;
    NormalizeDegree(&s);
    NormalizeDegree(&e);
    NormalizeDegree(&d);
    if (s < e) return (s < d && d < e) ? 1 : 0;
    return (d < e || s < d) ? 1 : 0;
}

}  // extern "C"
