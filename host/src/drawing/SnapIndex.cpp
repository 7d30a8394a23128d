#include "drawing/SnapIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <tuple>

#include "drawing/SnapPieces.h"

namespace zelsim {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;

// A piece's box with its entity and its number within the entity.
struct Value {
    BoostBox box;
    uint32_t entity;
    uint32_t piece;
    bool operator==(const Value& o) const { return entity == o.entity && piece == o.piece; }
};
// A piece that is a point (a point entity, a text's insertion point, a lone vertex), as
// most of what a session writes is: kept without a box, in a tree of its own, it takes
// little more than half the memory.
struct PointValue {
    BoostPoint at;
    uint32_t entity;
    uint32_t piece;
    bool operator==(const PointValue& o) const { return entity == o.entity && piece == o.piece; }
};
struct Indexable {
    using result_type = const BoostBox&;
    const BoostBox& operator()(const Value& v) const { return v.box; }
};
struct PointIndexable {
    using result_type = const BoostPoint&;
    const BoostPoint& operator()(const PointValue& v) const { return v.at; }
};
// Packed when built whole; the few boxes a session adds go in by quadratic splits, its many
// points by linear ones, which cost them a good deal less to add and no more to find.
using RTree = bgi::rtree<Value, bgi::quadratic<16>, Indexable>;
using PointTree = bgi::rtree<PointValue, bgi::linear<16>, PointIndexable>;

// An entity's pieces, the points apart from the others.
struct Values {
    std::vector<Value> boxes;
    std::vector<PointValue> points;

    void Add(const Entity& e, std::size_t index) {
        ForEachPiece(e, static_cast<uint32_t>(index), [&](const PieceRef& r) {
            if (r.box.minX == r.box.maxX && r.box.minY == r.box.maxY)
                points.push_back({BoostPoint(r.box.minX, r.box.minY), r.entity, r.piece});
            else
                boxes.push_back({BoostBox(BoostPoint(r.box.minX, r.box.minY),
                                          BoostPoint(r.box.maxX, r.box.maxY)),
                                 r.entity, r.piece});
        });
    }
    void clear() {
        boxes.clear();
        points.clear();
    }
};

// The box a query looks in: the radius around the pick, a little wider so that rounding
// never leaves out a point at exactly the radius.
Box QueryBox(double x, double y, double radius) {
    const double reach = radius * (1 + 1e-9) + (std::fabs(x) + std::fabs(y)) * 1e-15;
    return {x - reach, y - reach, x + reach, y + reach};
}

bool Usable(double x, double y, double radius) {
    return std::isfinite(x) && std::isfinite(y) && radius >= 0 && std::isfinite(radius);
}

// The nearest point the candidate pieces offer within the radius, earliest entity first on
// a tie, then its first point.
class Choice {
  public:
    Choice(double x, double y, double radius) : x_(x), y_(y), radius_(radius) {}

    void Offer(Point2 p, uint32_t entity, uint32_t order) {
        const double d = std::hypot(p.x - x_, p.y - y_);
        if (!(d <= radius_)) return;  // also a point that is not finite
        const std::tuple key{d, entity, order};
        if (!best_ || key < key_) {
            best_ = p;
            key_ = key;
        }
    }

    std::optional<Point2> From(const std::vector<SnapPiece>& pieces, SnapMode mode) {
        if (mode != SnapMode::Intersection) {
            for (const SnapPiece& p : pieces)
                OfferPoints(p, mode, x_, y_,
                            [&](Point2 at, uint32_t order) { Offer(at, p.entity, order); });
            return best_;
        }
        // Crossings of two entities: every pair of pieces near the pick, of different ones.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const SnapPiece& a = pieces[i];
                const SnapPiece& b = pieces[j];
                if (a.entity == b.entity) continue;
                // The earlier entity's piece first: the same pair gives the same point in
                // whatever order the pieces came.
                const bool aFirst = a.entity < b.entity;
                const SnapPiece& first = aFirst ? a : b;
                const SnapPiece& second = aFirst ? b : a;
                Crossings(first, second,
                          [&](Point2 at) { Offer(at, first.entity, second.entity); });
            }
        return best_;
    }

  private:
    double x_, y_, radius_;
    std::optional<Point2> best_;
    std::tuple<double, uint32_t, uint32_t> key_{};
};

}  // namespace

struct SnapIndex::Tree {
    RTree rtree;
    PointTree points;
    // The pieces a query looks at, kept from query to query: a query allocates nothing
    // unless it meets more pieces than any before.
    std::vector<SnapPiece> pieces;
    Tree() = default;
    Tree(const Tree& other) : rtree(other.rtree), points(other.points) {}
};

void AppendSnapPoints(const Entity& e, std::vector<Point2>& out) {
    out.insert(out.end(), e.points.begin(), e.points.end());
    if (e.kind == EntityKind::Arc && !e.points.empty()) {
        out.push_back(ArcStart(e));
        out.push_back(ArcEnd(e));
    }
}

SnapIndex::SnapIndex() : tree_(std::make_unique<Tree>()) {}
SnapIndex::~SnapIndex() = default;
SnapIndex::SnapIndex(const SnapIndex& other)
    : tree_(std::make_unique<Tree>(*other.tree_)), indexed_(other.indexed_) {}
SnapIndex& SnapIndex::operator=(const SnapIndex& other) {
    if (this != &other) {
        tree_ = std::make_unique<Tree>(*other.tree_);
        indexed_ = other.indexed_;
    }
    return *this;
}
SnapIndex::SnapIndex(SnapIndex&& other) noexcept
    : tree_(std::exchange(other.tree_, std::make_unique<Tree>())),
      indexed_(std::exchange(other.indexed_, 0)) {}
SnapIndex& SnapIndex::operator=(SnapIndex&& other) noexcept {
    std::swap(tree_, other.tree_);
    std::swap(indexed_, other.indexed_);
    return *this;
}

std::size_t SnapIndex::pieces() const {
    return tree_->rtree.size() + tree_->points.size();
}

void SnapIndex::Sync(const BlockList<Entity>& entities) {
    if (indexed_ >= entities.size()) return;
    Values values;
    if (indexed_ == 0) {
        // The whole list at once: packed, which builds faster and queries better.
        values.boxes.reserve(entities.size() + entities.size() / 4);
        for (std::size_t i = 0; i < entities.size(); ++i)
            values.Add(entities[i], i);
        tree_->rtree = RTree(values.boxes.begin(), values.boxes.end());
        tree_->points = PointTree(values.points.begin(), values.points.end());
        tree_->pieces.reserve(1024);  // what a pick at a fitted view of a dense drawing meets
    } else {
        for (std::size_t i = indexed_; i < entities.size(); ++i) {
            values.clear();
            values.Add(entities[i], i);
            tree_->rtree.insert(values.boxes.begin(), values.boxes.end());
            tree_->points.insert(values.points.begin(), values.points.end());
        }
    }
    indexed_ = entities.size();
}

void SnapIndex::Forget(std::span<const Entity> leaving, std::size_t first) {
    Values values;
    for (std::size_t k = 0; k < leaving.size(); ++k) {
        const std::size_t index = first + k;
        if (index >= indexed_) break;
        values.clear();
        values.Add(leaving[k], index);
        tree_->rtree.remove(values.boxes.begin(), values.boxes.end());
        tree_->points.remove(values.points.begin(), values.points.end());
    }
    indexed_ = std::min(indexed_, first);
}

std::optional<Point2> SnapIndex::Find(const BlockList<Entity>& entities, double x, double y,
                                      double radius, SnapMode mode,
                                      const SnapFilter& filter) const {
    if (!Usable(x, y, radius)) return std::nullopt;
    const Box b = QueryBox(x, y, radius);
    const BoostBox around(BoostPoint(b.minX, b.minY), BoostPoint(b.maxX, b.maxY));
    std::vector<SnapPiece>& pieces = tree_->pieces;
    pieces.clear();
    const auto offer = [&](uint32_t entity, uint32_t piece) {
        if (entity >= entities.size()) return;
        const Entity& e = entities[entity];
        if (filter && !filter(e)) return;
        pieces.push_back(PieceOf(e, entity, piece));
    };
    for (auto it = tree_->rtree.qbegin(bgi::intersects(around)); it != tree_->rtree.qend(); ++it)
        offer(it->entity, it->piece);
    for (auto it = tree_->points.qbegin(bgi::intersects(around)); it != tree_->points.qend(); ++it)
        offer(it->entity, it->piece);
    return Choice(x, y, radius).From(pieces, mode);
}

std::optional<Point2> ScanSnap(const BlockList<Entity>& entities, double x, double y, double radius,
                               SnapMode mode) {
    if (!Usable(x, y, radius)) return std::nullopt;
    const Box b = QueryBox(x, y, radius);
    std::vector<SnapPiece> pieces;
    for (std::size_t i = 0; i < entities.size(); ++i)
        ForEachPiece(entities[i], static_cast<uint32_t>(i), [&](const PieceRef& r) {
            if (r.box.maxX >= b.minX && r.box.minX <= b.maxX && r.box.maxY >= b.minY &&
                r.box.minY <= b.maxY)
                pieces.push_back(PieceOf(entities[i], r.entity, r.piece));
        });
    return Choice(x, y, radius).From(pieces, mode);
}

}  // namespace zelsim
