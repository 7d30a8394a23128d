// Space geometry, transforms: projection onto a plane, rotation about an axis, and the
// change into and out of a plane's own frame. Each rotation builds its transform afresh as
// a product of elementary matrices, local to the call, so nothing is shared between calls.
#include <cmath>

#include "space_vector.h"
#include "transform_matrix.h"
#include "zelgeo.h"

using zelgeo::Apply;
using zelgeo::Dot;
using zelgeo::Identity;
using zelgeo::RotationX;
using zelgeo::RotationY;
using zelgeo::RotationZ;
using zelgeo::Transform;
using zelgeo::Translation;
using zelgeo::Vec3;

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;

// A normal's lengths: L = |N| and M = |(Ny, Nz)|, the length left after turning about X.
struct NormalFrame {
    double l, m;
};

NormalFrame FrameOf(double nx, double ny, double nz) {
    return {std::sqrt(nx * nx + ny * ny + nz * nz), std::sqrt(ny * ny + nz * nz)};
}

bool AlongPlusZ(double nx, double ny, double nz) {
    return nx == 0.0 && ny == 0.0 && nz > 0.0;
}

bool AtOrigin(double ox, double oy, double oz) {
    return ox == 0.0 && oy == 0.0 && oz == 0.0;
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL ProjectXYZtoPlane(double* x, double* y, double* z, double ox, double oy,
                                             double oz, double nx, double ny, double nz) {
    const Vec3 p{*x, *y, *z}, n{nx, ny, nz};
    const double t = Dot(Vec3{ox, oy, oz} - p, n);
    const Vec3 r = p + t * n;
    *x = r.x;
    *y = r.y;
    *z = r.z;
    return 1;
}

ZELGEO_API void ZELGEO_CALL RotateXYZ(double* x, double* y, double* z, double ox, double oy,
                                      double oz, double ax, double ay, double az, double angle) {
    const auto [l, m] = FrameOf(ax, ay, az);
    if (l == 0.0) return;
    const double theta = angle * kRadPerDeg;
    // Move O to the origin, turn the axis onto +Z, rotate about Z, and undo the first two.
    Transform g = Identity();
    g = g * Translation(-ox, -oy, -oz);
    if (m != 0.0) g = g * RotationX(ay / m, az / m);
    g = g * RotationY(-ax / l, m / l);
    g = g * RotationZ(std::sin(theta), std::cos(theta));
    g = g * RotationY(ax / l, m / l);
    if (m != 0.0) g = g * RotationX(-ay / m, az / m);
    g = g * Translation(ox, oy, oz);
    Apply(g, x, y, z);
}

ZELGEO_API int ZELGEO_CALL RotateXYZtoPlane(double* x, double* y, double* z, double ox, double oy,
                                            double oz, double nx, double ny, double nz) {
    Transform g = Identity();
    if (AlongPlusZ(nx, ny, nz)) {
        if (AtOrigin(ox, oy, oz)) return 1;
        g = g * Translation(-ox, -oy, -oz);
    } else {
        const auto [l, m] = FrameOf(nx, ny, nz);
        if (l == 0.0) return 1;  // no normal, no frame: the point is left as it is
        g = g * Translation(-ox, -oy, -oz);
        if (m != 0.0) g = g * RotationX(ny / m, nz / m);
        g = g * RotationY(-nx / l, m / l);
    }
    Apply(g, x, y, z);
    return 1;
}

ZELGEO_API int ZELGEO_CALL RevRotateXYZtoPlane(double* x, double* y, double* z, double ox,
                                               double oy, double oz, double nx, double ny,
                                               double nz) {
    Transform g = Identity();
    if (AlongPlusZ(nx, ny, nz)) {
        if (AtOrigin(ox, oy, oz)) return 1;
        g = g * Translation(ox, oy, oz);
    } else {
        const auto [l, m] = FrameOf(nx, ny, nz);
        if (l == 0.0) return 1;  // the same choice as RotateXYZtoPlane, so the pair undoes
        g = g * RotationY(nx / l, m / l);
        if (m != 0.0) g = g * RotationX(-ny / m, nz / m);
        g = g * Translation(ox, oy, oz);
    }
    Apply(g, x, y, z);
    return 1;
}

}  // extern "C"
