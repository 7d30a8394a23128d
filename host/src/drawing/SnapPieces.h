// The pieces of an entity that snapping looks at, each with the box it lies in: a point (a
// point's, a text's insertion point, a lone vertex, or the finite end of a piece that is not
// finite), a segment (a line, each polyline segment, a closed polyline's closing one), a
// circle or an arc. For each snap mode, the points a piece offers near a pick; for two
// pieces, where they cross (zelgeo's plane intersections).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "drawing/Drawing.h"
#include "drawing/DrawingScale.h"
#include "drawing/SnapMode.h"

namespace zelsim {

enum class PieceKind : uint8_t { Point, Segment, Circle, Arc };

struct SnapPiece {
    PieceKind kind = PieceKind::Point;
    uint32_t entity = 0;  // its index in the store
    Point2 a, b;          // point: a; segment: a to b; circle and arc: the centre a
    uint32_t orderA = 0;  // the place of a and b among the entity's own points
    uint32_t orderB = 0;
    double radius = 0, startDeg = 0, endDeg = 0;  // circle, arc
};

// A piece as the index keeps it: its entity, its number within the entity and its box.
struct PieceRef {
    uint32_t entity = 0;
    uint32_t piece = 0;
    Box box;
};

// The box a piece lies in, as ForEachPiece gives it.
Box BoxOf(const SnapPiece& p);

// Every piece of an entity with a finite box, in order.
void ForEachPiece(const Entity& e, uint32_t entity, const std::function<void(const PieceRef&)>& f);
// The piece of that number (as ForEachPiece gave it).
SnapPiece PieceOf(const Entity& e, uint32_t entity, uint32_t piece);

// A point a piece offers, with its place among the entity's points (which decides between
// points at the same distance, after the entity).
using SnapEmit = std::function<void(Point2 at, uint32_t order)>;
// The points the piece offers in this mode near (x, y) (all modes but intersection).
void OfferPoints(const SnapPiece& p, SnapMode mode, double x, double y, const SnapEmit& emit);
// Where two pieces cross (the points of both), in zelgeo's order.
void Crossings(const SnapPiece& p, const SnapPiece& q, const std::function<void(Point2)>& emit);

// An arc's start and end points.
Point2 ArcStart(const Entity& e);
Point2 ArcEnd(const Entity& e);

}  // namespace zelsim
