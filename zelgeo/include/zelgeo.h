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

/* Direction angle of (dx, dy) in radians, in [0, 2*pi): atan2(dy, dx), plus
 * 6.283185307179586 when negative. A direction so little clockwise of +X that the sum rounds
 * to 6.283185307179586 gives the largest double below it, 6.283185307179585. (0, 0) gives
 * 0.0. */
ZELGEO_API double ZELGEO_CALL SubKakudo(double dx, double dy);

/* Direction angle of (dx, dy) in degrees, brought into [0, 360] by the NormalizeDegree
 * rule. (0, 0) gives 0.0. Every plane angle the library measures comes from here. */
ZELGEO_API double ZELGEO_CALL SubKakudoD(double dx, double dy);

/* Brings *a into the closed range [0, 360] by whole turns, writes it back and returns it.
 * 360 stays 360, 720 becomes 360, -360 becomes 0; a value already in range is untouched.
 * Every finite value is reduced by the exact remainder modulo 360 (0 for positive
 * multiples becoming 360). Below 2^56 in magnitude this is what adding or subtracting 360
 * step by step gives; from 2^56 on those steps are no longer exact (from 2^62 on they no
 * longer change the value), so there the result is the exact remainder, which the stepwise
 * rule would not reach. An infinite or NaN *a gives NaN, written back and returned. */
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

/* Shared rules: a line or segment is given by two points, P(t) = P1 + t*(P2 - P1), the
 * segment being 0 <= t <= 1; a circle by centre and radius (used squared, so a negative
 * radius acts as its magnitude); an arc also by start and end angle in degrees, running
 * counterclockwise from s to e, with membership decided by OnArcCheck on the direction
 * SubKakudoD gives from the arc's centre. Intersection functions write up to two points to
 * (rx1, ry1) and (rx2, ry2) and return how many are valid: slots beyond the count may hold
 * rejected candidates, and nothing is written when no candidate is found. A non-finite
 * coordinate, radius or angle returns 0 and writes nothing. Where a formula's squares or
 * products overflow, or underflow (lose digits below the smallest normal double, as a
 * discriminant that only underflowed to 0 would make two points one), for finite input,
 * the function computes again on lengths scaled by powers of two (which leaves every finite
 * result unchanged) and answers as for moderate input: GetIntersection with each product's
 * exponent kept apart, so that its point is the formula's wherever that point is finite, even
 * when the unused parameter u overflows; the circle and line functions with the line's
 * direction scaled apart from the centre's offset and the radius; the two-circle functions
 * with all lengths scaled alike, so that there a centre distance smaller than about 1e-154
 * times the radii is taken as no distance (0, as for concentric circles), and a radius that
 * small beside the other lengths as none. A point that itself lies beyond the doubles is
 * not found: 0, nothing written. No function returns a count with a NaN or infinite point. */

/* 1 when (y2 - y1)*(x4 - x3) - (x2 - x1)*(y4 - y3) is exactly 0 (the lines are parallel or
 * collinear, or a pair of points coincides), else 0. Non-finite input gives 0. */
ZELGEO_API int ZELGEO_CALL Parallel(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4);

/* Foot of the perpendicular from (x0, y0) to the infinite line through (x1, y1), (x2, y2),
 * written to *x, *y; returns 1. A vertical or horizontal line gives the foot exactly (x1, y0)
 * or (x0, y1). Coinciding points (or non-finite input) return 0 and write nothing. */
ZELGEO_API int ZELGEO_CALL GetPerpend(double x0, double y0, double x1, double y1, double x2,
                                      double y2, double* x, double* y);

/* Intersection of the line through (x1, y1), (x2, y2) with the line through (x3, y3),
 * (x4, y4). Parallel or degenerate lines return 0 and leave *x, *y untouched. Otherwise the
 * crossing point is written and the result is 1 when it lies on both segments (ends
 * included), -1 when it lies outside at least one of them: t = (C*F - E*D) / det and
 * u = (A*F - B*E) / det with A, B = P2 - P1, C, D = P4 - P3, E, F = P3 - P1,
 * det = C*B - D*A, the point P1 + t*(A, B), each as a double: a u beyond the doubles is
 * outside, one below them 0. */
ZELGEO_API short ZELGEO_CALL GetIntersection(double x1, double y1, double x2, double y2, double x3,
                                             double y3, double x4, double y4, double* x, double* y);

/* Circle (x0, y0, r0) against the infinite line through (x1, y1), (x2, y2). Returns 2 with
 * the point met first going from (x1, y1) towards (x2, y2) in slot 1; 1 for a tangent
 * (exactly zero discriminant; slot 2 untouched); 0 for no point or a zero-length line. */
ZELGEO_API short ZELGEO_CALL GetInterCircleLine(double x0, double y0, double r0, double x1,
                                                double y1, double x2, double y2, double* rx1,
                                                double* ry1, double* rx2, double* ry2);

/* As GetInterCircleLine, but only points on the segment (ends included) count. Circle and
 * segment boxes (GetMinmaxCircle, GetMinmaxLine) that do not touch return 0 at once. A point
 * is on the segment by its parameter along the larger of |x2 - x1| and |y2 - y1| (y on a
 * tie). When only the second point is on the segment it is moved into slot 1. When the
 * tangent point of a one-point answer is off the segment it stays in slot 1 and 0 is
 * returned (slot 2 is neither read nor written then). */
ZELGEO_API short ZELGEO_CALL GetInterCircleSegment(double x0, double y0, double r0, double x1,
                                                   double y1, double x2, double y2, double* rx1,
                                                   double* ry1, double* rx2, double* ry2);

/* Circles (x1, y1, r1) and (x2, y2, r2). Returns 2 with slot 1 left of the direction from
 * centre 1 to centre 2 and slot 2 right of it; 1 for touching circles (exactly zero
 * discriminant; the point in slot 1); 0 for no point or equal centres (concentric or
 * identical circles). */
ZELGEO_API short ZELGEO_CALL GetInterCircleCircle(double x1, double y1, double r1, double x2,
                                                  double y2, double r2, double* rx1, double* ry1,
                                                  double* rx2, double* ry2);

/* Arc (x0, y0, r, s, e) against the infinite line through (x1, y1), (x2, y2): the points of
 * GetInterCircleLine that lie on the arc, in its order; a lone second point moves into slot
 * 1. A point exactly at an arc end is not on the arc. */
ZELGEO_API short ZELGEO_CALL GetInterArcLine(double x0, double y0, double r, double s, double e,
                                             double x1, double y1, double x2, double y2,
                                             double* rx1, double* ry1, double* rx2, double* ry2);

/* As GetInterArcLine, with the points of GetInterCircleSegment. */
ZELGEO_API short ZELGEO_CALL GetInterArcSegment(double x0, double y0, double r, double s, double e,
                                                double x1, double y1, double x2, double y2,
                                                double* rx1, double* ry1, double* rx2, double* ry2);

/* Circle (x1, y1, r1) against the arc (x2, y2, r2, s2, e2): the points of
 * GetInterCircleCircle that lie on the arc, in its order; a lone second point moves into
 * slot 1. */
ZELGEO_API short ZELGEO_CALL GetInterCircleArc(double x1, double y1, double r1, double x2,
                                               double y2, double r2, double s2, double e2,
                                               double* rx1, double* ry1, double* rx2, double* ry2);

/* Arcs (x1, y1, r1, s1, e1) and (x2, y2, r2, s2, e2): the points of GetInterCircleCircle
 * that lie on both arcs, in its order; a lone second point moves into slot 1. */
ZELGEO_API short ZELGEO_CALL GetInterArcArc(double x1, double y1, double r1, double s1, double e1,
                                            double x2, double y2, double r2, double s2, double e2,
                                            double* rx1, double* ry1, double* rx2, double* ry2);

/* 1 when direction d (degrees) lies strictly inside the counterclockwise arc from s to e,
 * else 0; the three angles are first brought into [0, 360] by the NormalizeDegree rule. The
 * end angles themselves are not on the arc; with s == e every other direction is. A
 * non-finite angle gives 0. */
ZELGEO_API int ZELGEO_CALL OnArcCheck(double s, double e, double d);

/* Outcode of (x, y) against the rectangle x1 <= x <= x2, y1 <= y <= y2, bits ORed: 1 if
 * x < x1, 2 if x > x2, 4 if y < y1, 8 if y > y2; the border is inside. A NaN among x, x1, x2
 * sets both 1 and 2, a NaN among y, y1, y2 both 4 and 8, so such a point is never inside. */
ZELGEO_API short ZELGEO_CALL ClipCode(double x, double y, double x1, double x2, double y1,
                                      double y2);

/* ---- Extents and text corners ------------------------------------------------------- */

/* Min-max boxes are six pointers in the order xmin, ymin, zmin, xmax, ymax, zmax. The
 * functions that box one primitive overwrite all six; no input is rejected (inverted or
 * non-finite input gives the box the formulas give). A planar primitive's z range runs from
 * min(z, z + h) to max(z, z + h), h being its thickness. */

/* The empty box: every minimum 1.7976931348623157e308, every maximum its negative, so that
 * the first SetMinmaxXYZ sets all six. */
ZELGEO_API void ZELGEO_CALL ClearMinmax(double* xmin, double* ymin, double* zmin, double* xmax,
                                        double* ymax, double* zmax);

/* Grows the box by (x, y, z): each bound moves only when the point lies strictly beyond it. */
ZELGEO_API void ZELGEO_CALL SetMinmaxXYZ(double x, double y, double z, double* xmin, double* ymin,
                                         double* zmin, double* xmax, double* ymax, double* zmax);

/* The box of the single point (x, y, z). */
ZELGEO_API void ZELGEO_CALL GetMinmaxPoint(double x, double y, double z, double* xmin, double* ymin,
                                           double* zmin, double* xmax, double* ymax, double* zmax);

/* The box of the segment (x1, y1)-(x2, y2) at elevation z with thickness h. */
ZELGEO_API void ZELGEO_CALL GetMinmaxLine(double x1, double y1, double x2, double y2, double z,
                                          double h, double* xmin, double* ymin, double* zmin,
                                          double* xmax, double* ymax, double* zmax);

/* The box of the circle (x, y, r) at elevation z with thickness h: x - r to x + r and
 * y - r to y + r (a negative r gives the inverted box). */
ZELGEO_API void ZELGEO_CALL GetMinmaxCircle(double x, double y, double r, double z, double h,
                                            double* xmin, double* ymin, double* zmin, double* xmax,
                                            double* ymax, double* zmax);

/* The box of the counterclockwise arc (x, y, r) from s to e degrees (expected in [0, 360])
 * at elevation z with thickness h: the box of its end points, widened to the circle's
 * extreme in each axis direction (0, 90, 180, 270 degrees) the arc passes, an axis
 * direction equal to an end counting as passed. s == e gives the single end point in x and
 * y; angles outside [0, 360] are not normalised. */
ZELGEO_API void ZELGEO_CALL GetMinmaxArc(double x, double y, double r, double s, double e, double z,
                                         double h, double* xmin, double* ymin, double* zmin,
                                         double* xmax, double* ymax, double* zmax);

/* The box of the rectangle with corners (x1, y1), (x2, y2); z from 0 to 0. */
ZELGEO_API void ZELGEO_CALL GetMinmaxRectItem(double x1, double y1, double x2, double y2,
                                              double* xmin, double* ymin, double* zmin,
                                              double* xmax, double* ymax, double* zmax);

/* The box of the space segment (x1, y1, z1)-(x2, y2, z2). */
ZELGEO_API void ZELGEO_CALL GetMinmax3DLine(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double* xmin, double* ymin, double* zmin,
                                            double* xmax, double* ymax, double* zmax);

/* The frame of a text laid out with character height h, width w, spacing c after every
 * character, line gap p, rotation a degrees about its origin point (x0, y0), written as five
 * corners to xs[0..4], ys[0..4]: bottom left, top left, top right, bottom right, bottom left
 * again. Lines end at carriage returns (0x0D; a final one adds no line); every other
 * character, one- or two-byte, is w + c wide, and the spacing after a line's last character
 * is not counted. The origin code g places (x0, y0): g % 4 = 0, 1, 2 for left, centre,
 * right and g / 4 = 0, 1, 2 for bottom, middle, top; other values count as 0. z is not used.
 * An empty or NULL text gives five copies of (x0, y0). A lead byte followed by the
 * terminating NUL ends the text (the lone byte adds no width). Any length is scanned, never
 * past the terminating NUL. */
ZELGEO_API void ZELGEO_CALL GetTextCorner(const char* text, double x0, double y0, double z,
                                          double h, double w, double c, double p, double a, short g,
                                          double* xs, double* ys);

/* The box of the frame GetTextCorner gives for the same arguments, at elevation z (zmin and
 * zmax both z). */
ZELGEO_API void ZELGEO_CALL GetMinmaxText(const char* text, double x0, double y0, double z,
                                          double h, double w, double c, double p, double a, short g,
                                          double* xmin, double* ymin, double* zmin, double* xmax,
                                          double* ymax, double* zmax);

/* ---- Curves ------------------------------------------------------------------------- */

/* Points are passed as separate x, y values and come back through *x, *y; t runs from 0 to
 * 1 along a segment. The evaluators reject no input: non-finite values give what the
 * formulas give. */

/* Point at t of the uniform quadratic B-spline segment over P1, P2, P3, with the weights
 * 0.5t^2 - t + 0.5, -t^2 + t + 0.5 and 0.5t^2: the midpoint of P1, P2 at t = 0 and of P2,
 * P3 at t = 1. */
ZELGEO_API void ZELGEO_CALL GetSpline2Point(double x1, double y1, double x2, double y2, double x3,
                                            double y3, double t, double* x, double* y);

/* Point at t of the uniform cubic B-spline segment over P1..P4, with the weights
 * t^2/2 - t^3/6 - t/2 + 1/6, t^3/2 - t^2 + 2/3, (t^2 + t)/2 - t^3/2 + 1/6 and t^3/6:
 * (P1 + 4 P2 + P3) / 6 at t = 0, (P2 + 4 P3 + P4) / 6 at t = 1. */
ZELGEO_API void ZELGEO_CALL GetSpline3Point(double x1, double y1, double x2, double y2, double x3,
                                            double y3, double x4, double y4, double t, double* x,
                                            double* y);

/* Point at t of the cubic Bezier segment over P1..P4 (Bernstein weights 1 - 3t + 3t^2 - t^3,
 * 3t^3 - 6t^2 + 3t, 3t^2 - 3t^3, t^3): exactly P1 at t = 0 and P4 at t = 1. */
ZELGEO_API void ZELGEO_CALL GetBezierPoint(double x1, double y1, double x2, double y2, double x3,
                                           double y3, double x4, double y4, double t, double* x,
                                           double* y);

/* Frame of the uniform cubic B-spline through the n data points (x[i], y[i]). Writes
 * *count = n and the frame points to fx[0..n-1], fy[0..n-1] (n doubles each; they may be x
 * and y themselves). Extend the frame to P[0..n+1] with P[1..n] = the frame and the end
 * points P[0] = P[n], P[n+1] = P[1] for closed data (closed != 0), else
 * P[0] = 2 P[1] - P[2], P[n+1] = 2 P[n] - P[n-1]; then GetSpline3Point over P[k..k+3] runs
 * from data point k at t = 0 to data point k + 1 at t = 1.
 * The frame is refined by passes until the largest correction of a pass is at most eps, a
 * pass corrects nothing, or 200 passes have run, whichever comes first: the cap ends the
 * passes for eps <= 0 and for an eps below what rounding lets the corrections reach, with a
 * frame as exact as rounding allows. Working storage of n + 4 doubles per coordinate is
 * taken and released within the call.
 * Always returns 0. Nothing at all is written (so *count keeps what the caller put there;
 * preset it to 0 to tell) when n < 2, a pointer is NULL, eps is NaN, a data value is not
 * finite, the data are so large that the passes overflow, or the working storage cannot be
 * obtained. */
ZELGEO_API int ZELGEO_CALL CalcSpline3Frame(int n, const double* x, const double* y, int closed,
                                            int* count, double* fx, double* fy, double eps);

/* Arc results: centre (*cx, *cy), radius *r and the angles *s, *e in degrees (SubKakudoD of
 * the end points from the centre), to be read as the counterclockwise arc from s to e. On a
 * result of 0 none of the outputs is written. */

/* The arc that starts at P1 tangent to the direction (tx, ty) (any length) and ends at P2.
 * Returns 1; *reversed is 0 when the arc turns counterclockwise from P1 to P2, and 1 when it
 * turns clockwise, s and e then being swapped so that the counterclockwise arc from s to e
 * is still that arc (travelled from P2 to P1). Returns 0 when
 * |(y2 - y1) tx - (x2 - x1) ty| < 1e-9 (tangent along the chord, zero tangent, P1 = P2),
 * for non-finite input, and when the centre or radius overflows. */
ZELGEO_API int ZELGEO_CALL CalcCenterArc(double x1, double y1, double tx, double ty, double x2,
                                         double y2, double* cx, double* cy, double* r, double* s,
                                         double* e, int* reversed);

/* The circle through P1, P2, P3 as an arc with its ends at P1 and P2, s and e ordered so
 * that the counterclockwise arc from s to e passes P3 (OnArcCheck). Returns 1; 0 for
 * exactly collinear points (two coinciding points included), non-finite input, or a centre
 * or radius that overflows. */
ZELGEO_API int ZELGEO_CALL GetArcVal(double x1, double y1, double x2, double y2, double x3,
                                     double y3, double* cx, double* cy, double* r, double* s,
                                     double* e);

/* As GetArcVal, and also writes *swapped = 1 when s and e were exchanged to pass P3 (s is
 * then the angle of P2), else 0. On a result of 0 *swapped is untouched too. */
ZELGEO_API int ZELGEO_CALL GetArcVal2(double x1, double y1, double x2, double y2, double x3,
                                      double y3, double* cx, double* cy, double* r, double* s,
                                      double* e, int* swapped);

/* The point at d degrees on the circle (x0, y0, r): x0 + r cos(d), y0 + r sin(d). No input is
 * rejected. */
ZELGEO_API void ZELGEO_CALL GetArcPoint(double x0, double y0, double r, double d, double* x,
                                        double* y);

/* The same entry point as GetArcPoint under a second name (one address for both). */
ZELGEO_API void ZELGEO_CALL GetAnglePosition(double x0, double y0, double r, double d, double* x,
                                             double* y);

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
 * returns 1. P1 = P2 exactly returns 0 and writes nothing, as does a foot beyond the doubles
 * or non-finite input; a direction whose square underflows or overflows is scaled first. */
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
 *      P1, P2, P3): nothing written; or P3 on the line P1-P2: P3 written. Also, with
 *      nothing written, for non-finite input and where a segment's length, the plane's
 *      normal, P4's distance from it or the point overflows (from about 1e154 on). */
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
 * Writes the point and returns 1; N.D = 0 exactly returns 0 and writes nothing, as does a
 * point that overflows (or is NaN). */
ZELGEO_API int ZELGEO_CALL GetIntersectionPointLineToPlane(double ox, double oy, double oz,
                                                           double nx, double ny, double nz,
                                                           double px, double py, double pz,
                                                           double dx, double dy, double dz,
                                                           double* x, double* y, double* z);

/* The common point of three planes (Cramer's rule). Returns 1 with the point written, or
 * 0 without writing when N1.(N2 x N3) = 0 exactly (no single point) or the point overflows
 * (or is NaN). */
ZELGEO_API int ZELGEO_CALL GetIntersectionPoint3Planes(
    double ox1, double oy1, double oz1, double nx1, double ny1, double nz1, double ox2, double oy2,
    double oz2, double nx2, double ny2, double nz2, double ox3, double oy3, double oz3, double nx3,
    double ny3, double nz3, double* x, double* y, double* z);

/* The line where two planes meet. The direction N1 x N2 (not normalised) is written to
 * (*dx, *dy, *dz) in every case. Parallel planes (N1 x N2 = 0) return 0 and leave
 * (*x, *y, *z) untouched, as does a point that overflows (or is NaN); otherwise the point
 * of the line nearest the origin is written there and 1 returned. */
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
 * vertices, or degenerate) gives 0. A point on an edge counts as inside. On a vertex the
 * winding angle is the polygon's interior angle there, so a point on a reflex vertex (one
 * of more than 180 degrees) counts as inside and one on any other vertex as outside. */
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

/* Writes value as decimal text (no grouping, '.' whatever the locale, an exponent only from 1e125
 * on) to out, which must hold 128 bytes; at most 128 bytes are written, NUL included. The value is
 * rounded to nearest to 14 significant digits D with value = 0.D x 10^dec: dec <= 0 gives "0." with
 * -dec zeros and D, 0 < dec <= 14 gives D with the point after its first dec digits, and a minus
 * sign leads for negative values (-0.0 has none). Then digits trims the text, without rounding:
 * digits >= 0 keeps at most that many characters after the point (0 leaves "12."; the sign stays,
 * so -0.001 with 2 gives "-0.00"), -1 cuts the point and all after it, -2 and below remove trailing
 * zeros after the point, and -3 also the point when nothing follows it. Zero is "0." and 14 zeros
 * before trimming. Beyond 14 integer digits (|value| >= 1e14 after rounding) the 14 digits are
 * followed by zeros up to the point ("100000000000000000000." for 1e20), up to 125 integer digits;
 * from 1e125 on the form is D's first digit, '.', the other 13, then "e+" and the decimal exponent
 * ("1.7976931348623e+308"), with the fraction trimmed the same way. Below about 1e-110 the text is
 * cut at 127 characters, among the leading zeros of the fraction, before trimming. Infinities give
 * "inf" and "-inf", NaN gives "nan", untrimmed. A NULL out writes nothing. */
ZELGEO_API void ZELGEO_CALL DoubleToString(double value, char* out, int digits);

/* Evaluates the arithmetic expression text (numbers with an optional fraction and commas
 * ignored in their integer part, + - * / % ^ and parentheses; ^ groups from the right, the
 * others from the left; a sign only at the start or after '('). ASCII letters, spaces and
 * tabs are skipped; a carriage return, a line feed or '=' ends the expression, and any other
 * character ends the text there; every parenthesis still open at the end is closed there
 * ("(1+2" gives 3, "2*(3+4" gives 14, "1-(5" gives -4; a text of opening parentheses alone
 * is one without a number). *result is set to 0.0 first and receives the value only with
 * status 0. Status: 0 success (also for an empty text or one without any number or operator,
 * which leaves 0.0), 1 division by a divisor of magnitude below 5e-14 or a % whose operands,
 * truncated toward zero, are not 32-bit integers (right operand 0, or either outside
 * [-2147483648, 2147483647] or NaN), 2 a power without a real value (0 to a negative power,
 * a negative base to a finite non-integral power), 257 working storage not available (it is
 * taken, 16 bytes per character of text, only when more than 63 tokens wait on the parse
 * stack at once, as in deep parentheses or long ^ chains; texts of any length are bounded by
 * it), 32768 syntax error, also for a text that ends in an opening parenthesis after an
 * operator ("2*(", "(1+("): the parenthesis closed at the end holds no operand. A NULL
 * text gives status 0; a NULL result is not written. */
ZELGEO_API int ZELGEO_CALL ParseString(const char* text, double* result);

/* Splits text at commas and reads each field as a decimal number (leading white space,
 * optional sign, digits, optional point and digits, optional exponent; the rest of the field
 * is ignored) into values[0], values[1], ...: a field without a number gives 0.0, a field
 * beyond the double range gives +-infinity or +-0.0. Stops after count values or after the
 * last field (an empty text is one empty field), so entries beyond the fields are left
 * untouched. Hexadecimal, "inf" and "nan" are not numbers here; the process locale is not
 * used. count <= 0, a NULL text or a NULL values writes nothing. */
ZELGEO_API void ZELGEO_CALL GetVal(const char* text, double* values, int count);

/* Converts the Microsoft Binary Format single at mbf (4 bytes, least significant first) to
 * the IEEE single at ieee; the two may be the same bytes. MBF exponent 0 gives +0.0; MBF
 * exponents 3 to 255 map exactly (the exponent less 2, sign and fraction moved, bytes 0 and
 * 1 unchanged); exponents 1 and 2, below the smallest normal IEEE single, give the nearest
 * subnormal single with the sign. NULL pointers write nothing. */
ZELGEO_API void ZELGEO_CALL MSBinToIEEE(const void* mbf, void* ieee);

/* Converts the IEEE single at ieee (4 bytes, least significant first) to the Microsoft
 * Binary Format single at mbf; the two may be the same bytes. Normal singles below 2^127 map
 * exactly (exponent plus 2). Zeros of either sign and magnitudes below 2^-128, the smallest
 * MBF value, give MBF zero (four zero bytes); larger subnormals map exactly. Magnitudes of
 * 2^127 and more and the infinities give the largest MBF magnitude with the sign
 * (FF FF 7F FF, or FF FF FF FF when negative); NaN gives MBF zero. NULL pointers write
 * nothing. */
ZELGEO_API void ZELGEO_CALL IEEEToMSBin(const void* ieee, void* mbf);

/* Length of a line-type definition: the sum of def[i] * 0.01 over the unsigned 16-bit
 * entries before the first 0 entry. 0.0 for an empty definition or a NULL def. */
ZELGEO_API double ZELGEO_CALL GetLTypeDefLength(const unsigned short* def);

/* The palette-relative colour of colour: 0x02000000 | (colour & 0x00FFFFFF). */
ZELGEO_API int ZELGEO_CALL MakePALETTERGB(int colour);

/* Red, green and blue of the two colours exclusive-ored, as a palette-relative colour:
 * 0x02000000 | ((colour1 ^ colour2) & 0x00FFFFFF). */
ZELGEO_API int ZELGEO_CALL XorPALETTERGB(int colour1, int colour2);

/* Grey of the same brightness: n = G * 0.587 + B * 0.114 + R * 0.299 (in that order, in
 * double arithmetic), truncated to 0..255; result n | n << 8 | n << 16. The top byte of
 * colour is ignored; the result has none. */
ZELGEO_API int ZELGEO_CALL GrayScaleRGB(int colour);

/* Copies the code page 932 text src to dst with every single-byte character that has a
 * full-width form replaced by it (two bytes, high byte first): space becomes the
 * ideographic space, 0x21 to 0x7E the full-width forms (except 0x22, 0x27 and 0x60 which
 * become the quotes U+201D, U+2019 and U+2018, 0x5C the full-width yen sign and 0x7E the
 * full-width macron), half-width katakana and punctuation (0xA1 to 0xDF) the full-width
 * ones, the sound marks 0xDE and 0xDF the spacing marks U+309B and U+309C. Two-byte
 * characters are copied whole; a lead byte just before the end is copied alone. Bytes with
 * no full-width form (controls such as tab and line feed, 0x7F, 0x80, 0xA0, 0xFD to 0xFF)
 * are copied unchanged as one byte, so dst, which must hold 2 * strlen(src) + 1 bytes, never
 * receives more. dst is NUL-terminated. Returns the bytes written before the NUL (at most
 * INT_MAX). A NULL src writes an empty text; a NULL dst writes nothing and returns 0. */
ZELGEO_API int ZELGEO_CALL HanToZen(const char* src, char* dst);

/* ---- Registry, version resources and beep ------------------------------------------- */

/* Registry key handle of DeleteRegistry and DeleteRegistrySub. On Windows it is the
 * system's HKEY (struct HKEY__*, as <windows.h> declares it with STRICT, its default), so
 * HKEY_CURRENT_USER and the other predefined keys are passed as they are. Elsewhere it is an
 * opaque handle into the library's own in-process registry, which starts empty in every
 * process and whose predefined root keys are the ZELGEO_HKEY_* values below (the numbers the
 * Windows keys have). Each root is a tree of its own there. */
#if defined(_WIN32)
typedef struct HKEY__* ZELGEO_HKEY;
#else
typedef struct ZelgeoRegKey_* ZELGEO_HKEY;
#define ZELGEO_HKEY_CLASSES_ROOT ((ZELGEO_HKEY)(unsigned long)0x80000000UL)
#define ZELGEO_HKEY_CURRENT_USER ((ZELGEO_HKEY)(unsigned long)0x80000001UL)
#define ZELGEO_HKEY_LOCAL_MACHINE ((ZELGEO_HKEY)(unsigned long)0x80000002UL)
#define ZELGEO_HKEY_USERS ((ZELGEO_HKEY)(unsigned long)0x80000003UL)
#define ZELGEO_HKEY_CURRENT_CONFIG ((ZELGEO_HKEY)(unsigned long)0x80000005UL)
#endif

/* Deletes the key `subkey` (a backslash-separated path) under `root` with all its subkeys
 * and values. Returns 1 when the key is gone, 0 when it does not exist (tested by opening it
 * with query access) or is still there after 10001 calls of DeleteRegistrySub, each of
 * which removes one key: a key with up to 10000 keys below it (at any depth) is deleted
 * whole, with the last call; one with 10001 or more below loses 10001 of them and is left
 * with the rest (with exactly 10001, the key itself, empty), and 0 is returned. A key that
 * refuses deletion stops the work where it stands. A NULL or empty subkey returns 0 and
 * deletes nothing (it would name root itself). Running out of memory ends the work with
 * 0, what was removed so far staying removed. */
ZELGEO_API int ZELGEO_CALL DeleteRegistry(ZELGEO_HKEY root, const char* subkey);

/* One step of a tree deletion. Deletes the key `name` under `parent` and returns 1 when it
 * has no subkeys. Otherwise removes at most one key of its subtree, the first leaf reached
 * by following first subkeys (in the registry's enumeration order), and returns 0. Returns
 * 0 and changes nothing when the key is missing, cannot be opened with full access, or has
 * neither subkeys nor values. A NULL or empty name returns 0 and deletes nothing. Running
 * out of memory returns 0 ("not yet") and leaves no key open. */
ZELGEO_API int ZELGEO_CALL DeleteRegistrySub(ZELGEO_HKEY parent, const char* name);

/* Reads the version resource of the Windows executable file (PE32 or PE32+) at `path` and
 * copies into out the string "FileVersion" of its string table "041104b0" (Japanese,
 * Unicode), or, when that is missing or empty, its "ProductVersion", converted to code page
 * 932 (characters it lacks become '?'); returns 1. Returns 0 and leaves out untouched when
 * the file is missing or unreadable, is not such a file, has no or a damaged version
 * resource, or has neither string in that table (other string tables are not read), when
 * memory runs out, and for a NULL path or out. out must hold 260 bytes: a longer string is cut to
 * at most 259 bytes, never inside a two-byte character, and NUL-terminated. */
ZELGEO_API int ZELGEO_CALL GetProductVersion(const char* path, char* out);

/* Sounds the default beep and returns how many times it has sounded, counting 1, 2, 3, 4,
 * 5 and then from 1 again; the count is shared by the whole process and starts at 0 when the
 * library is loaded. n is not read. Outside Windows the beep is the terminal bell on
 * standard error when that is a terminal, and nothing otherwise. */
ZELGEO_API int ZELGEO_CALL ZelBeep(int n);

#ifdef __cplusplus
}
#endif

#endif /* ZELGEO_H */
