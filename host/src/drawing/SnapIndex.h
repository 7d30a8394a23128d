// What a pick snaps to, found through an R-tree of the entities' pieces (SnapPieces.h) so
// that no query scans every entity: the pieces whose boxes reach within the radius of the
// pick offer their points for the mode, the nearest wins. It follows the entity list it is
// given: entities appended are added when next asked, entities taken off the end are
// removed as they go. The first build is one packed bulk load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "drawing/Drawing.h"
#include "drawing/SnapMode.h"

namespace zelsim {

// Whether an entity may be snapped to (none given: every entity).
using SnapFilter = std::function<bool(const Entity&)>;

class SnapIndex {
  public:
    SnapIndex();
    ~SnapIndex();
    SnapIndex(const SnapIndex& other);
    SnapIndex& operator=(const SnapIndex& other);
    SnapIndex(SnapIndex&&) noexcept;
    SnapIndex& operator=(SnapIndex&&) noexcept;

    // Indexes the entities after those already indexed (the first time in one packed pass).
    void Sync(const BlockList<Entity>& entities);
    // The entities from index `first` on are leaving the list.
    void Forget(std::span<const Entity> leaving, std::size_t first);

    // The nearest point of the mode within radius of (x, y) (inclusive) on the entities
    // indexed (the list Sync was given); among points at the same distance, the one of the
    // earliest entity (for crossings, of the earlier of the two), then its first point.
    // nullopt when none is that near.
    std::optional<Point2> Find(const BlockList<Entity>& entities, double x, double y, double radius,
                               SnapMode mode = SnapMode::Endpoint,
                               const SnapFilter& filter = {}) const;

    std::size_t indexed() const { return indexed_; }  // entities
    std::size_t pieces() const;

  private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
    std::size_t indexed_ = 0;
};

// The same answer from every piece of every entity in turn, without an index: what the
// index saves (benchmarks and tests compare the two).
std::optional<Point2> ScanSnap(const BlockList<Entity>& entities, double x, double y, double radius,
                               SnapMode mode = SnapMode::Endpoint);

// Appends the points of an entity the endpoint mode snaps to, in its order, to out.
void AppendSnapPoints(const Entity& e, std::vector<Point2>& out);

}  // namespace zelsim
