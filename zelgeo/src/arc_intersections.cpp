// Intersections involving arcs: the underlying circles are intersected first, then only
// the points whose direction from the arc's centre lies on the arc are kept. All through
// the shared inline core, as the exports of the same names compute them.
#include "finite_inputs.h"
#include "plane_core.h"
#include "zelgeo.h"

using zelgeo::AllFinite;
namespace core = zelgeo::core;

namespace {

struct Arc {
    double x, y, s, e;
};

bool OnArc(const Arc& arc, double px, double py) {
    return core::OnArc(arc.s, arc.e, core::DirectionDegrees(px - arc.x, py - arc.y)) == 1;
}

// Keeps the candidates of a circle intersection that lie on every given arc; a lone
// survivor of two is moved into the first slot.
template <typename... Arcs>
short KeepOnArcs(short n, double* rx1, double* ry1, double* rx2, double* ry2, const Arcs&... arcs) {
    auto passes = [&](double px, double py) { return (OnArc(arcs, px, py) && ...); };
    if (n == 1) return passes(*rx1, *ry1) ? 1 : 0;
    if (n != 2) return 0;
    const bool first = passes(*rx1, *ry1);
    const bool second = passes(*rx2, *ry2);
    if (first) return second ? 2 : 1;
    if (!second) return 0;
    *rx1 = *rx2;
    *ry1 = *ry2;
    return 1;
}

}  // namespace

extern "C" {

ZELGEO_API short ZELGEO_CALL GetInterArcLine(double x0, double y0, double r, double s, double e,
                                             double x1, double y1, double x2, double y2,
                                             double* rx1, double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(s, e)) return 0;
    const short n = core::CircleLine(x0, y0, r, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
    return KeepOnArcs(n, rx1, ry1, rx2, ry2, Arc{x0, y0, s, e});
}

ZELGEO_API short ZELGEO_CALL GetInterArcSegment(double x0, double y0, double r, double s, double e,
                                                double x1, double y1, double x2, double y2,
                                                double* rx1, double* ry1, double* rx2,
                                                double* ry2) {
    if (!AllFinite(s, e)) return 0;
    const short n = core::CircleSegment(x0, y0, r, x1, y1, x2, y2, rx1, ry1, rx2, ry2);
    return KeepOnArcs(n, rx1, ry1, rx2, ry2, Arc{x0, y0, s, e});
}

ZELGEO_API short ZELGEO_CALL GetInterCircleArc(double x1, double y1, double r1, double x2,
                                               double y2, double r2, double s2, double e2,
                                               double* rx1, double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(s2, e2)) return 0;
    const short n = core::CircleCircle(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2);
    return KeepOnArcs(n, rx1, ry1, rx2, ry2, Arc{x2, y2, s2, e2});
}

ZELGEO_API short ZELGEO_CALL GetInterArcArc(double x1, double y1, double r1, double s1, double e1,
                                            double x2, double y2, double r2, double s2, double e2,
                                            double* rx1, double* ry1, double* rx2, double* ry2) {
    if (!AllFinite(s1, e1, s2, e2)) return 0;
    const short n = core::CircleCircle(x1, y1, r1, x2, y2, r2, rx1, ry1, rx2, ry2);
    return KeepOnArcs(n, rx1, ry1, rx2, ry2, Arc{x1, y1, s1, e1}, Arc{x2, y2, s2, e2});
}

}  // extern "C"
