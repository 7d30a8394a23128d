// The plane primitives the intersection and arc exports share, inline so that an export
// built on another (an arc intersection on its circle's, every arc test on the direction
// angle) pays no call between translation units. Internal.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "finite_inputs.h"

namespace zelgeo::core {

constexpr double kDegPerRad = 57.29577951308232;

// NormalizeDegree's value: [0, 360] by whole turns, NaN for a non-finite angle.
inline double Normalized(double v) {
    if (v >= 0.0 && v <= 360.0) return v;  // in range: untouched (keeps -0.0 as the steps do)
    // One whole turn out, the usual case for atan2 angles: the single step of the rule.
    if (v < 0.0 && v >= -360.0) return v + 360.0;
    if (v > 360.0 && v <= 720.0) return v - 360.0;
    if (!std::isfinite(v)) return std::nan("");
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
    return r;
}

// SubKakudoD: the direction of (dx, dy) in degrees, in [0, 360].
inline double DirectionDegrees(double dx, double dy) {
    if (dx == 0.0 && dy == 0.0) return 0.0;
    return Normalized(std::atan2(dy, dx) * kDegPerRad);
}

// Whether a point found on the line through (x1, y1) with direction (A, B) lies on the
// segment; the parameter comes from the larger coordinate difference (Y on a tie).
inline bool OnSegment(double rx, double ry, double x1, double y1, double A, double B) {
    const double s = std::fabs(B) < std::fabs(A) ? (rx - x1) / A : (ry - y1) / B;
    return s >= 0.0 && s <= 1.0;
}

// What CircleLineParameters answers, unscaled, when its squares are too small to trust.
constexpr short kUnresolved = -1;

// 2^53 times the smallest normal double: below it a square, a product or a difference of
// them may have lost digits to underflow (a tangent's zero discriminant may be two points'
// tiny one); above it, none.
constexpr double kAccurateBelowMin = 0x1p-969;

// Whether det, nt, nu and the quotients t = nt / det and u = nu / det as the division
// rounds them all have magnitudes of at least kAccurateBelowMin, for finite doubles (det not
// 0), decided on the operands' bits: the test need not wait for a division (u is never
// divided out, see InUnitInterval), and leaves the floating-point units to the formula.
// Magnitudes of doubles order as their bits do with the sign cleared. A quotient q = n / det
// rounds below that power of two exactly when |n| / |det| is below the midpoint under it,
// kAccurateBelowMin * (1 - 2^-54) (a tie goes to the power, whose significand is even), that
// is when |n| * 2^969 is below |det| * (1 - 2^-54), and so, as that lies closer to |det| than
// the spacing of the doubles under |det|, when |n| * 2^969 is below |det|. With |n| normal,
// |n| * 2^969 is |n|'s bits with 969 added to the exponent (beyond the largest double they
// stay above every finite |det|), and |n| >= kAccurateBelowMin is that sum >= 1, so that one
// comparison tests both. NaN operands may pass: the caller tests them.
inline bool AccurateQuotients(double det, double nt, double nu) {
    constexpr std::uint64_t kMagnitude = ~std::uint64_t{0} >> 1;
    constexpr std::uint64_t kBound = std::bit_cast<std::uint64_t>(kAccurateBelowMin);
    constexpr std::uint64_t kScale = std::uint64_t{969} << 52;
    const std::uint64_t d = std::bit_cast<std::uint64_t>(det) & kMagnitude;
    const std::uint64_t n = std::bit_cast<std::uint64_t>(nt) & kMagnitude;
    const std::uint64_t v = std::bit_cast<std::uint64_t>(nu) & kMagnitude;
    return (d >= kBound) & (std::min(n, v) + kScale >= std::max(kBound + kScale, d));
}

// Whether a quotient q (t = nt / det as the division rounds it) lies in [0, 1], where
// AccurateQuotients holds, so that q is not 0: the doubles from +0 to 1 are those whose bits
// are at most 1's; a negative one or a NaN has bits above them.
inline bool InUnitInterval(double q) {
    return std::bit_cast<std::uint64_t>(q) <= std::bit_cast<std::uint64_t>(1.0);
}

// Whether u = nu / det, as the division rounds it, lies in [0, 1], where AccurateQuotients
// holds, without the division. With N = nu and D = det both made positive (exact sign
// flips): u is then normal, so it is positive exactly when N is; and it is at most 1 exactly
// when N <= D, as a quotient of doubles rounds to 1 only when they are equal (N > D is at
// least D plus a unit in its last place, which puts N / D more than 2^-53, half a unit of 1,
// above 1). Decided on the bits, as InUnitInterval(q) is: N's bits are nu's with det's sign
// flipped into them, D's det's without it, and N > 0 with N <= D is N's bits at most D's.
inline bool InUnitInterval(double nu, double det) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const std::uint64_t d = std::bit_cast<std::uint64_t>(det);
    return (std::bit_cast<std::uint64_t>(nu) ^ (d & kSign)) <= (d & ~kSign);
}

// The line parameters of the points where the line through (x1, y1) with direction (A, B)
// meets the circle of radius r0 about a point at (E, F) from (x1, y1): 0, 1 (tangent) or 2;
// kUnresolved, unless rescaled, when the squared length or L * r0^2 is below
// kAccurateBelowMin, for the caller to compute again on scaled lengths.
inline short CircleLineParameters(double A, double B, double E, double F, double r0, double& t1,
                                  double& t2, bool rescaled = false) {
    const double L = A * A + B * B;
    const double reach = L * r0 * r0;
    if (reach < kAccurateBelowMin) [[unlikely]] {
        // Also a zero-length line or a zero radius: the rescaled computation decides.
        if (!rescaled) return kUnresolved;
        if (L == 0.0) return 0;
    }
    const double cross = F * A - E * B;
    const double D = reach - cross * cross;
    if (D < 0.0) return 0;
    const double dot = E * A + F * B;
    if (D == 0.0) [[unlikely]] {  // a tangent: an exactly zero discriminant is rare
        t1 = dot / L;
        return 1;
    }
    const double s = std::sqrt(D);
    t1 = (dot - s) / L;
    t2 = (dot + s) / L;
    return 2;
}

// CircleLine where its common path found no finite points, or could not tell: the points
// tested one by one, then again on scaled lengths: the direction (A, B) scaled to unit size
// on its own, the offset of the centre and the radius alike, so that a direction much
// shorter or longer than the radius keeps its square. The parameters t' found then are
// t * ke / ka, so that a point is x1 + t' * (A * ka) / ke. Out of line, so that the common
// path needs no stack frame.
[[gnu::cold, gnu::noinline]] inline short CarefulCircleLine(double x0, double y0, double r0,
                                                            double x1, double y1, double x2,
                                                            double y2, double* rx1, double* ry1,
                                                            double* rx2, double* ry2) {
    const double A = x2 - x1, B = y2 - y1, E = x0 - x1, F = y0 - y1;
    double t1 = 0.0, t2 = 0.0;
    short n = CircleLineParameters(A, B, E, F, r0, t1, t2);
    if (n == 0) return 0;
    double px1 = x1 + t1 * A, py1 = y1 + t1 * B, px2 = x1 + t2 * A, py2 = y1 + t2 * B;
    if (n == kUnresolved || !zelgeo::AllFinite(px1, py1, px2, py2)) {
        if (!zelgeo::AllFinite(A, B, E, F, r0)) return 0;
        const double ka = zelgeo::UnitScale({A, B}), ke = zelgeo::UnitScale({E, F, r0});
        const double a = A * ka, b = B * ka;
        t1 = t2 = 0.0;
        n = CircleLineParameters(a, b, E * ke, F * ke, r0 * ke, t1, t2, true);
        if (n == 0) return 0;
        px1 = x1 + t1 * a / ke, py1 = y1 + t1 * b / ke;
        px2 = x1 + t2 * a / ke, py2 = y1 + t2 * b / ke;
        if (!zelgeo::AllFinite(px1, py1, px2, py2)) return 0;  // beyond the doubles
    }
    *rx1 = px1;
    *ry1 = py1;
    if (n == 2) {
        *rx2 = px2;
        *ry2 = py2;
    }
    return n;
}

// Up to two candidate points, as the slots of an answer hold them.
struct Pair {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// Writes the first `filled` slots of an answer (none, 1 or 2).
inline void Store(short filled, const Pair& p, double* rx1, double* ry1, double* rx2, double* ry2) {
    if (filled <= 0) return;
    *rx1 = p.x1;
    *ry1 = p.y1;
    if (filled == 2) {
        *rx2 = p.x2;
        *ry2 = p.y2;
    }
}

// The common path of circle against line: the count (0, 1 or 2) with the points in p, or
// -1 when the test of their sum fails (a point not finite, or the sum beyond the doubles)
// or the squares are too small to trust, for CarefulCircleLine to decide.
inline short CircleLinePoints(double x0, double y0, double r0, double x1, double y1, double x2,
                              double y2, Pair& p) {
    const double A = x2 - x1, B = y2 - y1, E = x0 - x1, F = y0 - y1;
    double t1 = 0.0, t2 = 0.0;
    const short n = CircleLineParameters(A, B, E, F, r0, t1, t2);
    if (n <= 0) return n;  // none, or kUnresolved for CarefulCircleLine
    p = {x1 + t1 * A, y1 + t1 * B, x1 + t2 * A, y1 + t2 * B};
    if (!zelgeo::FiniteSum(p.x1, p.y1, p.x2, p.y2)) return -1;
    return n;
}

// An export built on circle against line where the common path could not decide: the
// careful points, then choose(n, p) keeps what the export keeps of them (returning the
// count, rearranging p as the slots end); the circle's points fill the slots. Out of line,
// so that the common path needs no stack frame.
template <class Choose>
[[gnu::cold, gnu::noinline]] short CarefulCircleLineThen(double x0, double y0, double r0, double x1,
                                                         double y1, double x2, double y2,
                                                         double* rx1, double* ry1, double* rx2,
                                                         double* ry2, Choose choose) {
    Pair p;
    const short n = CarefulCircleLine(x0, y0, r0, x1, y1, x2, y2, &p.x1, &p.y1, &p.x2, &p.y2);
    if (n <= 0) return 0;
    const short count = choose(n, p);
    Store(n, p, rx1, ry1, rx2, ry2);
    return count;
}

// Circle against line, then choose as in CarefulCircleLineThen, the points in registers
// until the answer is written. Non-finite input ends in no point or in non-finite points,
// and nothing is written unless every point is finite.
template <class Choose>
inline short CircleLineThen(double x0, double y0, double r0, double x1, double y1, double x2,
                            double y2, double* rx1, double* ry1, double* rx2, double* ry2,
                            Choose choose) {
    Pair p;
    const short n = CircleLinePoints(x0, y0, r0, x1, y1, x2, y2, p);
    if (n < 0) [[unlikely]]
        return CarefulCircleLineThen(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2, choose);
    if (n == 0) return 0;
    const short count = choose(n, p);
    Store(n, p, rx1, ry1, rx2, ry2);
    return count;
}

// Every candidate kept (a function object, so that it inlines wherever it is passed).
struct KeepAll {
    short operator()(short n, Pair&) const { return n; }
};

// CircleSegment's quick rejection: whether the boxes of the circle and of the segment
// (those of GetMinmaxCircle and GetMinmaxLine, computed here in registers) touch. The
// circle's box is taken with the radius's magnitude: the line test squares r0, and an
// inverted box would reject segments that do cross.
inline bool BoxesTouch(double x0, double y0, double r0, double x1, double y1, double x2,
                       double y2) {
    const double r = std::fabs(r0);
    const double sxmin = std::min(x1, x2), sxmax = std::max(x1, x2);
    const double symin = std::min(y1, y2), symax = std::max(y1, y2);
    return !(x0 + r < sxmin || sxmax < x0 - r || y0 + r < symin || symax < y0 - r);
}

// Keeps of the n candidates of the line through (x1, y1) with direction (A, B) those on the
// segment: their count, with a lone second point moved into slot 1.
inline short KeepOnSegment(short n, Pair& p, double x1, double y1, double A, double B) {
    short count = 0;
    if (OnSegment(p.x1, p.y1, x1, y1, A, B)) {
        count = 1;
    } else if (n == 2) {
        // Only a second candidate can move up; a tangent's slot 2 was never filled.
        p.x1 = p.x2;
        p.y1 = p.y2;
    }
    if (n == 2 && OnSegment(p.x2, p.y2, x1, y1, A, B)) ++count;
    return count;
}

// Circle against segment, then choose(count, p) over the points on the segment. Non-finite
// input needs no test of its own: it fails the box test or CircleLineThen, which writes
// nothing then.
template <class Choose>
inline short CircleSegmentThen(double x0, double y0, double r0, double x1, double y1, double x2,
                               double y2, double* rx1, double* ry1, double* rx2, double* ry2,
                               Choose choose) {
    // A zero-length segment needs no test of its own either: its zero squared length ends
    // CircleLineParameters.
    if (!BoxesTouch(x0, y0, r0, x1, y1, x2, y2)) return 0;
    const double A = x2 - x1, B = y2 - y1;
    return CircleLineThen(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2, [=](short n, Pair& p) {
        return choose(KeepOnSegment(n, p, x1, y1, A, B), p);
    });
}

// Circle against circle from the centre difference (dx, dy): the position a of the common
// chord's foot along it and the half chord h over its length; 0, 1 (tangent) or 2 points;
// kUnresolved, unless rescaled, when the discriminant's leading term 2 * (R1 + R2) * L is
// below kAccurateBelowMin (its terms are of the fourth degree: they underflow from lengths
// of about 1e-77 on), for the caller to compute again on scaled lengths. A smaller leading
// term beside a larger L * L is harmless: the discriminant is then negative however it
// rounds.
inline short CircleCircleChord(double dx, double dy, double r1, double r2, double& a, double& h,
                               bool rescaled = false) {
    const double R1 = r1 * r1, R2 = r2 * r2;
    const double L = dx * dx + dy * dy, Q = R2 - R1;
    const double lead = 2.0 * (R1 + R2) * L;
    if (lead < kAccurateBelowMin) [[unlikely]] {
        if (!rescaled) return kUnresolved;
        if (L == 0.0) return 0;  // centres too close for the doubles beside the radii
    }
    const double D = lead - L * L - Q * Q;
    if (D < 0.0) return 0;
    const double k = 0.5 / L;
    a = 0.5 - Q * k;
    if (D == 0.0) [[unlikely]]
        return 1;
    h = std::sqrt(D) * k;
    return 2;
}

// CircleCircleChord again on the lengths scaled alike, which leaves a and h as they are,
// for squares that overflowed or underflowed; 0 for non-finite differences or radii.
inline short ScaledCircleCircle(double dx, double dy, double r1, double r2, double& a, double& h) {
    if (!zelgeo::AllFinite(dx, dy, r1, r2)) return 0;
    const double k = zelgeo::UnitScale({dx, dy, r1, r2});
    a = h = 0.0;
    return CircleCircleChord(dx * k, dy * k, r1 * k, r2 * k, a, h, true);
}

// CircleCircle where its common path found no finite points, or could not tell: the points
// tested one by one, then again on scaled lengths. Out of line, so that the common path
// needs no stack frame.
[[gnu::cold, gnu::noinline]] inline short CarefulCircleCircle(double x1, double y1, double r1,
                                                              double x2, double y2, double r2,
                                                              double* rx1, double* ry1, double* rx2,
                                                              double* ry2) {
    const double dx = x2 - x1, dy = y2 - y1;
    double a = 0.0, h = 0.0;
    short n = CircleCircleChord(dx, dy, r1, r2, a, h);
    if (n == 0) return 0;
    double mx = x1 + a * dx, my = y1 + a * dy;  // foot of the common chord
    double px1 = mx - dy * h, py1 = my + dx * h, px2 = mx + dy * h, py2 = my - dx * h;
    if (n == kUnresolved || !zelgeo::AllFinite(px1, py1, px2, py2)) {
        n = ScaledCircleCircle(dx, dy, r1, r2, a, h);
        if (n == 0) return 0;
        mx = x1 + a * dx, my = y1 + a * dy;
        px1 = mx - dy * h, py1 = my + dx * h, px2 = mx + dy * h, py2 = my - dx * h;
        if (!zelgeo::AllFinite(px1, py1, px2, py2)) return 0;  // beyond the doubles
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

// The common path of circle against circle: the count (0, 1 or 2) with the points in p (a
// touching point in slot 1), or -1 when the test of their sum fails or the squares are too
// small to trust, for CarefulCircleCircle to decide.
inline short CircleCirclePoints(double x1, double y1, double r1, double x2, double y2, double r2,
                                Pair& p) {
    // Non-finite input ends in no point or in non-finite points, refused below.
    if ((x1 == x2) & (y1 == y2)) return 0;
    const double dx = x2 - x1, dy = y2 - y1;
    double a = 0.0, h = 0.0;
    const short n = CircleCircleChord(dx, dy, r1, r2, a, h);
    if (n <= 0) return n;  // none, or kUnresolved for CarefulCircleCircle
    const double mx = x1 + a * dx, my = y1 + a * dy;  // foot of the common chord
    const double px1 = mx - dy * h, py1 = my + dx * h, px2 = mx + dy * h, py2 = my - dx * h;
    if (!zelgeo::FiniteSum(px1, py1, px2, py2)) return -1;
    if (n == 1) [[unlikely]]
        p = {mx, my, 0.0, 0.0};
    else
        p = {px1, py1, px2, py2};
    return n;
}

// As CarefulCircleLineThen, for circle against circle.
template <class Choose>
[[gnu::cold, gnu::noinline]] short CarefulCircleCircleThen(double x1, double y1, double r1,
                                                           double x2, double y2, double r2,
                                                           double* rx1, double* ry1, double* rx2,
                                                           double* ry2, Choose choose) {
    Pair p;
    const short n = CarefulCircleCircle(x1, y1, r1, x2, y2, r2, &p.x1, &p.y1, &p.x2, &p.y2);
    if (n <= 0) return 0;
    const short count = choose(n, p);
    Store(n, p, rx1, ry1, rx2, ry2);
    return count;
}

// As CircleLineThen, for circle against circle.
template <class Choose>
inline short CircleCircleThen(double x1, double y1, double r1, double x2, double y2, double r2,
                              double* rx1, double* ry1, double* rx2, double* ry2, Choose choose) {
    Pair p;
    const short n = CircleCirclePoints(x1, y1, r1, x2, y2, r2, p);
    if (n < 0) [[unlikely]]
        return CarefulCircleCircleThen(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2, choose);
    if (n == 0) return 0;
    const short count = choose(n, p);
    Store(n, p, rx1, ry1, rx2, ry2);
    return count;
}

// Whether direction d lies on the counterclockwise arc from s to e, both ends excluded.
inline int OnArc(double s, double e, double d) {
    if (!zelgeo::AllFinite(s, e, d)) return 0;
    s = Normalized(s);
    e = Normalized(e);
    d = Normalized(d);
    if (s < e) return (s < d && d < e) ? 1 : 0;
    return (d < e || s < d) ? 1 : 0;
}

// An arc's centre with its end angles brought into [0, 360] once, for the directions of
// several points. The ends must be finite (the arc exports refuse others first).
struct ArcSpan {
    double x, y, s, e;

    ArcSpan(double cx, double cy, double start, double end)
        : x(cx), y(cy), s(Normalized(start)), e(Normalized(end)) {}

    // OnArc for the direction of (px, py) from the centre; that direction is already in
    // [0, 360] (or NaN, which no arc holds, as OnArc refuses it).
    bool Holds(double px, double py) const {
        const double d = DirectionDegrees(px - x, py - y);
        if (s < e) return s < d && d < e;
        return d < e || s < d;
    }
};

// Keeps the candidates that lie on every given arc; a lone survivor of two is moved into
// the first slot.
template <typename... Arcs>
short KeepOnArcs(short n, Pair& p, const Arcs&... arcs) {
    auto holds = [&](double px, double py) { return (arcs.Holds(px, py) && ...); };
    if (n == 1) return holds(p.x1, p.y1) ? 1 : 0;
    if (n != 2) return 0;
    const bool first = holds(p.x1, p.y1);
    const bool second = holds(p.x2, p.y2);
    if (first) return second ? 2 : 1;
    if (!second) return 0;
    p.x1 = p.x2;
    p.y1 = p.y2;
    return 1;
}

}  // namespace zelgeo::core
