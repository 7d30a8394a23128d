#include "drawing/SnapIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <iterator>
#include <numbers>
#include <tuple>

namespace zelsim {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
// A snap point with the index of its entity and its place among the entity's points.
struct Value {
    BoostPoint at;
    uint32_t entity;
    uint32_t order;
    bool operator==(const Value& o) const {
        return entity == o.entity && order == o.order && bg::equals(at, o.at);
    }
};
struct Indexable {
    using result_type = const BoostPoint&;
    const BoostPoint& operator()(const Value& v) const { return v.at; }
};
using RTree = bgi::rtree<Value, bgi::rstar<16>, Indexable>;

template <typename Out>
void ValuesOf(const Entity& e, std::size_t index, std::vector<Point2>& scratch, Out out) {
    scratch.clear();
    AppendSnapPoints(e, scratch);
    for (std::size_t k = 0; k < scratch.size(); ++k) {
        const Point2 p = scratch[k];
        // A point that is not finite is never the nearest: it stays out.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        *out++ =
            Value{BoostPoint(p.x, p.y), static_cast<uint32_t>(index), static_cast<uint32_t>(k)};
    }
}

}  // namespace

struct SnapIndex::Tree {
    RTree rtree;
};

void AppendSnapPoints(const Entity& e, std::vector<Point2>& out) {
    out.insert(out.end(), e.points.begin(), e.points.end());
    if (e.kind == EntityKind::Arc && !e.points.empty()) {
        const double s = e.startDeg * std::numbers::pi / 180;
        const double t = e.endDeg * std::numbers::pi / 180;
        const Point2 c = e.points[0];
        out.push_back({c.x + e.radius * std::cos(s), c.y + e.radius * std::sin(s)});
        out.push_back({c.x + e.radius * std::cos(t), c.y + e.radius * std::sin(t)});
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

std::size_t SnapIndex::points() const {
    return tree_->rtree.size();
}

void SnapIndex::Sync(const BlockList<Entity>& entities) {
    if (indexed_ >= entities.size()) return;
    std::vector<Point2> scratch;
    if (indexed_ == 0) {
        // The whole list at once: packed, which builds faster and queries better.
        std::vector<Value> values;
        values.reserve(entities.size() * 2);
        for (std::size_t i = 0; i < entities.size(); ++i)
            ValuesOf(entities[i], i, scratch, std::back_inserter(values));
        tree_->rtree = RTree(values.begin(), values.end());
    } else {
        for (std::size_t i = indexed_; i < entities.size(); ++i)
            ValuesOf(entities[i], i, scratch, bgi::inserter(tree_->rtree));
    }
    indexed_ = entities.size();
}

void SnapIndex::Forget(std::span<const Entity> leaving, std::size_t first) {
    std::vector<Point2> scratch;
    std::vector<Value> values;
    for (std::size_t k = 0; k < leaving.size(); ++k) {
        const std::size_t index = first + k;
        if (index >= indexed_) break;
        values.clear();
        ValuesOf(leaving[k], index, scratch, std::back_inserter(values));
        for (const Value& v : values)
            tree_->rtree.remove(v);
    }
    indexed_ = std::min(indexed_, first);
}

std::optional<Point2> SnapIndex::Nearest(double x, double y, double radius) const {
    if (!std::isfinite(x) || !std::isfinite(y) || !(radius >= 0)) return std::nullopt;
    const BoostPoint at(x, y);
    Value nearest;
    if (tree_->rtree.query(bgi::nearest(at, 1), &nearest) == 0) return std::nullopt;
    const double reach =
        std::hypot(bg::get<0>(nearest.at) - x, bg::get<1>(nearest.at) - y) * (1 + 1e-9);
    if (!(reach <= radius * (1 + 1e-9))) return std::nullopt;
    // Every point as near (coincident ones of other entities, or others on the same
    // circle): the earliest entity's wins, as in a scan in entity order.
    const bg::model::box<BoostPoint> around(BoostPoint(x - reach, y - reach),
                                            BoostPoint(x + reach, y + reach));
    std::optional<Point2> best;
    std::tuple<double, uint32_t, uint32_t> bestKey{};
    for (auto it = tree_->rtree.qbegin(bgi::intersects(around)); it != tree_->rtree.qend(); ++it) {
        const double px = bg::get<0>(it->at), py = bg::get<1>(it->at);
        const double d = std::hypot(px - x, py - y);
        if (d > radius) continue;
        const std::tuple key{d, it->entity, it->order};
        if (!best || key < bestKey) {
            best = Point2{px, py};
            bestKey = key;
        }
    }
    return best;
}

}  // namespace zelsim
