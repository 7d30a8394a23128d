// The snap modes of the drawing window as a toolbar: one checked mode of five (Ctrl+1 to
// Ctrl+5 from the keyboard), each with its marker as icon, and snapping itself on and off
// (F3). The view snaps as the toolbar says whenever the command asks for a snapped pick.
#pragma once

#include <QAction>
#include <QToolBar>
#include <array>

#include "DrawingView.h"
#include "drawing/SnapMode.h"

namespace zelsim::gui {

class SnapToolbar final : public QToolBar {
    Q_OBJECT

  public:
    // The actions are named actionSnapToggle and actionSnap<Mode> (actionSnapEndpoint, ...).
    SnapToolbar(DrawingView& view, QWidget* parent);

    QAction& toggle() { return *toggle_; }
    QAction& mode(SnapMode mode) { return *modes_[static_cast<std::size_t>(mode)]; }

  private:
    DrawingView& view_;
    QAction* toggle_;
    std::array<QAction*, kSnapModes.size()> modes_{};
};

}  // namespace zelsim::gui
