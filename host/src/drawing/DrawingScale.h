// The scale a drawing is meant to be plotted at and the height of the labels the host
// writes into it, so that labels read at the size the whole drawing is seen at.
#pragma once

#include <optional>

#include "drawing/Drawing.h"
#include "drawing/PointMarker.h"

namespace zelsim {

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

// What every entity covers (circles and arcs with their radius); nullopt when empty.
std::optional<Box> Extents(const Drawing& drawing);

// The drawing's scale denominator: the header's scale factor when it states one other
// than 1 (the value every CAD program writes by default), else the smallest usual scale
// (1, 2, 2.5 and 5 times a power of ten, never below 1) at which the drawing fits an A3
// sheet's drawing area.
double PlotScale(const Drawing& drawing);

// The header's text size (2.5 mm when it has none) at the drawing's scale.
double LabelHeight(const Drawing& drawing);

}  // namespace zelsim
