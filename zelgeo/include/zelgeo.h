/*
 * zelgeo.h - geometry service library for add-on commands of the host.
 *
 * Library version 3.1.0.3 (module zelgeo3.dll on Windows, libzelgeo.so.3 on Linux).
 * Every function below exists since 3.1.0.3 unless its comment says otherwise.
 *
 * Calling rules shared by all exports:
 *  - Plain C linkage, undecorated names, the Windows API calling convention on 32-bit
 *    Windows (ZELGEO_CALL); add-on commands bind to each export by name.
 *  - Doubles are passed by value; results come back through caller-supplied pointers
 *    (one per component) or as the return value. Integer results are 16-bit (short) or
 *    32-bit (int) exactly as declared; the width is part of the interface.
 *  - Output pointers that a function does not write in a given case keep what the caller
 *    put there. Every pointer is owned by the caller and must stay valid for the call only;
 *    the library keeps none of them.
 *  - Plane angles are degrees counterclockwise from +X unless stated (SubKakudo and the
 *    three-dimensional angle functions answer in radians). Comparisons are exact unless a
 *    tolerance is stated. Text is NUL-terminated code page 932 (Shift-JIS) bytes.
 *  - No export throws, prints or shows anything; failure is reported through results.
 *  - Threads: the library takes no locks. Call it from one thread at a time; the beep
 *    counter is shared by the whole process.
 */
#ifndef ZELGEO_H
#define ZELGEO_H

#if defined(_WIN32) && !defined(_WIN64)
#define ZELGEO_CALL __stdcall
#else
#define ZELGEO_CALL
#endif

#if defined(_WIN32)
#define ZELGEO_API
#elif defined(__GNUC__)
#define ZELGEO_API __attribute__((visibility("default")))
#else
#define ZELGEO_API
#endif

#define ZELGEO_VERSION_MAJOR 3
#define ZELGEO_VERSION_MINOR 1
#define ZELGEO_VERSION_BUILD 0
#define ZELGEO_VERSION_REVISION 3
#define ZELGEO_VERSION_STRING "3, 1, 0, 3"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Angles and vectors ------------------------------------------------------------- */

/* Direction angle of (dx, dy) in radians, in [0, 2*pi). (0, 0) gives 0.0. */
ZELGEO_API double ZELGEO_CALL SubKakudo(double dx, double dy);

/* Direction angle of (dx, dy) in degrees, brought into [0, 360] by the NormalizeDegree
 * rule. (0, 0) gives 0.0. Every plane angle the library measures comes from here. */
ZELGEO_API double ZELGEO_CALL SubKakudoD(double dx, double dy);

/* Brings *a into the closed range [0, 360] by whole turns, writes it back and returns it.
 * 360 stays 360, 720 becomes 360, -360 becomes 0; a value already in range is untouched.
 * Values of any magnitude are reduced exactly (as the stepwise rule would, without its
 * unbounded loop). An infinite or NaN *a gives NaN, written back and returned. */
ZELGEO_API double ZELGEO_CALL NormalizeDegree(double* a);

/* Divides (*x, *y, *z) by its length; a zero vector is left unchanged. */
ZELGEO_API void ZELGEO_CALL NormalizeVector(double* x, double* y, double* z);

/* ax*bx + ay*by. */
ZELGEO_API double ZELGEO_CALL InnerProduct2(double ax, double ay, double bx, double by);

/* ax*by - ay*bx: positive when b lies counterclockwise of a. */
ZELGEO_API double ZELGEO_CALL OuterProduct2(double ax, double ay, double bx, double by);

/* ax*bx + ay*by + az*bz. */
ZELGEO_API double ZELGEO_CALL InnerProduct3(double ax, double ay, double az, double bx, double by,
                                            double bz);

/* Writes the cross product a x b to (*cx, *cy, *cz); note the outputs come first. */
ZELGEO_API void ZELGEO_CALL OuterProduct3(double* cx, double* cy, double* cz, double ax, double ay,
                                          double az, double bx, double by, double bz);

/* sqrt(x^2 + y^2). */
ZELGEO_API double ZELGEO_CALL GetVectorLength2(double x, double y);

/* sqrt(x^2 + y^2 + z^2). */
ZELGEO_API double ZELGEO_CALL GetVectorLength3(double x, double y, double z);

/* ---- Plane intersections and clipping ----------------------------------------------- */

/* Plane functions shared rules: a line or segment is given by two points, P(t) = P1 +
 * t*(P2 - P1); a circle by centre and radius; an arc also by start and end angle in degrees,
 * running counterclockwise from s to e. Intersection functions write up to two points to
 * (rx1, ry1) and (rx2, ry2) and return how many are valid; slots beyond the count may hold
 * rejected candidates. A non-finite coordinate, radius or angle returns 0 and writes
 * nothing. */

/* Intersection of the line through (x1, y1), (x2, y2) with the line through (x3, y3),
 * (x4, y4). Parallel or degenerate lines return 0 and leave *x, *y untouched. Otherwise the
 * crossing point is written and the result is 1 when it lies on both segments (ends
 * included), -1 when it lies outside at least one of them. */
ZELGEO_API short ZELGEO_CALL GetIntersection(double x1, double y1, double x2, double y2, double x3,
                                             double y3, double x4, double y4, double* x, double* y);

/* 1 when direction d (degrees) lies strictly inside the counterclockwise arc from s to e,
 * else 0; the three angles are first brought into [0, 360] by the NormalizeDegree rule. The
 * end angles themselves are not on the arc; with s == e every other direction is. A
 * non-finite angle gives 0. */
ZELGEO_API int ZELGEO_CALL OnArcCheck(double s, double e, double d);

/* ---- Extents and text corners ------------------------------------------------------- */

/* ---- Curves ------------------------------------------------------------------------- */

/* ---- Space geometry ----------------------------------------------------------------- */

/* Points, vectors and planes in space are passed as separate x, y, z values. A plane is a
 * point on it (O) and a normal (N) of any nonzero length unless stated; a line is a point
 * and a direction of any nonzero length. Angles come back in radians. A polygon is a count
 * n and three coordinate arrays; only the edges from vertex i to i+1 (i = 0..n-2) are
 * walked, so a closed polygon repeats its first vertex at the end. */

/* 1 when the segments P1-P2 and P3-P4 have the same or opposite direction
 * (|1 - |u.v|| < 1e-7 for the unit directions), else 0. A zero-length pair gives 0. */
ZELGEO_API int ZELGEO_CALL Parallel3(double x1, double y1, double z1, double x2, double y2,
                                     double z2, double x3, double y3, double z3, double x4,
                                     double y4, double z4);

/* Foot of the perpendicular from P0 to the infinite line P1-P2, written to (*x, *y, *z);
 * returns 1. P1 = P2 exactly returns 0 and writes nothing. */
ZELGEO_API int ZELGEO_CALL GetPerpend3(double x0, double y0, double z0, double x1, double y1,
                                       double z1, double x2, double y2, double z2, double* x,
                                       double* y, double* z);

/* Meeting point of the lines through the segments P1-P2 and P3-P4, written to
 * (*x, *y, *z); it is not tested against the segment ends. Returns:
 *   1  the lines meet: a shared end point exactly, or the point where the lines cross.
 *      A normal component 10^4 (or, for some pairs, 10^5) times smaller than another is
 *      dropped: a plane that is nearly a coordinate plane is taken as that plane, its
 *      own coordinate taken from P3;
 *   0  the directions are parallel (|1 - |u.v|| < 0.0001); nothing written;
 *  -1  a segment shorter than 0.0001 or skew segments (P4 0.001 or more off the plane of
 *      P1, P2, P3): nothing written; or P3 on the line P1-P2: P3 written. */
ZELGEO_API int ZELGEO_CALL GetIntersection3(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double x3, double y3, double z3, double x4,
                                            double y4, double z4, double* x, double* y, double* z);

/* Distance from P to the line through (x0, y0, z0) with direction d; 0.0 when d = 0. */
ZELGEO_API double ZELGEO_CALL GetDistancePointToLine(double px, double py, double pz, double x0,
                                                     double y0, double z0, double dx, double dy,
                                                     double dz);

/* Shortest distance between the line P1 + t*u and the line P2 + t*v. Parallel lines
 * (u x v = 0) give the distance from P2 to line 1; 0.0 when u = 0. */
ZELGEO_API double ZELGEO_CALL GetDistance2Lines(double x1, double y1, double z1, double ux,
                                                double uy, double uz, double x2, double y2,
                                                double z2, double vx, double vy, double vz);

/* Unsigned distance from P to the plane (O, N); 0.0 when N = 0. */
ZELGEO_API double ZELGEO_CALL GetDistancePointToPlane(double px, double py, double pz, double ox,
                                                      double oy, double oz, double nx, double ny,
                                                      double nz);

/* Angle between a and b in [0, pi]; 0.0 when either is zero. The cosine is clamped to
 * [-1, 1], so (anti)parallel vectors give exactly 0 or pi instead of NaN. */
ZELGEO_API double ZELGEO_CALL GetAngle2Vectors(double ax, double ay, double az, double bx,
                                               double by, double bz);

/* Angle between the direction d and the plane with normal N, in [-pi/2, pi/2]: pi/2 along
 * N, negative when d points against N. The points are not used. 0.0 when d or N is zero;
 * the cosine is clamped as in GetAngle2Vectors. */
ZELGEO_API double ZELGEO_CALL GetAngleLineToPlane(double x0, double y0, double z0, double dx,
                                                  double dy, double dz, double ox, double oy,
                                                  double oz, double nx, double ny, double nz);

/* Angle between the normals N1 and N2, as GetAngle2Vectors; the points are not used. */
ZELGEO_API double ZELGEO_CALL GetAngle2Planes(double ox1, double oy1, double oz1, double nx1,
                                              double ny1, double nz1, double ox2, double oy2,
                                              double oz2, double nx2, double ny2, double nz2);

/* Where the line (P, direction D) meets the plane (O, N): note the plane comes first.
 * Writes the point and returns 1; N.D = 0 exactly returns 0 and writes nothing. */
ZELGEO_API int ZELGEO_CALL GetIntersectionPointLineToPlane(double ox, double oy, double oz,
                                                           double nx, double ny, double nz,
                                                           double px, double py, double pz,
                                                           double dx, double dy, double dz,
                                                           double* x, double* y, double* z);

/* The common point of three planes (Cramer's rule). Returns 1 with the point written, or
 * 0 without writing when N1.(N2 x N3) = 0 exactly (no single point). */
ZELGEO_API int ZELGEO_CALL GetIntersectionPoint3Planes(
    double ox1, double oy1, double oz1, double nx1, double ny1, double nz1, double ox2, double oy2,
    double oz2, double nx2, double ny2, double nz2, double ox3, double oy3, double oz3, double nx3,
    double ny3, double nz3, double* x, double* y, double* z);

/* The line where two planes meet. The direction N1 x N2 (not normalised) is written to
 * (*dx, *dy, *dz) in every case. Parallel planes (N1 x N2 = 0) return 0 and leave
 * (*x, *y, *z) untouched; otherwise the point of the line nearest the origin is written
 * there and 1 returned. */
ZELGEO_API int ZELGEO_CALL GetIntersectionLine2Planes(double ox1, double oy1, double oz1,
                                                      double nx1, double ny1, double nz1,
                                                      double ox2, double oy2, double oz2,
                                                      double nx2, double ny2, double nz2, double* x,
                                                      double* y, double* z, double* dx, double* dy,
                                                      double* dz);

/* Newell's normal of the n vertices, without a closing edge: not normalised (twice the
 * area times the unit normal for a closed planar polygon; +z for a counterclockwise one in
 * the XY plane). n <= 1 writes (0, 0, 0). Always returns 1. */
ZELGEO_API int ZELGEO_CALL GetNormalVector(int n, const double* x, const double* y, const double* z,
                                           double* nx, double* ny, double* nz);

/* (P3 - P2) x (P1 - P2), not normalised: +z for P1, P2, P3 counterclockwise in the XY
 * plane. Always returns 1. */
ZELGEO_API int ZELGEO_CALL GetNormalVector3(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double x3, double y3, double z3, double* nx,
                                            double* ny, double* nz);

/* Reverses the first n elements of the three arrays in place; n <= 1 changes nothing.
 * Always returns 1. */
ZELGEO_API int ZELGEO_CALL ReversePolyline(int n, double* x, double* y, double* z);

/* 1 when P, projected onto the polygon's plane, lies inside the polygon (winding angle
 * above pi), else 0. Pass a closed polygon. A polygon without a normal (fewer than two
 * vertices, or degenerate) gives 0. A point on an edge counts as inside, one on a vertex
 * as outside. */
ZELGEO_API int ZELGEO_CALL Inside(double px, double py, double pz, int n, const double* x,
                                  const double* y, const double* z);

/* The transforms below take the point first, as three in-out pointers. */

/* Moves (*x, *y, *z) along N onto the plane (O, N); the orthogonal projection only when N
 * is a unit vector (N is not normalised). Always returns 1. */
ZELGEO_API int ZELGEO_CALL ProjectXYZtoPlane(double* x, double* y, double* z, double ox, double oy,
                                             double oz, double nx, double ny, double nz);

/* Rotates (*x, *y, *z) in place by angle degrees about the axis through O with direction
 * A, by the right-hand rule (counterclockwise seen from the tip of A). A = 0 leaves the
 * point unchanged. */
ZELGEO_API void ZELGEO_CALL RotateXYZ(double* x, double* y, double* z, double ox, double oy,
                                      double oz, double ax, double ay, double az, double angle);

/* Into the frame of the plane (O, N): O becomes the origin, N the +Z direction, the new z
 * is the signed distance along N/|N|. N = (1, 0, 0) keeps world Y as local Y and turns
 * world Z into local -X; N = (0, 1, 0) keeps X and turns Z into local -Y. A zero normal
 * (|N| = 0) defines no frame: the point is left unchanged, as RotateXYZ does for a zero
 * axis. Always returns 1. */
ZELGEO_API int ZELGEO_CALL RotateXYZtoPlane(double* x, double* y, double* z, double ox, double oy,
                                            double oz, double nx, double ny, double nz);

/* Out of the frame of the plane (O, N): undoes RotateXYZtoPlane with the same O and N, up
 * to rounding. A zero normal leaves the point unchanged. Always returns 1. */
ZELGEO_API int ZELGEO_CALL RevRotateXYZtoPlane(double* x, double* y, double* z, double ox,
                                               double oy, double oz, double nx, double ny,
                                               double nz);

/* ---- Conversions and utilities ------------------------------------------------------ */

/* ---- Registry, version resources and beep ------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* ZELGEO_H */
