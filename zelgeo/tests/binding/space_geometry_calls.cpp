/*
 * Registers one call for each space geometry export: lines, planes, polygons and rotations. The
 * argument layouts differ between exports: some take a line as two points, others as a point and a
 * direction, and planes are given as a point and a normal. Several inputs are chosen so that
 * mixing these up, or swapping argument groups, changes the expected number. Each lambda runs when
 * the binding test hands it the symbol found by name.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "export_calls.h"

namespace zelgeo_binding {
namespace {

const int registered = Register({
    {"Parallel3",
     [](void* s) { EXPECT_EQ(As<&Parallel3>(s)(0, 0, 0, 0, 0, 5, 1, 1, 1, 1, 1, 0), 1); }},
    {"GetPerpend3",
     [](void* s) {
         double x = 0, y = 0, z = 0;
         // Projects (1, 5, 7) on the x axis, which drops y and z and leaves x = 1.
         EXPECT_EQ(As<&GetPerpend3>(s)(1, 5, 7, 0, 0, 0, 2, 0, 0, &x, &y, &z), 1);
         EXPECT_DOUBLE_EQ(x, 1.0);
     }},
    {"GetIntersection3",
     [](void* s) {
         double x = 0, y = 0, z = 0;
         // Both lines are given by two points, the diagonals of a square of side 2, which cross in
         // its middle.
         EXPECT_EQ(As<&GetIntersection3>(s)(0, 0, 0, 2, 2, 0, 0, 2, 0, 2, 0, 0, &x, &y, &z), 1);
         EXPECT_DOUBLE_EQ(x, 1.0);
         EXPECT_DOUBLE_EQ(y, 1.0);
     }},
    {"GetDistancePointToLine",
     [](void* s) {
         // The line is the z axis, so the height 3 does not count and sqrt(1 + 4) remains.
         EXPECT_DOUBLE_EQ(As<&GetDistancePointToLine>(s)(1, 2, 3, 0, 0, 0, 0, 0, 5),
                          std::sqrt(5.0));
     }},
    {"GetDistance2Lines",
     [](void* s) {
         // Here each line is a point and a direction: the x axis, and a line along y at height 3.
         // Read as two points, the second line would slope and give a different distance.
         EXPECT_DOUBLE_EQ(As<&GetDistance2Lines>(s)(0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 1, 0), 3.0);
     }},
    {"GetDistancePointToPlane",
     [](void* s) {
         // The normal has length 2 and the point lies on its far side, yet the result is the plain
         // distance |-3 - 2| = 5: neither the normal's length nor the side shows in it.
         EXPECT_DOUBLE_EQ(As<&GetDistancePointToPlane>(s)(1, 2, -3, 0, 0, 2, 0, 0, 2), 5.0);
     }},
    {"GetAngle2Vectors",
     [](void* s) {
         EXPECT_DOUBLE_EQ(As<&GetAngle2Vectors>(s)(1, 0, 0, 0, 3, 0), 1.5707963267948966);
     }},
    {"GetAngleLineToPlane",
     [](void* s) {
         // The angle is signed: a direction straight against the normal gives -pi/2.
         EXPECT_DOUBLE_EQ(As<&GetAngleLineToPlane>(s)(0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1),
                          -1.5707963267948966);
     }},
    {"GetAngle2Planes",
     [](void* s) {
         // Opposite normals give pi and not 0, so the direction of a normal matters, while the
         // plane's point (9, 9, 9) has no effect.
         EXPECT_DOUBLE_EQ(As<&GetAngle2Planes>(s)(0, 0, 0, 0, 0, 1, 9, 9, 9, 0, 0, -1),
                          3.141592653589793);
     }},
    {"GetIntersectionPointLineToPlane",
     [](void* s) {
         double x = 0, y = 0, z = 0;
         // The plane comes first, despite the order in the name: the plane z = 2, then a line from
         // (0, 0, 5) going down. Taken the other way round, z would be 5.
         EXPECT_EQ(As<&GetIntersectionPointLineToPlane>(s)(0, 0, 2, 0, 0, 1, 0, 0, 5, 0, 0, -1, &x,
                                                           &y, &z),
                   1);
         EXPECT_DOUBLE_EQ(z, 2.0);
     }},
    {"GetIntersectionPoint3Planes",
     [](void* s) {
         double x = 0, y = 0, z = 0;
         // The planes are x = 1, y = 2 and z = 3, so each output shows which plane it came from.
         EXPECT_EQ(As<&GetIntersectionPoint3Planes>(s)(1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 3,
                                                       0, 0, 1, &x, &y, &z),
                   1);
         EXPECT_DOUBLE_EQ(x, 1.0);
         EXPECT_DOUBLE_EQ(y, 2.0);
         EXPECT_DOUBLE_EQ(z, 3.0);
     }},
    {"GetIntersectionLine2Planes",
     [](void* s) {
         double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
         // The planes are z = 0 and x = 1. The direction follows the cross product of the normals
         // in argument order, (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so swapping the planes would flip
         // dy.
         EXPECT_EQ(As<&GetIntersectionLine2Planes>(s)(0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, &x, &y,
                                                      &z, &dx, &dy, &dz),
                   1);
         EXPECT_DOUBLE_EQ(x, 1.0);
         EXPECT_DOUBLE_EQ(dy, 1.0);
     }},
    {"GetNormalVector",
     [](void* s) {
         const double x[] = {0, 2, 1, 0}, y[] = {0, 0, 1, 0}, z[] = {0, 0, 0, 0};
         double nx = 9, ny = 9, nz = 9;
         // The outline repeats its first point as the fourth. The normal is not scaled to length
         // 1: its length is twice the triangle's area of 1.
         EXPECT_EQ(As<&GetNormalVector>(s)(4, x, y, z, &nx, &ny, &nz), 1);
         EXPECT_DOUBLE_EQ(nz, 2.0);
     }},
    {"GetNormalVector3",
     [](void* s) {
         double nx = 9, ny = 9, nz = 9;
         // The cross product of the edges (2, 0, 0) and (0, 3, 0), also left unscaled.
         EXPECT_EQ(As<&GetNormalVector3>(s)(0, 0, 0, 2, 0, 0, 0, 3, 0, &nx, &ny, &nz), 1);
         EXPECT_DOUBLE_EQ(nz, 6.0);
     }},
    {"ReversePolyline",
     [](void* s) {
         double x[] = {1, 2, 3}, y[] = {4, 5, 6}, z[] = {7, 8, 9};
         EXPECT_EQ(As<&ReversePolyline>(s)(3, x, y, z), 1);
         EXPECT_EQ(x[0], 3.0);
         EXPECT_EQ(z[2], 7.0);
     }},
    {"Inside",
     [](void* s) {
         const double x[] = {0, 1, 1, 0, 0}, y[] = {0, 0, 1, 1, 0}, z[] = {0, 0, 0, 0, 0};
         // The point's z = 3 is off the polygon's plane z = 0 and still counts as inside.
         EXPECT_EQ(As<&Inside>(s)(0.5, 0.5, 3, 5, x, y, z), 1);
     }},
    {"ProjectXYZtoPlane",
     [](void* s) {
         double x = 1, y = 2, z = 7;
         EXPECT_EQ(As<&ProjectXYZtoPlane>(s)(&x, &y, &z, 0, 0, 2, 0, 0, 1), 1);
         EXPECT_DOUBLE_EQ(z, 2.0);
     }},
    {"RotateXYZ",
     [](void* s) {
         double x = 1, y = 0, z = 0;
         // The angle is in degrees. Since cos(90 degrees) does not come out as exactly 0 in
         // doubles, the checks need a tolerance.
         As<&RotateXYZ>(s)(&x, &y, &z, 0, 0, 0, 0, 0, 1, 90);
         EXPECT_NEAR(x, 0.0, 1e-15);
         EXPECT_NEAR(y, 1.0, 1e-15);
     }},
    {"RotateXYZtoPlane",
     [](void* s) {
         double x = 1, y = 1, z = 5;
         // The result is relative to the plane's point: z = 5 seen from (0, 0, 2) becomes 3.
         EXPECT_EQ(As<&RotateXYZtoPlane>(s)(&x, &y, &z, 0, 0, 2, 0, 0, 1), 1);
         EXPECT_DOUBLE_EQ(z, 3.0);
     }},
    {"RevRotateXYZtoPlane",
     [](void* s) {
         double x = -1, y = 0, z = 0;  // world Z in the frame of N = (1, 0, 0)
         EXPECT_EQ(As<&RevRotateXYZtoPlane>(s)(&x, &y, &z, 0, 0, 0, 1, 0, 0), 1);
         EXPECT_NEAR(x, 0.0, 1e-15);
         EXPECT_DOUBLE_EQ(z, 1.0);
     }},
});

}  // namespace
}  // namespace zelgeo_binding
