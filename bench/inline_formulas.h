// The intersection formulas written out in the benchmark itself, the fastest the library's
// exports could be: the same operations in the same order, inlined into the calling loop
// with no call through a pointer. Same signatures as the exports, so one benchmark body
// serves both.
#pragma once

#include <cmath>

namespace inlined {

// Moves a by one turn per pass, so the cost grows with its size: -450 becomes -90, then 270. Both
// ends stay as they are, so 0 and 360 remain two values for one direction. NaN fails the loop test
// and comes back unchanged.
inline double NormalizeDegree(double a) {
    while (a < 0.0 || a > 360.0) {
        if (a < 0.0) a += 360.0;
        if (a > 360.0) a -= 360.0;
    }
    return a;
}

inline double SubKakudoD(double dx, double dy) {
    // Signed zeros would otherwise matter: atan2(0.0, -0.0) is pi, which would give 180 for a zero
    // vector.
    if (dx == 0.0 && dy == 0.0) return 0.0;
    // atan2 covers -180 to 180 after the scaling, so the vector (0, -1) gives -90 and is returned
    // as 270.
    return NormalizeDegree(std::atan2(dy, dx) * 57.29577951308232);
}

inline int OnArcCheck(double s, double e, double d) {
    s = NormalizeDegree(s);
    e = NormalizeDegree(e);
    d = NormalizeDegree(d);
    if (s < e) return s < d && d < e;
    // Here the arc runs through 0, so one side is enough: from 350 to 10, direction 5 passes by d
    // < e, while 20 fails both tests. With s equal to e, any direction with another value passes.
    // The ends themselves never count, in either branch.
    return d < e || s < d;
}

inline short GetIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y) {
    const double A = x2 - x1, B = y2 - y1, C = x4 - x3, D = y4 - y3;
    // Cramer's rule for x1 + t * A = x3 + u * C and the same in y. Zero means parallel lines,
    // coincident ones included, or a segment without length; x and y are then left unwritten.
    const double det = C * B - D * A;
    if (det == 0.0) return 0;
    const double E = x3 - x1, F = y3 - y1;
    const double t = (C * F - E * D) / det;
    const double u = (A * F - B * E) / det;
    *x = x1 + t * A;
    *y = y1 + t * B;
    // The point is written for -1 too: the extended lines cross, but outside at least one segment.
    // For (0,0)-(2,0) and (1,-1)-(1,1), det is -4, t and u are 0.5, and the result is 1 with (1,
    // 0).
    return (0.0 <= t && t <= 1.0 && 0.0 <= u && u <= 1.0) ? 1 : -1;
}

inline short GetInterCircleLine(double x0, double y0, double r0, double x1, double y1, double x2,
                                double y2, double* rx1, double* ry1, double* rx2, double* ry2) {
    const double A = x2 - x1, B = y2 - y1, L = A * A + B * B;
    if (L == 0.0) return 0;
    const double E = x0 - x1, F = y0 - y1;
    const double cross = F * A - E * B;
    // This is L times (r0 squared minus the squared distance from centre to line), so its sign
    // tells miss, tangent or two points without a square root.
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
    // As s is positive, the first point is the one met first going from (x1, y1) to (x2, y2).
    // Radius 5 at the origin with (-10,3)-(10,3): D is 6400, t1 is 0.3 and t2 is 0.7, giving x =
    // -4 and 4.
    const double t1 = (dot - s) / L, t2 = (dot + s) / L;
    *rx1 = x1 + t1 * A;
    *ry1 = y1 + t1 * B;
    *rx2 = x1 + t2 * A;
    *ry2 = y1 + t2 * B;
    return 2;
}

inline short GetInterCircleSegment(double x0, double y0, double r0, double x1, double y1, double x2,
                                   double y2, double* rx1, double* ry1, double* rx2, double* ry2) {
    const double A = x2 - x1, B = y2 - y1;
    if (A == 0.0 && B == 0.0) return 0;
    // The boxes of the circle and of the segment; touching boxes pass.
    const double sxmin = x1 < x2 ? x1 : x2, sxmax = x1 < x2 ? x2 : x1;
    const double symin = y1 < y2 ? y1 : y2, symax = y1 < y2 ? y2 : y1;
    if (x0 + r0 < sxmin || sxmax < x0 - r0 || y0 + r0 < symin || symax < y0 - r0) return 0;
    const short n = GetInterCircleLine(x0, y0, r0, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
    if (n <= 0) return 0;
    // The longer extent is the divisor; it cannot be zero, because a segment without length has
    // already returned.
    const bool useX = std::fabs(B) < std::fabs(A);
    auto onSegment = [&](double rx, double ry) {
        const double s = useX ? (rx - x1) / A : (ry - y1) / B;
        return 0.0 <= s && s <= 1.0;
    };
    short count = 0;
    // A lone hit must end up in the first slot, since SelectOnArcs reads only that one for a count
    // of 1. With 0 returned, the slots may still hold rejected points.
    if (onSegment(*rx1, *ry1)) {
        count = 1;
    } else {
        *rx1 = *rx2;
        *ry1 = *ry2;
    }
    if (n == 2 && onSegment(*rx2, *ry2)) ++count;
    return count;
}

inline short GetInterCircleCircle(double x1, double y1, double r1, double x2, double y2, double r2,
                                  double* rx1, double* ry1, double* rx2, double* ry2) {
    if (x1 == x2 && y1 == y2) return 0;
    const double R1 = r1 * r1, R2 = r2 * r2;
    const double dx = x2 - x1, dy = y2 - y1;
    const double L = dx * dx + dy * dy, Q = R2 - R1;
    const double D = 2.0 * (R1 + R2) * L - L * L - Q * Q;
    if (D < 0.0) return 0;
    const double k = 0.5 / L;
    // The fraction of the way from the first centre to the second at which the common chord
    // crosses; 0.5 for equal radii.
    const double a = 0.5 - Q * k;
    const double mx = x1 + a * dx, my = y1 + a * dy;
    if (D == 0.0) {
        *rx1 = mx;
        *ry1 = my;
        return 1;
    }
    // Half the chord as a fraction of the centre distance. Radii 5 with centres (0,0) and (8,0): D
    // is 2304, k is 1/128, h is 0.375, and the points are (4, 3) and (4, -3).
    const double h = std::sqrt(D) * k;
    *rx1 = mx - dy * h;
    *ry1 = my + dx * h;
    *rx2 = mx + dy * h;
    *ry2 = my - dx * h;
    return 2;
}

// The common selection of the arc functions over n candidates of the full circles.
template <class Passes>
inline short SelectOnArcs(short n, double* rx1, double* ry1, double* rx2, double* ry2,
                          Passes passes) {
    if (n == 1) return passes(*rx1, *ry1) ? 1 : 0;
    if (n != 2) return 0;
    const bool first = passes(*rx1, *ry1);
    // Both points are tested before the second may be copied over the first.
    const bool second = passes(*rx2, *ry2);
    if (first) return second ? 2 : 1;
    if (second) {
        *rx1 = *rx2;
        *ry1 = *ry2;
        return 1;
    }
    return 0;
}

inline auto OnArc(double x0, double y0, double s, double e) {
    // Captured by value, so the returned test does not depend on the parameters of this call.
    return [=](double x, double y) { return OnArcCheck(s, e, SubKakudoD(x - x0, y - y0)) == 1; };
}

inline short GetInterArcLine(double x0, double y0, double r, double s, double e, double x1,
                             double y1, double x2, double y2, double* rx1, double* ry1, double* rx2,
                             double* ry2) {
    const short n = GetInterCircleLine(x0, y0, r, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
    return SelectOnArcs(n, rx1, ry1, rx2, ry2, OnArc(x0, y0, s, e));
}

inline short GetInterArcSegment(double x0, double y0, double r, double s, double e, double x1,
                                double y1, double x2, double y2, double* rx1, double* ry1,
                                double* rx2, double* ry2) {
    // The segment has already dropped points and packed the rest, so the arc test sees only n
    // survivors.
    const short n = GetInterCircleSegment(x0, y0, r, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
    return SelectOnArcs(n, rx1, ry1, rx2, ry2, OnArc(x0, y0, s, e));
}

inline short GetInterCircleArc(double x1, double y1, double r1, double x2, double y2, double r2,
                               double s2, double e2, double* rx1, double* ry1, double* rx2,
                               double* ry2) {
    const short n = GetInterCircleCircle(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2);
    // Only the second shape is an arc, so directions are taken from (x2, y2) alone.
    return SelectOnArcs(n, rx1, ry1, rx2, ry2, OnArc(x2, y2, s2, e2));
}

inline short GetInterArcArc(double x1, double y1, double r1, double s1, double e1, double x2,
                            double y2, double r2, double s2, double e2, double* rx1, double* ry1,
                            double* rx2, double* ry2) {
    const short n = GetInterCircleCircle(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2);
    const auto on1 = OnArc(x1, y1, s1, e1);
    const auto on2 = OnArc(x2, y2, s2, e2);
    return SelectOnArcs(n, rx1, ry1, rx2, ry2,
                        [&](double x, double y) { return on1(x, y) && on2(x, y); });
}

}  // namespace inlined
