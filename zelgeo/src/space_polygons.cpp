// Space geometry, polygons and polylines: normals, reversal and the point-in-polygon test.
// A polygon is walked along the edges i -> i+1 only; a closed one repeats its first vertex.
#include <cmath>

#include "space_vector.h"
#include "zelgeo.h"

using zelgeo::Cross;
using zelgeo::Dot;
using zelgeo::Length;
using zelgeo::Store;
using zelgeo::Vec3;

namespace {

constexpr double kPi = 3.141592653589793;

Vec3 Vertex(const double* x, const double* y, const double* z, int i) {
    return {x[i], y[i], z[i]};
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL GetNormalVector(int n, const double* x, const double* y, const double* z,
                                           double* nx, double* ny, double* nz) {
    // Newell's sums without a closing edge: twice the area times the unit normal.
    Vec3 sum{0.0, 0.0, 0.0};
    for (int i = 0; i < n - 1; ++i) {
        sum.x += (y[i] - y[i + 1]) * (z[i] + z[i + 1]);
        sum.y += (z[i] - z[i + 1]) * (x[i] + x[i + 1]);
        sum.z += (x[i] - x[i + 1]) * (y[i] + y[i + 1]);
    }
    Store(sum, nx, ny, nz);
    return 1;
}

ZELGEO_API int ZELGEO_CALL GetNormalVector3(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double x3, double y3, double z3, double* nx,
                                            double* ny, double* nz) {
    const Vec3 p2{x2, y2, z2};
    Store(Cross(Vec3{x3, y3, z3} - p2, Vec3{x1, y1, z1} - p2), nx, ny, nz);
    return 1;
}

ZELGEO_API int ZELGEO_CALL ReversePolyline(int n, double* x, double* y, double* z) {
    for (int k = 0, j = n - 1; k < n / 2; ++k, --j) {
        const double tx = x[k], ty = y[k], tz = z[k];
        x[k] = x[j];
        y[k] = y[j];
        z[k] = z[j];
        x[j] = tx;
        y[j] = ty;
        z[j] = tz;
    }
    return 1;
}

ZELGEO_API int ZELGEO_CALL Inside(double px, double py, double pz, int n, const double* x,
                                  const double* y, const double* z) {
    Vec3 normal{};
    GetNormalVector(n, x, y, z, &normal.x, &normal.y, &normal.z);
    NormalizeVector(&normal.x, &normal.y, &normal.z);
    const double nn = Dot(normal, normal);
    if (nn == 0.0) return 0;

    // Project the point onto the polygon's plane first, so height above it does not count.
    Vec3 p{px, py, pz};
    const double t = Dot(Vertex(x, y, z, 0) - p, normal) / nn;
    p = p + t * normal;

    // Winding: the signed angles the edges subtend at the point, signed by the normal.
    double sum = 0.0;
    for (int i = 0; i < n - 1; ++i) {
        const Vec3 a = Vertex(x, y, z, i) - p;
        const Vec3 b = Vertex(x, y, z, i + 1) - p;
        const Vec3 c = Cross(a, b);
        double sine = Length(c);
        if (Dot(c, normal) < 0.0) sine = -sine;
        const double cosine = Dot(a, b);
        // A point on an edge adds pi; a point on a vertex adds nothing.
        if (sine != 0.0 || cosine != 0.0) sum += std::atan2(sine, cosine);
    }
    return std::fabs(sum) > kPi ? 1 : 0;
}

}  // extern "C"
