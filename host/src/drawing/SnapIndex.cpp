#include "drawing/SnapIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <iterator>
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
struct Indexable {
    using result_type = const BoostBox&;
    const BoostBox& operator()(const Value& v) const { return v.box; }
};
// Packed when built whole; the few entities a session adds go in by quadratic splits.
using RTree = bgi::rtree<Value, bgi::quadratic<16>, Indexable>;

Value ValueOf(const PieceRef& r) {
    return {BoostBox(BoostPoint(r.box.minX, r.box.minY), BoostPoint(r.box.maxX, r.box.maxY)),
            r.entity, r.piece};
}

template <typename Out>
void ValuesOf(const Entity& e, std::size_t index, Out out) {
    ForEachPiece(e, static_cast<uint32_t>(index), [&](const PieceRef& r) { *out++ = ValueOf(r); });
}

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
    // The pieces a query looks at, kept from query to query: a query allocates nothing
    // unless it meets more pieces than any before.
    std::vector<SnapPiece> pieces;
    Tree() = default;
    Tree(const Tree& other) : rtree(other.rtree) {}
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
    return tree_->rtree.size();
}

void SnapIndex::Sync(const BlockList<Entity>& entities) {
    if (indexed_ >= entities.size()) return;
    if (indexed_ == 0) {
        // The whole list at once: packed, which builds faster and queries better.
        std::vector<Value> values;
        values.reserve(entities.size() + entities.size() / 4);
        for (std::size_t i = 0; i < entities.size(); ++i)
            ValuesOf(entities[i], i, std::back_inserter(values));
        tree_->rtree = RTree(values.begin(), values.end());
        tree_->pieces.reserve(1024);  // what a pick at a fitted view of a dense drawing meets
    } else {
        for (std::size_t i = indexed_; i < entities.size(); ++i)
            ValuesOf(entities[i], i, bgi::inserter(tree_->rtree));
    }
    indexed_ = entities.size();
}

void SnapIndex::Forget(std::span<const Entity> leaving, std::size_t first) {
    std::vector<Value> values;
    for (std::size_t k = 0; k < leaving.size(); ++k) {
        const std::size_t index = first + k;
        if (index >= indexed_) break;
        values.clear();
        ValuesOf(leaving[k], index, std::back_inserter(values));
        for (const Value& v : values)
            tree_->rtree.remove(v);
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
    for (auto it = tree_->rtree.qbegin(bgi::intersects(around)); it != tree_->rtree.qend(); ++it) {
        if (it->entity >= entities.size()) continue;
        const Entity& e = entities[it->entity];
        if (filter && !filter(e)) continue;
        pieces.push_back(PieceOf(e, it->entity, it->piece));
    }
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
