/*
 * Moves whole steps between the end of the drawing's entity list and a redo stack. There is no
 * separate undo log: the undo number on the entities marks where a step begins.
 */
#include "UndoHistory.h"

namespace zelsim::gui {

bool UndoHistory::CanUndo(const Drawing& drawing) const {
    const auto& e = drawing.entities();
    return !e.empty() && !e.back().underlay;
}

bool UndoHistory::RedoValid(const Drawing& drawing) const {
    return !redo_.empty() && drawing.entities().size() == sizeAfter_;
}

bool UndoHistory::CanRedo(const Drawing& drawing) const {
    return RedoValid(drawing);
}

bool UndoHistory::Undo(Drawing& drawing) {
    // Stale steps must go before the push below, since the new sizeAfter_ would make them look
    // valid again.
    if (!RedoValid(drawing)) redo_.clear();
    if (!CanUndo(drawing)) return false;
    // What the session writes comes after the underlay, in the order of its undo numbers.
    const auto& e = drawing.entities();
    const int32_t step = e.back().undo;
    std::size_t first = e.size();
    while (first > 0 && !e[first - 1].underlay && e[first - 1].undo == step)
        --first;
    // With undo numbers 1, 2, 2 first ends at 1, and TakeFrom gets 2.
    redo_.push_back(drawing.TakeFrom(static_cast<int32_t>(first) + 1));
    sizeAfter_ = drawing.entities().size();
    return true;
}

bool UndoHistory::Redo(Drawing& drawing) {
    if (!RedoValid(drawing)) {
        redo_.clear();
        return false;
    }
    drawing.PutBack(std::move(redo_.back()));
    redo_.pop_back();
    sizeAfter_ = drawing.entities().size();
    return true;
}

}  // namespace zelsim::gui
