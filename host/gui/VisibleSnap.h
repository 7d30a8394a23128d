// Snapping that leaves out the entities of hidden layers. With every layer shown it is the
// drawing's own snap; with some hidden, it asks a snap index of the shown entities only,
// made again when the drawing or the hidden layers change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "drawing/BlockList.h"
#include "drawing/Drawing.h"
#include "drawing/SnapIndex.h"

namespace zelsim::gui {

class VisibleSnap {
  public:
    // generation: changes whenever entities were added or taken away.
    std::optional<Point2> Nearest(const Drawing& drawing, int generation,
                                  const std::set<int32_t>& hidden, double x, double y,
                                  double radius);

  private:
    struct Key {
        const Drawing* drawing = nullptr;
        int generation = -1;
        std::size_t entities = 0;
        std::set<int32_t> hidden;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    BlockList<Entity> shown_;
    std::unique_ptr<SnapIndex> index_;
};

}  // namespace zelsim::gui
