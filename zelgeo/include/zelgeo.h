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

/* ---- Conversions and utilities ------------------------------------------------------ */

/* ---- Registry, version resources and beep ------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* ZELGEO_H */
