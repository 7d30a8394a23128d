// The points a pick snaps to (points, vertices, line ends, centres, insertion points, arc
// ends), kept in an R-tree so that the nearest one is found without scanning every entity.
// It follows the entity list it is given: entities appended are added when next asked,
// entities taken off the end are removed as they go.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "drawing/Drawing.h"

namespace zelsim {

class SnapIndex {
  public:
    SnapIndex();
    ~SnapIndex();
    SnapIndex(const SnapIndex& other);
    SnapIndex& operator=(const SnapIndex& other);
    SnapIndex(SnapIndex&&) noexcept;
    SnapIndex& operator=(SnapIndex&&) noexcept;

    // Indexes the entities after those already indexed (the first time in one pass).
    void Sync(const BlockList<Entity>& entities);
    // The entities from index `first` on are leaving the list.
    void Forget(std::span<const Entity> leaving, std::size_t first);

    // The nearest indexed point within radius of (x, y) (inclusive); among points at the
    // same distance, the one of the earliest entity. nullopt when none is that near.
    std::optional<Point2> Nearest(double x, double y, double radius) const;

    std::size_t indexed() const { return indexed_; }  // entities
    std::size_t points() const;

  private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
    std::size_t indexed_ = 0;
};

// Appends the snap points of an entity, in its order, to out.
void AppendSnapPoints(const Entity& e, std::vector<Point2>& out);

}  // namespace zelsim
