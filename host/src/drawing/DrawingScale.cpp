#include "drawing/DrawingScale.h"

#include <algorithm>
#include <cmath>

namespace zelsim {
namespace {

// An A3 sheet (420 x 297 mm) less its margins.
constexpr double kSheetWidth = 400;
constexpr double kSheetHeight = 277;
constexpr double kDefaultTextSize = 2.5;
constexpr double kUsualSteps[] = {1, 2, 2.5, 5};

// A header scale factor that says something: positive and not the default 1.
bool Stated(double scale) {
    return scale > 0 && scale != 1;
}

}  // namespace

std::optional<Box> Extents(const Drawing& drawing) {
    std::optional<Box> box;
    for (const Entity& e : drawing.entities())
        for (const Point2& p : e.points) {
            const Box b{p.x - e.radius, p.y - e.radius, p.x + e.radius, p.y + e.radius};
            if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) ||
                !std::isfinite(b.maxY))
                continue;
            if (!box) {
                box = b;
                continue;
            }
            box->minX = std::min(box->minX, b.minX);
            box->minY = std::min(box->minY, b.minY);
            box->maxX = std::max(box->maxX, b.maxX);
            box->maxY = std::max(box->maxY, b.maxY);
        }
    return box;
}

double PlotScale(const Drawing& drawing) {
    const DrawingHeader& h = drawing.header;
    if (Stated(h.dimScale)) return h.dimScale;
    if (Stated(h.ltScale)) return h.ltScale;
    const auto box = Extents(drawing);
    if (!box) return 1;
    const double needed = std::max(box->width() / kSheetWidth, box->height() / kSheetHeight);
    if (!(needed > 1)) return 1;
    // The first usual scale at or above what the sheet needs.
    for (double decade = 1; decade < 1e12; decade *= 10)
        for (double step : kUsualSteps)
            if (step * decade >= needed) return step * decade;
    return needed;
}

double LabelHeight(const Drawing& drawing) {
    const double size = drawing.header.textSize > 0 ? drawing.header.textSize : kDefaultTextSize;
    return size * PlotScale(drawing);
}

double PointMarkerSize(const Drawing& drawing) {
    const auto& all = drawing.entities();
    for (auto it = all.rbegin(); it != all.rend() && !it->underlay; ++it)
        if (it->kind == EntityKind::Text) {
            const double h = it->height > 0 ? it->height : it->style.height();
            if (h > 0 && std::isfinite(h)) return h;
        }
    // A drawing reaching beyond the doubles has no scale to speak of.
    const double h = LabelHeight(drawing);
    return std::isfinite(h) ? h : kDefaultTextSize;
}

}  // namespace zelsim
