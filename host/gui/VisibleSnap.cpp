/*
 * Passes the query to the drawing while no layer is hidden, and otherwise to a cached index over
 * copies of the shown entities.
 */
#include "VisibleSnap.h"

namespace zelsim::gui {

std::optional<Point2> VisibleSnap::Nearest(const Drawing& drawing, int generation,
                                           const std::set<int32_t>& hidden, double x, double y,
                                           double radius) {
    if (hidden.empty()) return drawing.Snap(x, y, radius);
    // The drawing is compared by address only, so generation and the entity count have to reveal
    // changes inside it.
    Key key{&drawing, generation, drawing.entities().size(), hidden};
    if (!index_ || !(key == key_)) {
        shown_ = BlockList<Entity>();
        for (const Entity& e : drawing.entities()) {
            if (hidden.count(e.layer) > 0) continue;
            // What a snap point is made of; the texts are not needed.
            Entity copy;
            copy.kind = e.kind;
            copy.closed = e.closed;
            copy.points = e.points;
            copy.radius = e.radius;
            copy.startDeg = e.startDeg;
            copy.endDeg = e.endDeg;
            copy.layer = e.layer;
            shown_.push_back(std::move(copy));
        }
        index_ = std::make_unique<SnapIndex>();
        // Sync runs once, after the list is complete; a later change replaces both list and index.
        index_->Sync(shown_);
        key_ = std::move(key);
    }
    return index_->Nearest(x, y, radius);
}

}  // namespace zelsim::gui
