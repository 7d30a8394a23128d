#include "drawing/SnapIndex.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "drawing/PackedTree.h"
#include "drawing/SnapPieces.h"

namespace zelsim {
namespace {

// A piece that is a point (a point entity, a text's insertion point, a lone vertex), as
// most of what a session writes is: kept without a box, it takes two thirds of the memory.
// Both in floats (PackedTree.h): what they find is then looked at exactly.
struct PointItem {
    float x, y;  // then 8 bytes more, as a vector load reads them
    uint32_t entity;
    uint32_t piece;
    FloatBox bounds() const { return {x, y, x, y}; }
    bool reaches(const FloatBox& b) const {
#if defined(__SSE2__)
        // x and y against the box's minima and maxima in one vector comparison each way (the
        // numbers after them in the same 16 bytes are read and their lanes left out).
        const __m128 at = _mm_loadu_ps(&x);
        const __m128 box = _mm_loadu_ps(&b.minX);
        const __m128 highs = _mm_movehl_ps(box, box);
        return (_mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(at, box), _mm_cmple_ps(at, highs))) &
                0x3) == 0x3;
#else
        return (x >= b.minX) & (x <= b.maxX) & (y >= b.minY) & (y <= b.maxY);
#endif
    }
};
// Any other piece, with its box.
struct BoxItem {
    FloatBox box;
    uint32_t entity;
    uint32_t piece;
    FloatBox bounds() const { return box; }
    bool reaches(const FloatBox& b) const { return Meets(box, b); }
};

// Pieces of a run of entities, the points apart from the others, in the entities' order.
struct Items {
    std::vector<PointItem> points;
    std::vector<BoxItem> boxes;

    void Add(const Entity& e, std::size_t index) {
        ForEachPiece(e, static_cast<uint32_t>(index), [&](const PieceRef& r) {
            if (r.box.minX == r.box.maxX && r.box.minY == r.box.maxY)
                points.push_back({Rounded(r.box.minX), Rounded(r.box.minY), r.entity, r.piece});
            else
                boxes.push_back({Rounded(r.box), r.entity, r.piece});
        });
    }
    std::size_t size() const { return points.size() + boxes.size(); }
};

// The pieces of the entities [first, end) packed; those of entities from end on have left
// since (an undo) and are passed over until the level is built again.
struct Level {
    uint32_t first = 0, end = 0;
    PackedTree<PointItem> points;
    PackedTree<BoxItem> boxes;
    std::size_t live = 0;  // pieces of entities before end

    template <class Found>
    void Query(const Box& around, Found&& found) const {
        const auto keep = [&](const auto& item) {
            if (item.entity < end) found(item.entity, item.piece);
        };
        points.Query(around, keep);
        boxes.Query(around, keep);
    }
};

// The pieces of entities appended since the last merge, scanned; at this many they are
// merged into the levels.
constexpr std::size_t kBufferPieces = 256;

// The box a query looks in: the radius around the pick, a little wider so that rounding
// never leaves out a point at exactly the radius.
Box QueryBox(double x, double y, double radius) {
    const double reach = radius * (1 + 1e-9) + (std::fabs(x) + std::fabs(y)) * 1e-15;
    return {x - reach, y - reach, x + reach, y + reach};
}

bool Meets(const Box& a, const Box& b) {
    return a.maxX >= b.minX && a.minX <= b.maxX && a.maxY >= b.minY && a.minY <= b.maxY;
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

    // The points of one piece in a mode other than intersection.
    void OfferPiece(const SnapPiece& p, SnapMode mode) {
        OfferPoints(p, mode, x_, y_,
                    [&](Point2 at, uint32_t order) { Offer(at, p.entity, order); });
    }

    std::optional<Point2> From(const std::vector<SnapPiece>& pieces, SnapMode mode) {
        if (mode != SnapMode::Intersection) {
            for (const SnapPiece& p : pieces)
                OfferPiece(p, mode);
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

// By the logarithmic method: the entities' pieces in packed levels, the oldest entities
// first and each level larger than those after it, then a small buffer of the newest. When
// the buffer fills it is packed together with the levels after the last one larger than
// what it gathers: every piece is packed again O(log n) times, and every node stays full.
struct SnapIndex::Tree {
    std::vector<Level> levels;
    Items buffer;        // the entities from the last level's end on
    HilbertFrame frame;  // the order of every level's items
    // What a query meets, kept from query to query: a query allocates nothing unless it
    // meets more pieces than any before.
    std::vector<std::pair<uint32_t, uint32_t>> found;
    std::vector<SnapPiece> pieces;

    Tree() = default;
    Tree(const Tree& other) : levels(other.levels), buffer(other.buffer), frame(other.frame) {}

    uint32_t BufferFirst() const { return levels.empty() ? 0 : levels.back().end; }

    void Merge(std::size_t end) {
        std::size_t size = buffer.size();
        std::size_t keep = levels.size();
        while (keep > 0 && levels[keep - 1].live <= size)
            size += levels[--keep].live;
        if (levels.empty()) {
            // The first pieces packed (a load's, usually the whole drawing) set the frame
            // every later level is ordered in, so that levels merge without a sort.
            std::vector<FloatBox> bounds;
            bounds.reserve(buffer.size());
            for (const PointItem& p : buffer.points)
                bounds.push_back(p.bounds());
            for (const BoxItem& b : buffer.boxes)
                bounds.push_back(b.bounds());
            frame = HilbertFrame::Around(bounds);
        }
        Level merged;
        merged.first = keep < levels.size() ? levels[keep].first : BufferFirst();
        merged.end = static_cast<uint32_t>(end);
        merged.live = size;
        std::vector<PackedTree<PointItem>::Part> points;
        std::vector<PackedTree<BoxItem>::Part> boxes;
        for (std::size_t k = keep; k < levels.size(); ++k) {
            points.emplace_back(&levels[k].points, levels[k].end);
            boxes.emplace_back(&levels[k].boxes, levels[k].end);
        }
        merged.points = PackedTree<PointItem>::Merged(std::move(points), buffer.points, frame);
        merged.boxes = PackedTree<BoxItem>::Merged(std::move(boxes), buffer.boxes, frame);
        levels.resize(keep);
        levels.push_back(std::move(merged));
        // A load's buffer held the whole drawing: only a buffer's worth stays taken.
        buffer = Items();
        buffer.points.reserve(kBufferPieces);
    }

    // The entities from first on leave: the buffer and the levels of later entities go, a
    // level holding some of them passes over them (and is packed again once they are more
    // than those that stay, so that it never holds mostly dead pieces).
    void Trim(uint32_t first) {
        const auto later = [&](const auto& item) { return item.entity >= first; };
        std::erase_if(buffer.points, later);
        std::erase_if(buffer.boxes, later);
        while (!levels.empty() && levels.back().first >= first)
            levels.pop_back();
        if (levels.empty() || levels.back().end <= first) return;
        Level& level = levels.back();
        level.end = first;
        level.live = 0;
        for (const PointItem& p : level.points.items())
            level.live += p.entity < first;
        for (const BoxItem& b : level.boxes.items())
            level.live += b.entity < first;
        if (level.live == 0) {
            levels.pop_back();
            return;
        }
        if (level.live * 2 >= level.points.size() + level.boxes.size()) return;
        level.points = PackedTree<PointItem>::Merged({{&level.points, first}}, {}, frame);
        level.boxes = PackedTree<BoxItem>::Merged({{&level.boxes, first}}, {}, frame);
    }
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
    std::size_t n = tree_->buffer.size();
    for (const Level& level : tree_->levels)
        n += level.live;
    return n;
}

void SnapIndex::Sync(const BlockList<Entity>& entities) {
    if (indexed_ >= entities.size()) return;
    Items& buffer = tree_->buffer;
    if (indexed_ == 0 && tree_->levels.empty())
        buffer.boxes.reserve(entities.size() + entities.size() / 4);  // a load: mostly boxes
    for (std::size_t i = indexed_; i < entities.size(); ++i)
        buffer.Add(entities[i], i);
    indexed_ = entities.size();
    if (buffer.size() >= kBufferPieces) tree_->Merge(indexed_);
    // Room for what a pick usually meets, taken now: a query after a load need not go
    // into the allocator.
    if (tree_->found.capacity() == 0) {
        tree_->found.reserve(kBufferPieces);
        tree_->pieces.reserve(kBufferPieces);
    }
}

void SnapIndex::Forget(std::span<const Entity> /*leaving*/, std::size_t first) {
    if (first >= indexed_) return;
    tree_->Trim(static_cast<uint32_t>(first));
    indexed_ = first;
}

std::optional<Point2> SnapIndex::Find(const BlockList<Entity>& entities, double x, double y,
                                      double radius, SnapMode mode,
                                      const SnapFilter& filter) const {
    if (!Usable(x, y, radius)) return std::nullopt;
    const Box around = QueryBox(x, y, radius);
    const auto meet = [&](auto&& offer) {
        for (const Level& level : tree_->levels)
            level.Query(around, offer);
        // The buffer's pieces lie anywhere: most fail the first comparison, a branch that
        // is rarely wrong.
        const FloatBox near = Rounded(around);
        for (const PointItem& p : tree_->buffer.points)
            if (p.x >= near.minX && p.x <= near.maxX && p.y >= near.minY && p.y <= near.maxY)
                offer(p.entity, p.piece);
        for (const BoxItem& b : tree_->buffer.boxes)
            if (b.box.maxX >= near.minX && b.box.minX <= near.maxX && b.box.maxY >= near.minY &&
                b.box.minY <= near.maxY)
                offer(b.entity, b.piece);
    };
    // What the trees meet first, then the entities' pieces for them in a loop of their own:
    // the entities lie anywhere in memory, and their reads then overlap.
    auto& found = tree_->found;
    found.clear();
    meet([&](uint32_t entity, uint32_t piece) { found.emplace_back(entity, piece); });
    // Crossings at the same distance go to the first pair met: met in the entities' order,
    // as a scan meets them.
    if (mode == SnapMode::Intersection) std::sort(found.begin(), found.end());
    std::vector<SnapPiece>& pieces = tree_->pieces;
    pieces.clear();
    for (const auto& [entity, piece] : found) {
        if (entity >= entities.size()) continue;
        const Entity& e = entities[entity];
        if (filter && !filter(e)) continue;
        pieces.push_back(PieceOf(e, entity, piece));
        // Only the pieces a scan takes: one the floats let in that lies a rounding outside
        // could still add a crossing.
        if (mode == SnapMode::Intersection && !Meets(BoxOf(pieces.back()), around))
            pieces.pop_back();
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
            if (Meets(r.box, b)) pieces.push_back(PieceOf(entities[i], r.entity, r.piece));
        });
    return Choice(x, y, radius).From(pieces, mode);
}

}  // namespace zelsim
