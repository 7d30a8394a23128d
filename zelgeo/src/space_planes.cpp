// Space geometry, intersections with planes: a line with a plane, three planes in a point,
// two planes in a line.
#include "space_vector.h"
#include "zelgeo.h"

using zelgeo::Cross;
using zelgeo::Dot;
using zelgeo::IsFinite;
using zelgeo::Store;
using zelgeo::Vec3;

extern "C" {

ZELGEO_API int ZELGEO_CALL GetIntersectionPointLineToPlane(double ox, double oy, double oz,
                                                           double nx, double ny, double nz,
                                                           double px, double py, double pz,
                                                           double dx, double dy, double dz,
                                                           double* x, double* y, double* z) {
    const Vec3 n{nx, ny, nz}, p{px, py, pz}, d{dx, dy, dz};
    const double den = Dot(n, d);
    if (den == 0.0) return 0;
    const double t = -Dot(n, p - Vec3{ox, oy, oz}) / den;
    const Vec3 r = p + t * d;
    if (!IsFinite(r)) return 0;  // overflowed: no representable point
    Store(r, x, y, z);
    return 1;
}

ZELGEO_API int ZELGEO_CALL GetIntersectionPoint3Planes(
    double ox1, double oy1, double oz1, double nx1, double ny1, double nz1, double ox2, double oy2,
    double oz2, double nx2, double ny2, double nz2, double ox3, double oy3, double oz3, double nx3,
    double ny3, double nz3, double* x, double* y, double* z) {
    const Vec3 n1{nx1, ny1, nz1}, n2{nx2, ny2, nz2}, n3{nx3, ny3, nz3};
    const Vec3 c23 = Cross(n2, n3), c31 = Cross(n3, n1), c12 = Cross(n1, n2);
    const double det = Dot(n1, c23);
    if (det == 0.0) return 0;
    // Each plane as N.X + h = 0; Cramer's rule.
    const double h1 = -Dot(Vec3{ox1, oy1, oz1}, n1);
    const double h2 = -Dot(Vec3{ox2, oy2, oz2}, n2);
    const double h3 = -Dot(Vec3{ox3, oy3, oz3}, n3);
    const Vec3 r{-(h1 * c23.x + h2 * c31.x + h3 * c12.x) / det,
                 -(h1 * c23.y + h2 * c31.y + h3 * c12.y) / det,
                 -(h1 * c23.z + h2 * c31.z + h3 * c12.z) / det};
    if (!IsFinite(r)) return 0;  // overflowed: no representable point
    Store(r, x, y, z);
    return 1;
}

ZELGEO_API int ZELGEO_CALL GetIntersectionLine2Planes(double ox1, double oy1, double oz1,
                                                      double nx1, double ny1, double nz1,
                                                      double ox2, double oy2, double oz2,
                                                      double nx2, double ny2, double nz2, double* x,
                                                      double* y, double* z, double* dx, double* dy,
                                                      double* dz) {
    const Vec3 n1{nx1, ny1, nz1}, n2{nx2, ny2, nz2};
    const Vec3 d = Cross(n1, n2);
    Store(d, dx, dy, dz);  // written even for parallel planes
    const double dd = Dot(d, d);
    if (dd == 0.0) return 0;
    const double h1 = -Dot(Vec3{ox1, oy1, oz1}, n1);
    const double h2 = -Dot(Vec3{ox2, oy2, oz2}, n2);
    const double a = h1 * n2.z - h2 * n1.z;
    const double b = h1 * n2.y - h2 * n1.y;
    const double c = h2 * n1.x - h1 * n2.x;
    // The point of the line nearest the origin.
    const Vec3 r{(a * d.y - b * d.z) / dd, -(a * d.x + c * d.z) / dd, (b * d.x + c * d.y) / dd};
    if (!IsFinite(r)) return 0;  // overflowed: no representable point
    Store(r, x, y, z);
    return 1;
}

}  // extern "C"
