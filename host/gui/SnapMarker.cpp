/*
 * Draws the outline marker of a snap mode around a point, and renders the same drawing into a
 * small pixmap for the toolbar, so that view and icon cannot drift apart.
 */
#include "SnapMarker.h"

#include <QPixmap>
#include <QPolygonF>

namespace zelsim::gui {

void DrawSnapMarker(QPainter& p, QPointF at, SnapMode mode, double reach) {
    // Paired with the restore below, so the caller's pen and brush survive.
    p.save();
    p.setPen(QPen(kSnapMarkerColour, 2));
    p.setBrush(Qt::NoBrush);
    const double x = at.x(), y = at.y(), r = reach;
    switch (mode) {
        case SnapMode::Endpoint:
            p.drawRect(QRectF(x - r, y - r, 2 * r, 2 * r));
            break;
        case SnapMode::Midpoint:
            p.drawPolygon(
                QPolygonF({QPointF(x, y - r), QPointF(x + r, y + r), QPointF(x - r, y + r)}));
            break;
        case SnapMode::Centre:
            p.drawEllipse(at, r, r);
            break;
        case SnapMode::Intersection:
            p.drawLine(QPointF(x - r, y - r), QPointF(x + r, y + r));
            p.drawLine(QPointF(x - r, y + r), QPointF(x + r, y - r));
            break;
        case SnapMode::Nearest:
            // The corners run top left, top right, bottom left, bottom right, so two sides cross
            // at the centre and form the hourglass.
            p.drawPolygon(QPolygonF({QPointF(x - r, y - r), QPointF(x + r, y - r),
                                     QPointF(x - r, y + r), QPointF(x + r, y + r)}));
            break;
    }
    p.restore();
}

QIcon SnapModeIcon(SnapMode mode) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Centre 12 and reach 8 span 4 to 20 of the 24 pixels, leaving room for the pen's width.
    DrawSnapMarker(p, QPointF(12, 12), mode, 8);
    p.end();
    return QIcon(pixmap);
}

}  // namespace zelsim::gui
