// Space geometry, lines and segments: parallelism, perpendicular feet and the meeting
// point of two segments in space.
#include <cmath>

#include "finite_inputs.h"
#include "space_vector.h"
#include "zelgeo.h"

using zelgeo::Cross;
using zelgeo::Dot;
using zelgeo::IsFinite;
using zelgeo::IsZero;
using zelgeo::Length;
using zelgeo::Store;
using zelgeo::UnitScale;
using zelgeo::Vec3;

namespace {

constexpr double kParallelTolerance = 1e-7;
constexpr double kShortSegment = 0.0001;
constexpr double kSegmentsParallel = 0.0001;
constexpr double kSnapAbove = 10000.0;
constexpr double kSnapBelow = 1e-5;
constexpr double kSkewDistance = 0.001;

// One step of the normal snapping: compares `a` with a nonzero `b` and drops whichever is
// negligible against the other. Both tests use the ratio from before either assignment.
void SnapPair(double& a, double& b) {
    if (b == 0.0) return;
    const double r = std::fabs(a / b);
    if (r > kSnapAbove) b = 0.0;
    if (r < kSnapBelow) a = 0.0;
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL Parallel3(double x1, double y1, double z1, double x2, double y2,
                                     double z2, double x3, double y3, double z3, double x4,
                                     double y4, double z4) {
    Vec3 u{x2 - x1, y2 - y1, z2 - z1};
    if (IsZero(u)) return 0;
    NormalizeVector(&u.x, &u.y, &u.z);
    Vec3 v{x4 - x3, y4 - y3, z4 - z3};
    if (IsZero(v)) return 0;
    NormalizeVector(&v.x, &v.y, &v.z);
    return std::fabs(1.0 - std::fabs(Dot(u, v))) < kParallelTolerance ? 1 : 0;
}

ZELGEO_API int ZELGEO_CALL GetPerpend3(double x0, double y0, double z0, double x1, double y1,
                                       double z1, double x2, double y2, double z2, double* x,
                                       double* y, double* z) {
    const Vec3 p0{x0, y0, z0}, p1{x1, y1, z1}, p2{x2, y2, z2};
    const Vec3 d = p2 - p1, w = p0 - p1;
    if (IsZero(d)) return 0;
    double t = Dot(w, d) / Dot(d, d);
    if (!std::isfinite(t)) {
        // d.d underflowed or a square overflowed: the offset and the direction scaled each
        // to unit size, and the ratio of their scales put back.
        if (!IsFinite(d) || !IsFinite(w)) return 0;
        const double kw = UnitScale({w.x, w.y, w.z}), kd = UnitScale({d.x, d.y, d.z});
        const Vec3 sd = kd * d;
        t = Dot(kw * w, sd) / Dot(sd, sd) * (kd / kw);
    }
    const Vec3 foot = (1.0 - t) * p1 + t * p2;
    if (!IsFinite(foot)) return 0;  // no representable foot
    Store(foot, x, y, z);
    return 1;
}

ZELGEO_API int ZELGEO_CALL GetIntersection3(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double x3, double y3, double z3, double x4,
                                            double y4, double z4, double* x, double* y, double* z) {
    const Vec3 p1{x1, y1, z1}, p2{x2, y2, z2}, p3{x3, y3, z3}, p4{x4, y4, z4};
    // The tolerances below are absolute lengths, so nothing is rescaled: where a length, the
    // plane's normal or the distance from it overflows (or a coordinate is not finite), the
    // segments are not compared at all (-1, nothing written).
    Vec3 u = p2 - p1;
    const double lengthU = Length(u);
    if (!(lengthU >= kShortSegment) || !std::isfinite(lengthU)) return -1;
    Vec3 v = p4 - p3;
    const double lengthV = Length(v);
    if (!(lengthV >= kShortSegment) || !std::isfinite(lengthV)) return -1;
    if (!IsFinite(p1) || !IsFinite(p3)) return -1;
    NormalizeVector(&u.x, &u.y, &u.z);
    NormalizeVector(&v.x, &v.y, &v.z);
    if (std::fabs(1.0 - std::fabs(Dot(u, v))) < kSegmentsParallel) return 0;

    if (p1 == p3 || p1 == p4) {
        Store(p1, x, y, z);
        return 1;
    }
    if (p2 == p3 || p2 == p4) {
        Store(p2, x, y, z);
        return 1;
    }

    // Normal of the plane through P1, P2, P3; a component negligible against another is
    // dropped so that a plane nearly parallel to a coordinate plane is treated as one.
    Vec3 m = Cross(p1 - p3, p2 - p3);
    if (!std::isfinite(Length(m))) return -1;
    SnapPair(m.x, m.y);
    SnapPair(m.y, m.z);
    SnapPair(m.z, m.x);
    if (IsZero(m)) {
        Store(p3, x, y, z);
        return -1;
    }
    const double offPlane = std::fabs(Dot(m, p4) - Dot(m, p1)) / Length(m);
    if (!(offPlane < kSkewDistance)) return -1;

    // Meet the projections on the coordinate planes; a projection whose lines are parallel
    // leaves its pair at 0 and is not used below, since its normal component is 0.
    double xyX = 0.0, xyY = 0.0, yzY = 0.0, yzZ = 0.0, zxZ = 0.0, zxX = 0.0;
    GetIntersection(x1, y1, x2, y2, x3, y3, x4, y4, &xyX, &xyY);
    GetIntersection(y1, z1, y2, z2, y3, z3, y4, z4, &yzY, &yzZ);
    GetIntersection(z1, x1, z2, x2, z3, x3, z4, x4, &zxZ, &zxX);

    Vec3 r{0.0, 0.0, 0.0};
    if (m.x != 0.0) {
        r.y = yzY;
        r.z = yzZ;
    }
    if (m.y != 0.0) {
        r.x = zxX;
        r.z = zxZ;
    }
    if (m.z != 0.0) {
        r.x = xyX;
        r.y = xyY;
    }
    // With a single nonzero component the plane is a coordinate plane: its own
    // coordinate is the one no projection gave.
    if (m.x == 0.0 && m.y == 0.0) r.z = z3;
    if (m.y == 0.0 && m.z == 0.0) r.x = x3;
    if (m.z == 0.0 && m.x == 0.0) r.y = y3;
    if (!IsFinite(r)) return -1;
    Store(r, x, y, z);
    return 1;
}

}  // extern "C"
