// The host's undo of its own drawing changes: a step is what the session wrote under one
// undo number (the marker and the label of a measured point), taken off the drawing from
// the latest back and put on again in the same order. Writing anything after an undo
// drops what could have been redone.
#pragma once

#include <vector>

#include "drawing/Drawing.h"

namespace zelsim::gui {

class UndoHistory {
  public:
    bool CanUndo(const Drawing& drawing) const;
    bool CanRedo(const Drawing& drawing) const;
    // False when there is nothing to undo / redo.
    bool Undo(Drawing& drawing);
    bool Redo(Drawing& drawing);
    // A new drawing: nothing to redo.
    void Clear() { redo_.clear(); }

  private:
    // Redo holds while the drawing is as the last undo or redo left it.
    bool RedoValid(const Drawing& drawing) const;

    std::vector<std::vector<Entity>> redo_;
    std::size_t sizeAfter_ = 0;
};

}  // namespace zelsim::gui
