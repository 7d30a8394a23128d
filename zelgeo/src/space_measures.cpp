// Space geometry, distances and angles between points, lines and planes.
#include <algorithm>
#include <cmath>

#include "space_vector.h"
#include "zelgeo.h"

using zelgeo::Cross;
using zelgeo::Dot;
using zelgeo::Length;
using zelgeo::Vec3;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Rounding can push the cosine of (anti)parallel vectors just past +-1, where acos has no
// value; clamping gives the angle 0 or pi they really have. NaN passes through.
double AcosClamped(double q) {
    return std::acos(std::clamp(q, -1.0, 1.0));
}

}  // namespace

extern "C" {

ZELGEO_API double ZELGEO_CALL GetDistancePointToLine(double px, double py, double pz, double x0,
                                                     double y0, double z0, double dx, double dy,
                                                     double dz) {
    const Vec3 d{dx, dy, dz};
    const double dd = Dot(d, d);
    // A zero direction names no line; the result is 0, which callers cannot tell from a point on
    // the line.
    if (dd == 0.0) return 0.0;
    const Vec3 w = Vec3{px, py, pz} - Vec3{x0, y0, z0};
    // The inner product is perpendicular to d, so the outer one has length |w| |d|^2 sin(angle),
    // and dividing by dd leaves the distance. With w = (0,3,0) and d = (2,0,0) the products are
    // (0,0,-6) and (0,-12,0), and 12 / 4 = 3.
    return Length(Cross(Cross(w, d), d)) / dd;
}

ZELGEO_API double ZELGEO_CALL GetDistance2Lines(double x1, double y1, double z1, double ux,
                                                double uy, double uz, double x2, double y2,
                                                double z2, double vx, double vy, double vz) {
    const Vec3 c = Cross(Vec3{ux, uy, uz}, Vec3{vx, vy, vz});
    const double cc = Dot(c, c);
    // The shortest join of two skew lines runs along c, so any vector between the lines, projected
    // on c, gives its length.
    if (cc != 0.0) return std::fabs(Dot(Vec3{x2, y2, z2} - Vec3{x1, y1, z1}, c)) / std::sqrt(cc);
    // Parallel lines have no single common normal, but each point of one is equally far from the
    // other.
    return GetDistancePointToLine(x2, y2, z2, x1, y1, z1, ux, uy, uz);
}

ZELGEO_API double ZELGEO_CALL GetDistancePointToPlane(double px, double py, double pz, double ox,
                                                      double oy, double oz, double nx, double ny,
                                                      double nz) {
    const Vec3 n{nx, ny, nz};
    const double nn = Dot(n, n);
    if (nn == 0.0) return 0.0;
    const double h = Dot(Vec3{px, py, pz}, n) - Dot(Vec3{ox, oy, oz}, n);
    // The normal need not have unit length. For n = (0,0,2), a point at z = 5 and a plane at z =
    // 2, h is 6 and the root of 36 / 4 is 3.
    return std::sqrt(std::fabs(h * h / nn));
}

ZELGEO_API double ZELGEO_CALL GetAngle2Vectors(double ax, double ay, double az, double bx,
                                               double by, double bz) {
    const Vec3 a{ax, ay, az}, b{bx, by, bz};
    const double q = Dot(a, a) * Dot(b, b);
    if (q == 0.0) return 0.0;
    return AcosClamped(Dot(a, b) / std::sqrt(q));
}

ZELGEO_API double ZELGEO_CALL GetAngleLineToPlane(double x0, double y0, double z0, double dx,
                                                  double dy, double dz, double ox, double oy,
                                                  double oz, double nx, double ny, double nz) {
    (void)x0, (void)y0, (void)z0, (void)ox, (void)oy, (void)oz;  // an angle needs no position
    const Vec3 d{dx, dy, dz}, n{nx, ny, nz};
    const double q = Dot(d, d) * Dot(n, n);
    if (q == 0.0) return 0.0;
    // The result is signed, from -pi/2 to pi/2: positive when d points to the side n points to, 0
    // when the line is parallel to the plane.
    return kHalfPi - AcosClamped(Dot(d, n) / std::sqrt(q));
}

ZELGEO_API double ZELGEO_CALL GetAngle2Planes(double ox1, double oy1, double oz1, double nx1,
                                              double ny1, double nz1, double ox2, double oy2,
                                              double oz2, double nx2, double ny2, double nz2) {
    (void)ox1, (void)oy1, (void)oz1, (void)ox2, (void)oy2, (void)oz2;
    // This is the angle between the normals, from 0 to pi, so flipping one normal turns an angle g
    // into pi - g.
    return GetAngle2Vectors(nx1, ny1, nz1, nx2, ny2, nz2);
}

}  // extern "C"
