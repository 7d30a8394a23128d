// Min-max boxes of single primitives, the empty box, and growing a box by a point.
#include <algorithm>
#include <cmath>
#include <utility>

#include "zelgeo.h"

namespace {

// Computes axis-aligned boxes and hands them back through six caller-owned pointers, keeping no
// state between calls. The primitive functions overwrite whatever box was there, whereas
// SetMinmaxXYZ reads the existing box and widens it. Accumulating a box over many points therefore
// starts with ClearMinmax, followed by one SetMinmaxXYZ per point. Extruded primitives span z to z
// + h, and angles are in degrees.
constexpr double kLargest = 1.7976931348623157e308;
constexpr double kRadPerDeg = 0.017453292519943295;

// The bounds arrive by value, so they are all computed before the first write. The pointers are
// not checked; all six must be valid.
void Store(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax, double* zmax,
           double x0, double y0, double z0, double x1, double y1, double z1) {
    *xmin = x0;
    *ymin = y0;
    *zmin = z0;
    *xmax = x1;
    *ymax = y1;
    *zmax = z1;
}

}  // namespace

extern "C" {

// The empty box is inverted, minimum above maximum, so the first finite point added replaces both
// bounds on each axis.
ZELGEO_API void ZELGEO_CALL ClearMinmax(double* xmin, double* ymin, double* zmin, double* xmax,
                                        double* ymax, double* zmax) {
    Store(xmin, ymin, zmin, xmax, ymax, zmax, kLargest, kLargest, kLargest, -kLargest, -kLargest,
          -kLargest);
}

ZELGEO_API void ZELGEO_CALL SetMinmaxXYZ(double x, double y, double z, double* xmin, double* ymin,
                                         double* zmin, double* xmax, double* ymax, double* zmax) {
    // Both bounds are tested independently, not with else, because the first point in an empty box
    // must set both. A NaN coordinate fails both comparisons and leaves its axis unchanged.
    if (*xmax < x) *xmax = x;
    if (*ymax < y) *ymax = y;
    if (z > *zmax) *zmax = z;
    if (x < *xmin) *xmin = x;
    if (y < *ymin) *ymin = y;
    if (z < *zmin) *zmin = z;
}

ZELGEO_API void ZELGEO_CALL GetMinmaxPoint(double x, double y, double z, double* xmin, double* ymin,
                                           double* zmin, double* xmax, double* ymax, double* zmax) {
    Store(xmin, ymin, zmin, xmax, ymax, zmax, x, y, z, x, y, z);
}

ZELGEO_API void ZELGEO_CALL GetMinmaxLine(double x1, double y1, double x2, double y2, double z,
                                          double h, double* xmin, double* ymin, double* zmin,
                                          double* xmax, double* ymax, double* zmax) {
    // Taking min and max of z and z + h allows a negative height: z = 5, h = -2 gives 3 to 5.
    Store(xmin, ymin, zmin, xmax, ymax, zmax, std::min(x1, x2), std::min(y1, y2),
          std::min(z, z + h), std::max(x1, x2), std::max(y1, y2), std::max(z, z + h));
}

ZELGEO_API void ZELGEO_CALL GetMinmaxCircle(double x, double y, double r, double z, double h,
                                            double* xmin, double* ymin, double* zmin, double* xmax,
                                            double* ymax, double* zmax) {
    // Needs r >= 0; a negative radius would swap the x and y bounds.
    Store(xmin, ymin, zmin, xmax, ymax, zmax, x - r, y - r, std::min(z, z + h), x + r, y + r,
          std::max(z, z + h));
}

// The arc runs counterclockwise from s to e, both expected within 0 to 360, since extremes are
// tested only at 90, 180 and 270. When s equals e neither branch runs, and the box is that single
// point, not a full circle.
ZELGEO_API void ZELGEO_CALL GetMinmaxArc(double x, double y, double r, double s, double e, double z,
                                         double h, double* xmin, double* ymin, double* zmin,
                                         double* xmax, double* ymax, double* zmax) {
    // The box of the two end points first; then the axis extremes the arc passes.
    double ex0 = x + r * std::cos(s * kRadPerDeg), ey0 = y + r * std::sin(s * kRadPerDeg);
    double ex1 = x + r * std::cos(e * kRadPerDeg), ey1 = y + r * std::sin(e * kRadPerDeg);
    if (ex0 > ex1) std::swap(ex0, ex1);
    if (ey0 > ey1) std::swap(ey0, ey1);
    double bx0 = ex0, by0 = ey0, bx1 = ex1, by1 = ey1;
    // No test for 0 degrees is needed here: within 0 to 360, such an arc reaches it only at an end
    // point, already in the box.
    if (s < e) {
        if (s <= 90 && 90 <= e) by1 = y + r;
        if (s <= 180 && 180 <= e) bx0 = x - r;
        if (s <= 270 && 270 <= e) by0 = y - r;
    } else if (e < s) {
        // Through 0 degrees: xmax is always on the arc; drop the extremes it misses.
        bx0 = x - r;
        by0 = y - r;
        bx1 = x + r;
        by1 = y + r;
        // For s = 350, e = 100 the top stays y + r, while 180 and 270 lie in the gap, so left and
        // bottom fall back to the end points, about x - 0.17r and y - 0.17r.
        if (e <= 90 && 90 <= s) by1 = ey1;
        if (e <= 180 && 180 <= s) bx0 = ex0;
        if (e <= 270 && 270 <= s) by0 = ey0;
    }
    Store(xmin, ymin, zmin, xmax, ymax, zmax, bx0, by0, std::min(z, z + h), bx1, by1,
          std::max(z, z + h));
}

ZELGEO_API void ZELGEO_CALL GetMinmaxRectItem(double x1, double y1, double x2, double y2,
                                              double* xmin, double* ymin, double* zmin,
                                              double* xmax, double* ymax, double* zmax) {
    // The rectangle is flat, so z is fixed at 0; any two opposite corners will do.
    Store(xmin, ymin, zmin, xmax, ymax, zmax, std::min(x1, x2), std::min(y1, y2), 0.0,
          std::max(x1, x2), std::max(y1, y2), 0.0);
}

ZELGEO_API void ZELGEO_CALL GetMinmax3DLine(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double* xmin, double* ymin, double* zmin,
                                            double* xmax, double* ymax, double* zmax) {
    Store(xmin, ymin, zmin, xmax, ymax, zmax, std::min(x1, x2), std::min(y1, y2), std::min(z1, z2),
          std::max(x1, x2), std::max(y1, y2), std::max(z1, z2));
}

}  // extern "C"
