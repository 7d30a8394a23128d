// Plane intersections of lines, segments and circles, arc membership of a direction, and
// the clipping outcode.
#include <algorithm>
#include <cmath>
#include <limits>

#include "finite_inputs.h"
#include "zelgeo.h"

using zelgeo::AllFinite;
using zelgeo::UnitScale;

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

// Whether the product p of a and b is 0 or subnormal only because it underflowed.
inline bool Underflowed(double p, double a, double b) {
    return std::fabs(p) < std::numeric_limits<double>::min() && a != 0.0 && b != 0.0;
}

// The parameters of two lines' crossing computed again on the differences scaled alike (t
// and u do not change), for products that overflowed or underflowed; false for non-finite
// differences or lines parallel at any scale.
[[gnu::cold, gnu::noinline]] bool ScaledCrossing(double A, double B, double C, double D, double E,
                                                 double F, double& t, double& u) {
    if (!AllFinite(A, B, C, D, E, F)) return false;
    const double k = UnitScale({A, B, C, D, E, F});
    const double a = A * k, b = B * k, c = C * k, d = D * k, e = E * k, f = F * k;
    const double det = c * b - d * a;
    if (det == 0.0) return false;
    t = (c * f - e * d) / det;
    u = (a * f - b * e) / det;
    return AllFinite(t, u);
}

// The line parameters of the points where the line through (x1, y1) with direction (A, B)
// meets the circle of radius r0 about a point at (E, F) from (x1, y1): 0, 1 (tangent) or 2.
inline short CircleLineParameters(double A, double B, double E, double F, double r0, double& t1,
                                  double& t2) {
    const double L = A * A + B * B;
    if (L == 0.0) return 0;
    const double cross = F * A - E * B;
    const double D = L * r0 * r0 - cross * cross;
    if (D < 0.0) return 0;
    const double dot = E * A + F * B;
    if (D == 0.0) {
        t1 = dot / L;
        return 1;
    }
    const double s = std::sqrt(D);
    t1 = (dot - s) / L;
    t2 = (dot + s) / L;
    return 2;
}

// CircleLineParameters again on the lengths scaled alike, which leaves the parameters as
// they are, for squares that overflowed; 0 for non-finite differences or radius.
[[gnu::cold, gnu::noinline]] short ScaledCircleLine(double A, double B, double E, double F,
                                                    double r0, double& t1, double& t2) {
    if (!AllFinite(A, B, E, F, r0)) return 0;
    const double k = UnitScale({A, B, E, F, r0});
    t1 = t2 = 0.0;
    return CircleLineParameters(A * k, B * k, E * k, F * k, r0 * k, t1, t2);
}

// Circle against line: shared by the line and segment exports so
// that the segment form neither tests its inputs twice nor pays a second call. Writes
// nothing unless every point it reports is finite.
inline short CircleLine(double x0, double y0, double r0, double x1, double y1, double x2, double y2,
                        double* rx1, double* ry1, double* rx2, double* ry2) {
    const double A = x2 - x1, B = y2 - y1, E = x0 - x1, F = y0 - y1;
    double t1 = 0.0, t2 = 0.0;
    short n = CircleLineParameters(A, B, E, F, r0, t1, t2);
    if (n == 0) return 0;
    double px1 = x1 + t1 * A, py1 = y1 + t1 * B, px2 = x1 + t2 * A, py2 = y1 + t2 * B;
    if (!AllFinite(px1, py1, px2, py2)) {
        n = ScaledCircleLine(A, B, E, F, r0, t1, t2);
        if (n == 0) return 0;
        px1 = x1 + t1 * A, py1 = y1 + t1 * B, px2 = x1 + t2 * A, py2 = y1 + t2 * B;
        if (!AllFinite(px1, py1, px2, py2)) return 0;  // beyond the doubles
    }
    *rx1 = px1;
    *ry1 = py1;
    if (n == 2) {
        *rx2 = px2;
        *ry2 = py2;
    }
    return n;
}

// Circle against circle from the centre difference (dx, dy): the position a of the common
// chord's foot along it and the half chord h over its length; 0, 1 (tangent) or 2 points.
inline short CircleCircleChord(double dx, double dy, double r1, double r2, double& a, double& h) {
    const double R1 = r1 * r1, R2 = r2 * r2;
    const double L = dx * dx + dy * dy, Q = R2 - R1;
    const double D = 2.0 * (R1 + R2) * L - L * L - Q * Q;
    if (D < 0.0) return 0;
    const double k = 0.5 / L;
    a = 0.5 - Q * k;
    if (D == 0.0) return 1;
    h = std::sqrt(D) * k;
    return 2;
}

// CircleCircleChord again on the lengths scaled alike, which leaves a and h as they are,
// for squares that overflowed or underflowed; 0 for non-finite differences or radii.
[[gnu::cold, gnu::noinline]] short ScaledCircleCircle(double dx, double dy, double r1, double r2,
                                                      double& a, double& h) {
    if (!AllFinite(dx, dy, r1, r2)) return 0;
    const double k = UnitScale({dx, dy, r1, r2});
    a = h = 0.0;
    return CircleCircleChord(dx * k, dy * k, r1 * k, r2 * k, a, h);
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL Parallel(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4) {
    return (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3) == 0.0 ? 1 : 0;
}

ZELGEO_API int ZELGEO_CALL GetPerpend(double x0, double y0, double x1, double y1, double x2,
                                      double y2, double* x, double* y) {
    if (!AllFinite(x0, y0, x1, y1, x2, y2)) return 0;
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0) return 0;
    if (x1 == x2) {
        *x = x1;
        *y = y0;
        return 1;
    }
    if (y1 == y2) {
        *x = x0;
        *y = y1;
        return 1;
    }
    const double ex = x0 - x1, ey = y0 - y1;
    double t = (ex * dx + ey * dy) / (dx * dx + dy * dy);
    if (!std::isfinite(t)) {
        // dx^2 + dy^2 underflowed or a square overflowed: the offset and the direction
        // scaled each to unit size, and the ratio of their scales put back.
        if (!AllFinite(dx, dy, ex, ey)) return 0;
        const double ke = UnitScale({ex, ey}), kd = UnitScale({dx, dy});
        const double sx = dx * kd, sy = dy * kd;
        t = (ex * ke * sx + ey * ke * sy) / (sx * sx + sy * sy) * (kd / ke);
    }
    const double fx = (1.0 - t) * x1 + t * x2, fy = (1.0 - t) * y1 + t * y2;
    if (!AllFinite(fx, fy)) return 0;  // no representable foot
    *x = fx;
    *y = fy;
    return 1;
}

ZELGEO_API short ZELGEO_CALL GetIntersection(double x1, double y1, double x2, double y2, double x3,
                                             double y3, double x4, double y4, double* x,
                                             double* y) {
    const double A = x2 - x1, B = y2 - y1, C = x4 - x3, D = y4 - y3;
    const double E = x3 - x1, F = y3 - y1;
    const double cb = C * B, da = D * A;
    const double det = cb - da;
    // Exactly 0 is parallel, unless a product vanished only by underflow.
    if (det == 0.0 && !Underflowed(cb, C, B) && !Underflowed(da, D, A)) return 0;
    double t = (C * F - E * D) / det;  // on line 1
    double u = (A * F - B * E) / det;  // on line 2
    double px = x1 + t * A, py = y1 + t * B;
    // An infinite or NaN coordinate always turns t or u into NaN on its way (an infinity
    // meets a zero or another infinity), so one test on the results refuses such input
    // without a test per argument on the common path; the same test sends products that
    // overflowed or underflowed to the scaled computation.
    if (!AllFinite(det, t, u, px, py)) {
        if (!ScaledCrossing(A, B, C, D, E, F, t, u)) return 0;
        px = x1 + t * A, py = y1 + t * B;
        if (!AllFinite(px, py)) return 0;  // the lines meet beyond the doubles
    }
    *x = px;
    *y = py;
    return (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) ? 1 : -1;
}

ZELGEO_API short ZELGEO_CALL GetInterCircleLine(double x0, double y0, double r0, double x1,
                                                double y1, double x2, double y2, double* rx1,
                                                double* ry1, double* rx2, double* ry2) {
    // Non-finite input ends in no point or in non-finite points, which CircleLine refuses.
    return CircleLine(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
}

ZELGEO_API short ZELGEO_CALL GetInterCircleSegment(double x0, double y0, double r0, double x1,
                                                   double y1, double x2, double y2, double* rx1,
                                                   double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(x0, y0, r0, x1, y1, x2, y2)) return 0;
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
    // Non-finite input ends in no point or in non-finite points, refused below.
    if (x1 == x2 && y1 == y2) return 0;
    const double dx = x2 - x1, dy = y2 - y1;
    double a = 0.0, h = 0.0;
    short n = CircleCircleChord(dx, dy, r1, r2, a, h);
    if (n == 0) return 0;
    double mx = x1 + a * dx, my = y1 + a * dy;  // foot of the common chord
    double px1 = mx - dy * h, py1 = my + dx * h, px2 = mx + dy * h, py2 = my - dx * h;
    if (!AllFinite(px1, py1, px2, py2)) {
        n = ScaledCircleCircle(dx, dy, r1, r2, a, h);
        if (n == 0) return 0;
        mx = x1 + a * dx, my = y1 + a * dy;
        px1 = mx - dy * h, py1 = my + dx * h, px2 = mx + dy * h, py2 = my - dx * h;
        if (!AllFinite(px1, py1, px2, py2)) return 0;  // beyond the doubles
    }
    if (n == 1) {
        *rx1 = mx;
        *ry1 = my;
    } else {
        *rx1 = px1;
        *ry1 = py1;
        *rx2 = px2;
        *ry2 = py2;
    }
    return n;
}

ZELGEO_API int ZELGEO_CALL OnArcCheck(double s, double e, double d) {
    if (!AllFinite(s, e, d)) return 0;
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
