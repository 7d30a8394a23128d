/*
 * Cuts entities into numbered pieces and works out the points a snap may land on. ForEachPiece
 * hands out each piece's number and box; PieceOf turns such a number back into geometry, so the
 * two must agree on the numbering and on how many points of a line count. OfferPoints then serves
 * the modes that need one piece, and Crossings takes two. Nothing is kept between calls.
 * Non-finite coordinates are filtered in ForEachPiece, so the later steps rely on piece numbers
 * that came from it.
 */
#include "drawing/SnapPieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zelgeo.h"

namespace zelsim {
namespace {

// A piece's number: the segment's (or curve's) index shifted up one bit, the low bit set for
// a lone point at the vertex of that index.
constexpr uint32_t Segment(uint32_t k) {
    // Segment 3 becomes 6 and lone vertex 3 becomes 7; PieceOf undoes this with piece >> 1 and
    // piece & 1.
    return k << 1;
}
constexpr uint32_t LonePoint(uint32_t vertex) {
    return (vertex << 1) | 1;
}

bool Finite(Point2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double Radians(double deg) {
    return deg * std::numbers::pi / 180;
}

Point2 OnCircle(Point2 c, double r, double deg) {
    const double t = Radians(deg);
    return {c.x + r * std::cos(t), c.y + r * std::sin(t)};
}

// The counterclockwise sweep from start to end, in (0, 360].
double Sweep(double startDeg, double endDeg) {
    // fmod keeps the sign of the difference: 350 to 10 gives -340, which becomes 20. Equal angles
    // give 0, which becomes 360, a full turn.
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (!(sweep > 0)) sweep += 360;
    return sweep;
}

bool CurveUsable(const Entity& e) {
    // A circle's angles are not looked at, so a bad one there does not disqualify it.
    return Finite(e.points[0]) && std::isfinite(e.radius) && e.radius >= 0 &&
           (e.kind == EntityKind::Circle || (std::isfinite(e.startDeg) && std::isfinite(e.endDeg)));
}

Box PointBox(Point2 p) {
    return {p.x, p.y, p.x, p.y};
}

Point2 NearestOnSegment(Point2 a, Point2 b, double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    // A segment of no length would divide by zero below; its start is the answer. Otherwise the
    // clamp keeps t between the two ends.
    if (!(l > 0)) return a;
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy};
}

// Whether a point of an arc's circle lies on the arc, its ends included (to rounding); any
// point lies on a piece that is no arc.
bool OnArc(const SnapPiece& p, Point2 at) {
    if (p.kind != PieceKind::Arc) return true;
    constexpr double kSlack = 1e-9;  // degrees
    const double deg = std::atan2(at.y - p.a.y, at.x - p.a.x) * 180 / std::numbers::pi;
    const double from = Sweep(p.startDeg, deg);
    // The second test takes points that rounding puts just before the start: from 0 degrees, one
    // at -1e-10 sweeps nearly 360. A point exactly at the start also sweeps 360.
    return from <= Sweep(p.startDeg, p.endDeg) + kSlack || from >= 360 - kSlack;
}

}  // namespace

Point2 ArcStart(const Entity& e) {
    return OnCircle(e.points[0], e.radius, e.startDeg);
}

Point2 ArcEnd(const Entity& e) {
    return OnCircle(e.points[0], e.radius, e.endDeg);
}

void ForEachPiece(const Entity& e, uint32_t entity, const std::function<void(const PieceRef&)>& f) {
    const std::size_t n = e.points.size();
    if (n == 0) return;
    auto lone = [&](uint32_t vertex) {
        if (Finite(e.points[vertex])) f({entity, LonePoint(vertex), PointBox(e.points[vertex])});
    };
    switch (e.kind) {
        case EntityKind::Point:
        case EntityKind::Text:
            lone(0);
            return;
        case EntityKind::Circle:
        case EntityKind::Arc: {
            // A curve with a bad radius or angle can still be snapped to at its centre, if that is
            // finite.
            if (!CurveUsable(e)) return lone(0);
            const Point2 c = e.points[0];
            const Box box{c.x - e.radius, c.y - e.radius, c.x + e.radius, c.y + e.radius};
            // A finite centre and radius can still overflow to an infinite bound, and one such
            // bound makes the whole sum non-finite.
            if (!std::isfinite(box.minX + box.minY + box.maxX + box.maxY)) return lone(0);
            f({entity, Segment(0), box});  // the whole circle's box holds the centre too
            return;
        }
        case EntityKind::Line:
        case EntityKind::Polyline:
            break;
    }
    const std::size_t last = e.kind == EntityKind::Line ? std::min<std::size_t>(n, 2) : n;
    if (last == 1) return lone(0);
    // With only two points the closing segment would run back over the first one, so closing
    // counts from three.
    const bool closed = e.kind == EntityKind::Polyline && e.closed && n >= 3;
    const std::size_t segments = last - 1 + (closed ? 1 : 0);
    auto segmentFinite = [&](std::size_t k) {
        // The modulo wraps the closing segment to vertex 0: of 4 closed vertices, segment 3 joins
        // 3 to 0.
        return Finite(e.points[k]) && Finite(e.points[(k + 1) % last]);
    };
    for (std::size_t k = 0; k < segments; ++k) {
        if (!segmentFinite(k)) continue;
        const Point2 a = e.points[k], b = e.points[(k + 1) % last];
        f({entity,
           Segment(static_cast<uint32_t>(k)),
           {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    // A finite vertex between pieces that are not: a point of its own.
    for (std::size_t v = 0; v < last; ++v) {
        // Example: an open polyline of 4 vertices whose vertex 1 is not finite keeps only segment
        // 2. Vertex 0 then gets a lone piece, vertex 1 is dropped by the check in lone, and
        // vertices 2 and 3 are already covered by the segment.
        const bool after = v < segments && segmentFinite(v);
        // What comes before vertex 0 is the closing segment, if there is one.
        const bool before = v > 0 ? segmentFinite(v - 1) : closed && segmentFinite(segments - 1);
        if (!after && !before) lone(static_cast<uint32_t>(v));
    }
}

// An arc gets its whole circle's box, as in ForEachPiece, so the two give equal boxes for the same
// piece.
Box BoxOf(const SnapPiece& p) {
    switch (p.kind) {
        case PieceKind::Point:
            return PointBox(p.a);
        case PieceKind::Segment:
            return {std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y), std::max(p.a.x, p.b.x),
                    std::max(p.a.y, p.b.y)};
        case PieceKind::Circle:
        case PieceKind::Arc:
            break;
    }
    return {p.a.x - p.radius, p.a.y - p.radius, p.a.x + p.radius, p.a.y + p.radius};
}

// The number must come from ForEachPiece for this same entity with its points unchanged: the
// indexing into e.points is not checked here.
SnapPiece PieceOf(const Entity& e, uint32_t entity, uint32_t piece) {
    SnapPiece p;
    p.entity = entity;
    const uint32_t k = piece >> 1;
    if (piece & 1) {
        p.kind = PieceKind::Point;
        p.a = e.points[k];
        p.orderA = k;
        return p;
    }
    switch (e.kind) {
        case EntityKind::Circle:
        case EntityKind::Arc:
            p.kind = e.kind == EntityKind::Circle ? PieceKind::Circle : PieceKind::Arc;
            p.a = e.points[0];
            p.radius = e.radius;
            p.startDeg = e.startDeg;
            p.endDeg = e.endDeg;
            return p;
        default: {
            const std::size_t last = e.kind == EntityKind::Line
                                         ? std::min<std::size_t>(e.points.size(), 2)
                                         : e.points.size();
            p.kind = PieceKind::Segment;
            p.orderA = k;
            p.orderB = static_cast<uint32_t>((k + 1) % last);
            p.a = e.points[p.orderA];
            p.b = e.points[p.orderB];
            return p;
        }
    }
}

void OfferPoints(const SnapPiece& p, SnapMode mode, double x, double y, const SnapEmit& emit) {
    switch (mode) {
        case SnapMode::Endpoint:
            switch (p.kind) {
                case PieceKind::Point:
                    return emit(p.a, p.orderA);
                case PieceKind::Segment:
                    emit(p.a, p.orderA);
                    // A vertex shared by two segments is offered by both with the same order, the
                    // closing segment's end as 0, so ties do not depend on which segment is seen
                    // first.
                    return emit(p.b, p.orderB);
                case PieceKind::Circle:
                    return emit(p.a, 0);
                case PieceKind::Arc:
                    // In the order of the entity's points: the centre, then the two ends.
                    emit(p.a, 0);
                    emit(OnCircle(p.a, p.radius, p.startDeg), 1);
                    return emit(OnCircle(p.a, p.radius, p.endDeg), 2);
            }
            return;
        case SnapMode::Midpoint:
            // The arc's middle is half its sweep on from the start: 350 to 10 gives 350 + 20 / 2 =
            // 360, where averaging the angles would land opposite at 180.
            if (p.kind == PieceKind::Segment)
                emit({(p.a.x + p.b.x) / 2, (p.a.y + p.b.y) / 2}, p.orderA);
            else if (p.kind == PieceKind::Arc)
                emit(OnCircle(p.a, p.radius, p.startDeg + Sweep(p.startDeg, p.endDeg) / 2), 0);
            return;
        case SnapMode::Centre:
            if (p.kind == PieceKind::Circle || p.kind == PieceKind::Arc) emit(p.a, 0);
            return;
        case SnapMode::Nearest:
            switch (p.kind) {
                case PieceKind::Point:
                    return emit(p.a, p.orderA);
                case PieceKind::Segment:
                    return emit(NearestOnSegment(p.a, p.b, x, y), p.orderA);
                case PieceKind::Circle:
                case PieceKind::Arc: {
                    const double dx = x - p.a.x, dy = y - p.a.y;
                    // At the centre every point of the circle is as near: the one at 0 degrees.
                    const double deg =
                        dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx) * 180 / std::numbers::pi;
                    // atan2 gives -180 to 180, which Sweep brings to the arc's own start. A pick
                    // exactly at the start angle sweeps 360 and so fails this test on a shorter
                    // arc, but the comparison of the ends below then picks the start.
                    if (p.kind == PieceKind::Circle ||
                        Sweep(p.startDeg, deg) <= Sweep(p.startDeg, p.endDeg))
                        return emit(OnCircle(p.a, p.radius, deg), 0);
                    const Point2 s = OnCircle(p.a, p.radius, p.startDeg);
                    const Point2 t = OnCircle(p.a, p.radius, p.endDeg);
                    // Off the arc's sweep the nearest point is one of its ends; a tie goes to the
                    // start.
                    return emit(
                        std::hypot(s.x - x, s.y - y) <= std::hypot(t.x - x, t.y - y) ? s : t, 0);
                }
            }
            return;
        // Crossings need two pieces, so a single one offers nothing here.
        case SnapMode::Intersection:
            return;
    }
}

void Crossings(const SnapPiece& p, const SnapPiece& q, const std::function<void(Point2)>& emit) {
    if (p.kind == PieceKind::Point || q.kind == PieceKind::Point) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    short n = 0;
    if (p.kind == PieceKind::Segment && q.kind == PieceKind::Segment) {
        // Any result other than 1 offers no point.
        if (GetIntersection(p.a.x, p.a.y, p.b.x, p.b.y, q.a.x, q.a.y, q.b.x, q.b.y, &x1, &y1) == 1)
            emit({x1, y1});
        return;
    }
    // Arcs as their whole circles, then the points kept that lie on them: zelgeo's arcs leave
    // out their ends, where a snap to an arc meeting a line belongs.
    if (p.kind != PieceKind::Segment && q.kind != PieceKind::Segment) {
        n = GetInterCircleCircle(p.a.x, p.a.y, p.radius, q.a.x, q.a.y, q.radius, &x1, &y1, &x2,
                                 &y2);
    } else {
        const SnapPiece& c = p.kind == PieceKind::Segment ? q : p;
        const SnapPiece& s = p.kind == PieceKind::Segment ? p : q;
        n = GetInterCircleSegment(c.a.x, c.a.y, c.radius, s.a.x, s.a.y, s.b.x, s.b.y, &x1, &y1, &x2,
                                  &y2);
    }
    // OnArc accepts everything for segments and circles, so one test serves each pairing. Example:
    // an arc of radius 5 about the origin from 0 to 90 degrees and a line along the x axis through
    // it meet, as a circle, at (5, 0) and (-5, 0); the first is kept as the arc's start, the
    // second, at 180 degrees, is dropped.
    auto onArcs = [&](Point2 at) { return OnArc(p, at) && OnArc(q, at); };
    if (n >= 1 && onArcs({x1, y1})) emit({x1, y1});
    if (n >= 2 && onArcs({x2, y2})) emit({x2, y2});
}

}  // namespace zelsim
