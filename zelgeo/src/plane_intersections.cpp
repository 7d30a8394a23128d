// Plane intersections of lines, segments and circles, arc membership of a direction, and
// the clipping outcode.
#include <algorithm>
#include <cmath>

#include "finite_inputs.h"
#include "zelgeo.h"

using zelgeo::AllFinite;

namespace {

// Whether a point found on the line through (x1, y1) with direction (A, B) lies on the
// segment; the parameter comes from the larger coordinate difference (Y on a tie).
bool OnSegment(double rx, double ry, double x1, double y1, double A, double B) {
    const double s = std::fabs(B) < std::fabs(A) ? (rx - x1) / A : (ry - y1) / B;
    return s >= 0.0 && s <= 1.0;
}

// Bits of one axis of the outcode; a NaN on the axis is outside on both sides, so that a
// clipper never takes such a point as inside.
short AxisCode(double v, double lo, double hi, short below, short above) {
    if (std::isnan(v) || std::isnan(lo) || std::isnan(hi)) return below | above;
    return (v < lo ? below : 0) | (v > hi ? above : 0);
}

// Circle against line, the inputs known finite: shared by the line and segment exports so
// that the segment form neither tests its inputs twice nor pays a second call.
inline short CircleLine(double x0, double y0, double r0, double x1, double y1, double x2, double y2,
                        double* rx1, double* ry1, double* rx2, double* ry2) {
    const double A = x2 - x1, B = y2 - y1, L = A * A + B * B;
    if (L == 0.0) return 0;
    const double E = x0 - x1, F = y0 - y1;
    const double cross = F * A - E * B;
    const double D = L * r0 * r0 - cross * cross;
    if (D < 0.0) return 0;
    const double dot = E * A + F * B;
    if (D == 0.0) {
        const double t = dot / L;
        *rx1 = x1 + t * A;
        *ry1 = y1 + t * B;
        return 1;
    }
    const double s = std::sqrt(D);
    const double t1 = (dot - s) / L, t2 = (dot + s) / L;
    *rx1 = x1 + t1 * A;
    *ry1 = y1 + t1 * B;
    *rx2 = x1 + t2 * A;
    *ry2 = y1 + t2 * B;
    return 2;
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL Parallel(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4) {
    return (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3) == 0.0 ? 1 : 0;
}

ZELGEO_API int ZELGEO_CALL GetPerpend(double x0, double y0, double x1, double y1, double x2,
                                      double y2, double* x, double* y) {
    if (!AllFinite({x0, y0, x1, y1, x2, y2})) return 0;
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0) return 0;
    if (x1 == x2) {
        *x = x1;
        *y = y0;
    } else if (y1 == y2) {
        *x = x0;
        *y = y1;
    } else {
        const double t = ((x0 - x1) * dx + (y0 - y1) * dy) / (dx * dx + dy * dy);
        *x = (1.0 - t) * x1 + t * x2;
        *y = (1.0 - t) * y1 + t * y2;
    }
    return 1;
}

ZELGEO_API short ZELGEO_CALL GetIntersection(double x1, double y1, double x2, double y2, double x3,
                                             double y3, double x4, double y4, double* x,
                                             double* y) {
    const double A = x2 - x1, B = y2 - y1, C = x4 - x3, D = y4 - y3;
    const double det = C * B - D * A;
    if (det == 0.0) return 0;
    const double E = x3 - x1, F = y3 - y1;
    const double t = (C * F - E * D) / det;  // on line 1
    const double u = (A * F - B * E) / det;  // on line 2
    // An infinite or NaN coordinate always turns t or u into NaN on its way (an infinity
    // meets a zero or another infinity), so two tests on the results refuse such input
    // without a test per argument on the common path.
    if (!(std::isfinite(t) && std::isfinite(u))) return 0;
    *x = x1 + t * A;
    *y = y1 + t * B;
    return (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) ? 1 : -1;
}

ZELGEO_API short ZELGEO_CALL GetInterCircleLine(double x0, double y0, double r0, double x1,
                                                double y1, double x2, double y2, double* rx1,
                                                double* ry1, double* rx2, double* ry2) {
    if (!AllFinite({x0, y0, r0, x1, y1, x2, y2})) return 0;
    return CircleLine(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
}

ZELGEO_API short ZELGEO_CALL GetInterCircleSegment(double x0, double y0, double r0, double x1,
                                                   double y1, double x2, double y2, double* rx1,
                                                   double* ry1, double* rx2, double* ry2) {
    if (!AllFinite({x0, y0, r0, x1, y1, x2, y2})) return 0;
    const double A = x2 - x1, B = y2 - y1;
    if (A == 0.0 && B == 0.0) return 0;

    // Quick rejection by boxes (touching boxes pass). The circle's box is taken with the
    // radius's magnitude: the line test squares r0, and an inverted box would reject
    // segments that do cross.
    // The boxes are those of GetMinmaxCircle and GetMinmaxLine, computed here in registers.
    const double r = std::fabs(r0);
    const double sxmin = std::min(x1, x2), sxmax = std::max(x1, x2);
    const double symin = std::min(y1, y2), symax = std::max(y1, y2);
    if (x0 + r < sxmin || sxmax < x0 - r || y0 + r < symin || symax < y0 - r) return 0;

    const short n = CircleLine(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
    if (n <= 0) return 0;
    short count = 0;
    if (OnSegment(*rx1, *ry1, x1, y1, A, B)) {
        count = 1;
    } else if (n == 2) {
        // Only a second candidate can move up; a tangent's slot 2 was never written.
        *rx1 = *rx2;
        *ry1 = *ry2;
    }
    if (n == 2 && OnSegment(*rx2, *ry2, x1, y1, A, B)) ++count;
    return count;
}

ZELGEO_API short ZELGEO_CALL GetInterCircleCircle(double x1, double y1, double r1, double x2,
                                                  double y2, double r2, double* rx1, double* ry1,
                                                  double* rx2, double* ry2) {
    if (!AllFinite({x1, y1, r1, x2, y2, r2})) return 0;
    if (x1 == x2 && y1 == y2) return 0;
    const double R1 = r1 * r1, R2 = r2 * r2;
    const double dx = x2 - x1, dy = y2 - y1;
    const double L = dx * dx + dy * dy, Q = R2 - R1;
    const double D = 2.0 * (R1 + R2) * L - L * L - Q * Q;
    if (D < 0.0) return 0;
    const double k = 0.5 / L;
    const double a = 0.5 - Q * k;
    const double mx = x1 + a * dx, my = y1 + a * dy;  // foot of the common chord
    if (D == 0.0) {
        *rx1 = mx;
        *ry1 = my;
        return 1;
    }
    const double h = std::sqrt(D) * k;
    *rx1 = mx - dy * h;
    *ry1 = my + dx * h;
    *rx2 = mx + dy * h;
    *ry2 = my - dx * h;
    return 2;
}

ZELGEO_API int ZELGEO_CALL OnArcCheck(double s, double e, double d) {
    if (!AllFinite({s, e, d})) return 0;
    NormalizeDegree(&s);
    NormalizeDegree(&e);
    NormalizeDegree(&d);
    if (s < e) return (s < d && d < e) ? 1 : 0;
    return (d < e || s < d) ? 1 : 0;
}

ZELGEO_API short ZELGEO_CALL ClipCode(double x, double y, double x1, double x2, double y1,
                                      double y2) {
    return AxisCode(x, x1, x2, 1, 2) | AxisCode(y, y1, y2, 4, 8);
}

}  // extern "C"
