/*
 * Expands block references into separate entities in drawing coordinates. Begin and End bracket
 * the definition of a block; Place then walks a reference recursively, composing one transform per
 * array cell with that of the enclosing block and passing each placed entity to the caller's
 * callback. Placed does the geometry for a single entity, turning circles and arcs into polylines
 * where the transform would distort them. The entity count and the nesting stack are shared by the
 * whole recursion, which is how its limits hold across nested blocks.
 */
#include "drawing/Blocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "abi/AbiLibrary.h"
#include "drawing/Curves.h"

namespace zelsim {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A transform that keeps circles circles: its two columns at right angles and of one length.
bool Similar(const Transform& t) {
    // The tolerance scales with the largest coefficient, so tiny and huge scales are judged alike.
    // Scale 2 by 2 passes as turning (a = d, b = -c), 2 by -2 as mirroring (a = -d, b = c), and 2
    // by 1 as neither.
    const double scale = std::max({std::fabs(t.a), std::fabs(t.b), std::fabs(t.c), std::fabs(t.d)});
    const double tolerance = scale * 1e-9;
    const bool turning = std::fabs(t.a - t.d) <= tolerance && std::fabs(t.b + t.c) <= tolerance;
    const bool mirroring = std::fabs(t.a + t.d) <= tolerance && std::fabs(t.b - t.c) <= tolerance;
    return turning || mirroring;
}

double Determinant(const Transform& t) {
    return t.a * t.d - t.b * t.c;
}

double AngleDeg(double x, double y) {
    return std::atan2(y, x) / kDegree;
}

}  // namespace

// The matrix product o times this. A shift of 3 in x followed by a scale of 2 gives tx = 2 * 3 =
// 6; the other order would leave it at 3.
Transform Transform::Then(const Transform& o) const {
    return {o.a * a + o.b * c, o.a * b + o.b * d,          o.c * a + o.d * c,
            o.c * b + o.d * d, o.a * tx + o.b * ty + o.tx, o.c * tx + o.d * ty + o.ty};
}

Entity Placed(const Entity& e, const Transform& t) {
    // The copy keeps whatever the transform does not touch. Its points are moved first, so below
    // out.points[0] is the placed centre while e.points[0] is still the original one.
    Entity out = e;
    for (Point2& p : out.points)
        p = t(p);
    const bool round = e.kind == EntityKind::Circle || e.kind == EntityKind::Arc;
    if (round && !e.points.empty() && !Similar(t)) {
        // An ellipse now: drawn as the polyline of its points.
        const Point2 c = e.points[0];
        std::vector<Point2> points;
        const bool whole = e.kind == EntityKind::Circle;
        // The curve is made around the origin in the block's own coordinates; the loop below moves
        // it to the centre and only then applies the transform, which gives it its ellipse shape.
        AppendEllipse(points, {0, 0}, {e.radius, 0}, 1, whole ? 0 : e.startDeg * kDegree,
                      whole ? 2 * std::numbers::pi : e.endDeg * kDegree);
        // The point at the full turn repeats the first one, and the closed flag already joins the
        // ends.
        if (whole && !points.empty()) points.pop_back();
        for (Point2& p : points)
            p = t({c.x + p.x, c.y + p.y});
        out.kind = EntityKind::Polyline;
        out.closed = whole;
        out.points = PointList(points);
        out.radius = 0;
        out.startDeg = out.endDeg = 0;
        return out;
    }
    // Length and direction of the image of the x axis: a = 0, c = 2 gives a scale of 2 and a turn
    // of 90 degrees.
    const double xScale = std::hypot(t.a, t.c);
    const double turn = AngleDeg(t.a, t.c);
    if (round) {
        out.radius = e.radius * xScale;
        if (e.kind == EntityKind::Arc) {
            if (Determinant(t) >= 0) {
                out.startDeg = e.startDeg + turn;
                out.endDeg = e.endDeg + turn;
            } else {
                // A mirror runs the arc the other way round: its ends change places.
                const Point2 c = e.points[0];
                // Sends the point of the unit circle at this angle through the transform and
                // measures its direction from the placed centre. Mirroring x to -x turns an arc
                // from 0 to 90 into one from 90 to 180.
                auto end = [&](double deg) {
                    const Point2 p =
                        t({c.x + std::cos(deg * kDegree), c.y + std::sin(deg * kDegree)});
                    return AngleDeg(p.x - out.points[0].x, p.y - out.points[0].y);
                };
                out.startDeg = end(e.endDeg);
                out.endDeg = end(e.startDeg);
            }
        }
    }
    if (e.kind == EntityKind::Text) {
        // Height follows the y axis and the angle the x axis, so unequal scales change them
        // separately.
        out.height = e.height * std::hypot(t.b, t.d);
        out.angleDeg = e.angleDeg + turn;
    }
    return out;
}

void Blocks::Begin(const std::string& name, Point2 base) {
    // Defining a name again replaces the earlier block. The pointer kept in current_ survives
    // later insertions, because an unordered_map does not move its elements when it rehashes.
    Block& b = blocks_[name];
    b = Block{base, {}, {}};
    current_ = &b;
}

void Blocks::End() {
    current_ = nullptr;
}

void Blocks::Place(const BlockReference& r, const std::string& drawingName, PointBudget& budget,
                   const std::function<int32_t(int32_t)>& layerColour,
                   const std::function<void(Entity)>& out) {
    // These point at the caller's arguments and are meant only for the PlaceIn calls below.
    // placed_ is not reset here, so the entity limit covers all the references placed through this
    // object.
    drawingName_ = &drawingName;
    budget_ = &budget;
    layerColour_ = &layerColour;
    out_ = &out;
    // By block has no enclosing reference at this level, so it falls back to the layer's colour
    // just as by layer does.
    const int32_t colour = r.colour >= 1 && r.colour <= 255 ? r.colour : layerColour(r.layer);
    PlaceIn(r, Transform{}, r.layer, colour, 0);
}

void Blocks::PlaceIn(const BlockReference& r, const Transform& outer, int32_t layer, int32_t colour,
                     int depth) {
    const auto it = blocks_.find(r.block);
    if (it == blocks_.end()) return;  // a reference to no block shows nothing
    const Block& block = it->second;
    auto refuse = [&](const std::string& why) {
        throw HostError("cannot read the drawing " + *drawingName_ + ": the block " + r.block +
                        " " + why);
    };
    // Only blocks still being expanded are on the stack, so using one block twice side by side is
    // allowed, while reaching it from within itself is refused.
    if (std::find(nesting_.begin(), nesting_.end(), &block) != nesting_.end())
        refuse("refers to itself");
    if (depth >= kNestingLimit)
        refuse("is nested more than " + std::to_string(kNestingLimit) + " deep");
    nesting_.push_back(&block);
    const double turn = r.angleDeg * kDegree;
    const double cs = std::cos(turn), sn = std::sin(turn);
    // Counts of zero or less still place one copy.
    const int cols = std::max(r.cols, 1), rows = std::max(r.rows, 1);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // p' = at + R(turn)·(S·(p − base) + cell offset)
            const double ox = col * r.colSpacing, oy = row * r.rowSpacing;
            // The shift makes the base point land on the insertion point plus the cell offset.
            // With at.x 10, base.x 1, sx 2 and no turn, tx is 10 - 2 = 8, and the base goes to 2 *
            // 1 + 8 = 10. The spacing is turned but not scaled.
            Transform local{cs * r.sx, -sn * r.sy, sn * r.sx, cs * r.sy, 0, 0};
            local.tx =
                r.at.x + cs * ox - sn * oy - (local.a * block.base.x + local.b * block.base.y);
            local.ty =
                r.at.y + sn * ox + cs * oy - (local.c * block.base.x + local.d * block.base.y);
            const Transform t = local.Then(outer);
            // The extra 1 per cell makes even a large array of an empty block run into the limit.
            if ((placed_ += 1 + block.entities.size()) > kPlacedLimit)
                refuse("makes more than " + std::to_string(kPlacedLimit) + " entities");
            budget_->Spend(block.points);
            for (const Entity& e : block.entities) {
                Entity p = Placed(e, t);
                // A circle or arc turned into the polyline of its ellipse: its other points.
                if (p.points.size() > std::max<std::size_t>(e.points.size(), 1))
                    budget_->Spend(p.points.size() - std::max<std::size_t>(e.points.size(), 1));
                // The layer is settled before the colour, since a by-layer colour is looked up
                // from the resolved layer.
                if (p.layer == 0) p.layer = layer;
                p.colour = e.colour == kByBlock               ? colour
                           : e.colour >= 1 && e.colour <= 255 ? e.colour
                                                              : (*layerColour_)(p.layer);
                (*out_)(std::move(p));
            }
            for (const BlockReference& inner : block.references) {
                const int32_t innerLayer = inner.layer == 0 ? layer : inner.layer;
                const int32_t innerColour = inner.colour == kByBlock ? colour
                                            : inner.colour >= 1 && inner.colour <= 255
                                                ? inner.colour
                                                : (*layerColour_)(innerLayer);
                // The composed transform becomes the outer one, and the resolved layer and colour
                // are what layer 0 and by block inherit one level down.
                PlaceIn(inner, t, innerLayer, innerColour, depth + 1);
            }
        }
    nesting_.pop_back();
}

}  // namespace zelsim
