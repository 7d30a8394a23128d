// Curves of a drawing file as the points of a polyline, for drawing and snapping: bulged
// polyline segments, ellipses and splines. Every curve gives a bounded number of points,
// so that reading stays linear in the size of the file.
#pragma once

#include <cstddef>
#include <vector>

#include "drawing/Drawing.h"

namespace zelsim {

// The most points one arc or ellipse (a whole turn) is drawn with.
inline constexpr int kPointsPerTurn = 64;
// The most points one spline is evaluated at.
inline constexpr std::size_t kSplinePointsLimit = 4096;

// The arc from a to b whose bulge is the tangent of a quarter of its angle (positive:
// counterclockwise): the points after a, up to and including b. A bulge of 0, or one that is
// not finite, is the straight segment.
void AppendBulgeArc(std::vector<Point2>& out, Point2 a, Point2 b, double bulge);
// How many points AppendBulgeArc appends for the same arguments (1 to kPointsPerTurn).
std::size_t BulgeArcPoints(Point2 a, Point2 b, double bulge);

// The elliptical arc centre + major·cos t + minor·sin t for t from t0 to t1 (radians,
// counterclockwise; t1 < t0 goes round once), both ends included. minor is major turned
// counterclockwise and scaled by ratio.
void AppendEllipse(std::vector<Point2>& out, Point2 centre, Point2 major, double ratio, double t0,
                   double t1);

// A spline as the DXF format gives it. Weights, when given, are one a control point.
struct SplineData {
    int degree = 3;
    std::vector<double> knots;
    std::vector<Point2> control;
    std::vector<double> weights;
    std::vector<Point2> fit;
};

// The spline's points: the B-spline evaluated over its knots when its data make one, else
// its fit points, else its control points.
std::vector<Point2> SplinePoints(const SplineData& spline);

}  // namespace zelsim
