// Plane intersections of lines, segments and circles, arc membership of a direction, and
// the clipping outcode.
#include <algorithm>
#include <cmath>
#include <limits>

#include "finite_inputs.h"
#include "plane_core.h"
#include "zelgeo.h"

using zelgeo::AllFinite;
using zelgeo::FiniteSum;
using zelgeo::UnitScale;
namespace core = zelgeo::core;

namespace {

// Bits of one axis of the outcode; a NaN on the axis is outside on both sides, so that a
// clipper never takes such a point as inside.
short AxisCode(double v, double lo, double hi, short below, short above) {
    if (std::isnan(v) || std::isnan(lo) || std::isnan(hi)) return below | above;
    return (v < lo ? below : 0) | (v > hi ? above : 0);
}

// A double with an exponent of its own, m * 2^e (m 0 or of magnitude in [0.5, 1)), for
// products and quotients of doubles that the doubles' range cannot hold. Each operation
// rounds once, as the doubles' own do.
struct Wide {
    double m;
    int e;
};

Wide Widen(double v, int e = 0) {
    int k = 0;
    const double m = std::frexp(v, &k);
    return {m, m == 0.0 ? 0 : e + k};
}

Wide operator*(Wide a, Wide b) {
    return Widen(a.m * b.m, a.e + b.e);
}

Wide operator/(Wide a, Wide b) {
    return Widen(a.m / b.m, a.e - b.e);
}

// The smaller operand is aligned to the larger one's exponent; one far below it vanishes.
Wide operator-(Wide a, Wide b) {
    if (b.m == 0.0) return a;
    if (a.m == 0.0) return {-b.m, b.e};
    if (a.e >= b.e) return Widen(a.m - std::ldexp(b.m, b.e - a.e), a.e);
    return Widen(std::ldexp(a.m, a.e - b.e) - b.m, b.e);
}

// The value as a double: infinite beyond the doubles' range, 0 or subnormal below it.
double Narrow(Wide w) {
    return std::ldexp(w.m, w.e);
}

// GetIntersection for what its common path leaves: lines that may be parallel only by
// underflow, non-finite input, and products or quotients that overflowed or underflowed,
// from the differences of line 1 (A, B), line 2 (C, D) and between their starts (E, F).
// The formulas are evaluated with exponents apart, so that t, u and the point from t are
// the formulas' own wherever they are finite: an overflowing u, unused for the point, still
// says on which side of line 2's segment the point lies. Out of line, so that the common
// path needs no stack frame.
[[gnu::cold, gnu::noinline]] short GeneralIntersection(double x1, double y1, double A, double B,
                                                       double C, double D, double E, double F,
                                                       double* x, double* y) {
    if (!AllFinite(A, B, C, D, E, F)) return 0;
    const Wide a = Widen(A), b = Widen(B), c = Widen(C), d = Widen(D), e = Widen(E), f = Widen(F);
    const Wide det = c * b - d * a;
    if (det.m == 0.0) return 0;  // parallel at every scale
    const Wide t = (c * f - e * d) / det;
    const Wide u = (a * f - b * e) / det;
    // A normal t is the formula's own, and so is its point from it (a product narrowed from
    // the wide one would round twice where it falls among the subnormals).
    const double tn = Narrow(t), un = Narrow(u);
    const bool normal = std::isnormal(tn);
    const double px = normal ? x1 + tn * A : x1 + Narrow(t * a);
    const double py = normal ? y1 + tn * B : y1 + Narrow(t * b);
    if (!AllFinite(px, py)) return 0;  // the lines meet beyond the doubles
    *x = px;
    *y = py;
    return (tn >= 0.0 && tn <= 1.0 && un >= 0.0 && un <= 1.0) ? 1 : -1;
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
    // Exactly 0 is parallel, unless the products (equal then) vanished only by underflow.
    if (det == 0.0) {
        if (std::fabs(cb) >= std::numeric_limits<double>::min()) return 0;
        return GeneralIntersection(x1, y1, A, B, C, D, E, F, x, y);
    }
    const double nt = C * F - E * D, nu = A * F - B * E;
    const double t = nt / det;  // on line 1; u = nu / det on line 2 is never divided out
    const double px = x1 + t * A, py = y1 + t * B;
    // An infinite or NaN coordinate always turns t or nu into NaN on its way (an infinity
    // meets a zero or another infinity), so one test of the results' sum refuses such input
    // without a test per argument on the common path (a t that is not finite makes px so
    // too, as A is finite here or px NaN). Products that overflowed fail it as well, and so,
    // falsely, does a sum beyond the doubles. Products that underflowed are harmless unless
    // det or a numerator is itself near the subnormals, where their loss is a digit of its
    // own, or t or u is (t * A may still be large; a u that underflowed has no sign): such
    // cases fail the bound, tested on the operands' bits so that the test waits for no
    // division and leaves the floating-point units to the formula.
    // GeneralIntersection then decides as the formulas do.
    // Both tests, and both halves of the answer, are taken whole and joined with &: one
    // branch each, not two.
    const bool accurate = core::AccurateQuotients(det, nt, nu);
    const bool finite = FiniteSum(det, nu, px, py);
    if (!(accurate & finite)) return GeneralIntersection(x1, y1, A, B, C, D, E, F, x, y);
    *x = px;
    *y = py;
    const bool onFirst = core::InUnitInterval(t), onSecond = core::InUnitInterval(nu, det);
    return (onFirst & onSecond) ? 1 : -1;
}

ZELGEO_API short ZELGEO_CALL GetInterCircleLine(double x0, double y0, double r0, double x1,
                                                double y1, double x2, double y2, double* rx1,
                                                double* ry1, double* rx2, double* ry2) {
    return core::CircleLineThen(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2, core::KeepAll{});
}

ZELGEO_API short ZELGEO_CALL GetInterCircleSegment(double x0, double y0, double r0, double x1,
                                                   double y1, double x2, double y2, double* rx1,
                                                   double* ry1, double* rx2, double* ry2) {
    return core::CircleSegmentThen(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2, core::KeepAll{});
}

ZELGEO_API short ZELGEO_CALL GetInterCircleCircle(double x1, double y1, double r1, double x2,
                                                  double y2, double r2, double* rx1, double* ry1,
                                                  double* rx2, double* ry2) {
    return core::CircleCircleThen(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2, core::KeepAll{});
}

ZELGEO_API int ZELGEO_CALL OnArcCheck(double s, double e, double d) {
    return core::OnArc(s, e, d);
}

ZELGEO_API short ZELGEO_CALL ClipCode(double x, double y, double x1, double x2, double y1,
                                      double y2) {
    return AxisCode(x, x1, x2, 1, 2) | AxisCode(y, y1, y2, 4, 8);
}

}  // extern "C"
