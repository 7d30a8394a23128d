// Intersections involving arcs: the underlying circles are intersected first, then only
// the points whose direction from the arc's centre lies on the arc are kept. All through
// the shared inline core, as the exports of the same names compute them; the end angles
// are brought into range once per call, not once per point.
#include "finite_inputs.h"
#include "plane_core.h"
#include "zelgeo.h"

using zelgeo::AllFinite;
namespace core = zelgeo::core;

extern "C" {

ZELGEO_API short ZELGEO_CALL GetInterArcLine(double x0, double y0, double r, double s, double e,
                                             double x1, double y1, double x2, double y2,
                                             double* rx1, double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(s, e)) return 0;
    return core::CircleLineThen(x0, y0, r, x1, y1, x2, y2, rx1, ry1, rx2, ry2,
                                [=](short n, core::Pair& p) {
                                    return core::KeepOnArcs(n, p, core::ArcSpan(x0, y0, s, e));
                                });
}

ZELGEO_API short ZELGEO_CALL GetInterArcSegment(double x0, double y0, double r, double s, double e,
                                                double x1, double y1, double x2, double y2,
                                                double* rx1, double* ry1, double* rx2,
                                                double* ry2) {
    if (!AllFinite(s, e)) return 0;
    return core::CircleSegmentThen(x0, y0, r, x1, y1, x2, y2, rx1, ry1, rx2, ry2,
                                   [=](short n, core::Pair& p) {
                                       return core::KeepOnArcs(n, p, core::ArcSpan(x0, y0, s, e));
                                   });
}

ZELGEO_API short ZELGEO_CALL GetInterCircleArc(double x1, double y1, double r1, double x2,
                                               double y2, double r2, double s2, double e2,
                                               double* rx1, double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(s2, e2)) return 0;
    return core::CircleCircleThen(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2,
                                  [=](short n, core::Pair& p) {
                                      return core::KeepOnArcs(n, p, core::ArcSpan(x2, y2, s2, e2));
                                  });
}

ZELGEO_API short ZELGEO_CALL GetInterArcArc(double x1, double y1, double r1, double s1, double e1,
                                            double x2, double y2, double r2, double s2, double e2,
                                            double* rx1, double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(s1, e1, s2, e2)) return 0;
    return core::CircleCircleThen(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2,
                                  [=](short n, core::Pair& p) {
                                      return core::KeepOnArcs(n, p, core::ArcSpan(x1, y1, s1, e1),
                                                              core::ArcSpan(x2, y2, s2, e2));
                                  });
}

}  // extern "C"
