// Circular arcs from a start point, its tangent and an end point, or from three points.
// Nothing is written unless the whole arc is representable: a caller's previous values
// are better than a centre of infinities.
#include <cmath>
#include <utility>

#include "finite_inputs.h"
#include "zelgeo.h"

using zelgeo::AllFinite;

namespace {

struct Arc {
    double cx, cy, r, s, e;
};

// Radius and end angles of the arc about (cx, cy) from P1 to P2; false when the centre or
// radius overflowed.
bool CompleteArc(Arc& arc, double x1, double y1, double x2, double y2) {
    arc.r = GetVectorLength2(x1 - arc.cx, y1 - arc.cy);
    if (!AllFinite(arc.cx, arc.cy, arc.r)) return false;
    arc.s = SubKakudoD(x1 - arc.cx, y1 - arc.cy);
    arc.e = SubKakudoD(x2 - arc.cx, y2 - arc.cy);
    return true;
}

void Store(const Arc& arc, double* cx, double* cy, double* r, double* s, double* e) {
    *cx = arc.cx;
    *cy = arc.cy;
    *r = arc.r;
    *s = arc.s;
    *e = arc.e;
}

// The circle through P1, P2, P3 with s, e at P1, P2 ordered so that the counterclockwise
// arc from s to e passes P3; `swapped` tells whether they were exchanged for that.
bool ArcThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3, Arc& arc,
                      bool& swapped) {
    if (!AllFinite(x1, y1, x2, y2, x3, y3)) return false;
    const double a = x1 - x3, b = y1 - y3, c = x1 - x2, d = y1 - y2;
    const double m = (y1 + y3) * b + (x1 + x3) * a;  // (x1^2 - x3^2) + (y1^2 - y3^2)
    const double n = (y1 + y2) * d + (x1 + x2) * c;  // (x1^2 - x2^2) + (y1^2 - y2^2)
    const double det = d * a - c * b;
    if (det == 0.0) return false;  // collinear, or two points coincide
    arc.cx = 0.5 * (d * m - b * n) / det;
    arc.cy = 0.5 * (a * n - c * m) / det;
    if (!CompleteArc(arc, x1, y1, x2, y2)) return false;
    const double through = SubKakudoD(x3 - arc.cx, y3 - arc.cy);
    swapped = OnArcCheck(arc.s, arc.e, through) == 0;
    if (swapped) std::swap(arc.s, arc.e);
    return true;
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL CalcCenterArc(double x1, double y1, double tx, double ty, double x2,
                                         double y2, double* cx, double* cy, double* r, double* s,
                                         double* e, int* reversed) {
    if (!AllFinite(x1, y1, tx, ty, x2, y2)) return 0;
    const double A = x2 - x1, B = y2 - y1;
    const double det = B * tx - A * ty;  // positive when P2 lies left of the tangent
    if (std::fabs(det) < 1e-9) return 0;
    const double k = (A * A + B * B) / (2.0 * det);
    Arc arc;
    arc.cx = x1 - k * ty;
    arc.cy = y1 + k * tx;
    if (!CompleteArc(arc, x1, y1, x2, y2)) return 0;
    const bool clockwise = det < 0.0;
    if (clockwise) std::swap(arc.s, arc.e);
    Store(arc, cx, cy, r, s, e);
    *reversed = clockwise ? 1 : 0;
    return 1;
}

ZELGEO_API int ZELGEO_CALL GetArcVal(double x1, double y1, double x2, double y2, double x3,
                                     double y3, double* cx, double* cy, double* r, double* s,
                                     double* e) {
    Arc arc;
    bool swapped = false;
    if (!ArcThroughPoints(x1, y1, x2, y2, x3, y3, arc, swapped)) return 0;
    Store(arc, cx, cy, r, s, e);
    return 1;
}

ZELGEO_API int ZELGEO_CALL GetArcVal2(double x1, double y1, double x2, double y2, double x3,
                                      double y3, double* cx, double* cy, double* r, double* s,
                                      double* e, int* swapped) {
    Arc arc;
    bool exchanged = false;
    if (!ArcThroughPoints(x1, y1, x2, y2, x3, y3, arc, exchanged)) return 0;
    Store(arc, cx, cy, r, s, e);
    *swapped = exchanged ? 1 : 0;
    return 1;
}

}  // extern "C"
