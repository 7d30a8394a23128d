// The marker of each snap mode where the cursor snaps, as the view and the toolbar's icons
// draw it: a square for an endpoint, a triangle for a midpoint, a circle for a centre, a
// cross for an intersection and an hourglass for the nearest point.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPointF>

#include "drawing/SnapMode.h"

namespace zelsim::gui {

inline const QColor kSnapMarkerColour(255, 120, 0);

// The mode's marker centred on at, reach pixels from its centre to its edge.
void DrawSnapMarker(QPainter& p, QPointF at, SnapMode mode, double reach);
// The marker as a toolbar icon.
QIcon SnapModeIcon(SnapMode mode);

}  // namespace zelsim::gui
