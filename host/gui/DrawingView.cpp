#include "DrawingView.h"

#include "DrawingScale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zelsim::gui {
namespace {

// Colour numbers 1 to 7 as the usual CAD palette (white draws black on the white sheet).
QColor ColourOf(int32_t colour) {
    static const QColor palette[] = {QColor(0, 0, 0),     QColor(255, 0, 0),   QColor(200, 160, 0),
                                     QColor(0, 160, 0),   QColor(0, 160, 160), QColor(0, 0, 255),
                                     QColor(192, 0, 192), QColor(0, 0, 0)};
    return colour >= 0 && colour <= 7 ? palette[colour] : QColor(128, 128, 128);
}

const QColor kUnderlay(144, 144, 144);
const QColor kSnapMarker(255, 120, 0);
constexpr double kMarkerPixels = 5;

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawingView"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(320, 240);
}

void DrawingView::SetDrawing(const Drawing* drawing) {
    drawing_ = drawing;
    // Fitted once the view has its real size on the screen.
    fitted_ = false;
    if (isVisible()) Fit();
}

void DrawingView::DrawingChanged() {
    UpdateSnap(cursor_);
    update();
}

void DrawingView::SetPicking(bool picking, bool snap) {
    picking_ = picking;
    snap_ = snap;
    UpdateSnap(cursor_);
    setCursor(picking ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

void DrawingView::Fit() {
    if (drawing_ == nullptr || width() <= 0 || height() <= 0) return;
    const Box box = Extents(*drawing_).value_or(Box{});
    const double w = std::max(box.width(), 1.0), h = std::max(box.height(), 1.0);
    scale_ = std::min(width() / (w * 1.1), height() / (h * 1.1));
    origin_ = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    fitted_ = isVisible();
    update();
}

void DrawingView::ZoomBy(double factor, QPointF about) {
    const Point2 fixed = ToDrawing(about);
    scale_ = std::clamp(scale_ * factor, 1e-6, 1e6);
    // The point under the cursor stays under it.
    const QPointF now = ToScreen(fixed);
    origin_.x += (now.x() - about.x()) / scale_;
    origin_.y -= (now.y() - about.y()) / scale_;
    update();
}

QPointF DrawingView::ToScreen(Point2 p) const {
    return {width() / 2.0 + (p.x - origin_.x) * scale_,
            height() / 2.0 - (p.y - origin_.y) * scale_};
}

Point2 DrawingView::ToDrawing(QPointF p) const {
    return {origin_.x + (p.x() - width() / 2.0) / scale_,
            origin_.y - (p.y() - height() / 2.0) / scale_};
}

std::optional<Point2> DrawingView::SnapAt(QPointF pixel) const {
    if (drawing_ == nullptr || !snap_) return std::nullopt;
    const Point2 at = ToDrawing(pixel);
    return drawing_->Snap(at.x, at.y, kSnapPixels / scale_);
}

Point2 DrawingView::PickAt(QPointF pixel) const {
    if (auto p = SnapAt(pixel)) return *p;
    return ToDrawing(pixel);
}

void DrawingView::UpdateSnap(QPointF pixel) {
    const auto before = snapped_;
    snapped_ = picking_ ? SnapAt(pixel) : std::nullopt;
    const bool same = before.has_value() == snapped_.has_value() &&
                      (!before || (before->x == snapped_->x && before->y == snapped_->y));
    if (!same) update();
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (drawing_ == nullptr) return;
    for (int pass = 0; pass < 2; ++pass) {
        const bool underlay = pass == 0;
        for (const Entity& e : drawing_->entities()) {
            if (e.underlay != underlay || e.points.empty()) continue;
            const QColor colour = underlay ? kUnderlay : ColourOf(e.colour);
            p.setPen(QPen(colour, underlay ? 1.0 : 1.5));
            p.setBrush(Qt::NoBrush);
            const QPointF a = ToScreen(e.points[0]);
            switch (e.kind) {
                case EntityKind::Point:
                    if (underlay) {
                        p.drawEllipse(a, 2.0, 2.0);
                    } else {
                        p.drawEllipse(a, kMarkerPixels * 0.6, kMarkerPixels * 0.6);
                        p.drawLine(a - QPointF(kMarkerPixels, 0), a + QPointF(kMarkerPixels, 0));
                        p.drawLine(a - QPointF(0, kMarkerPixels), a + QPointF(0, kMarkerPixels));
                    }
                    break;
                case EntityKind::Line:
                    if (e.points.size() >= 2) p.drawLine(a, ToScreen(e.points[1]));
                    break;
                case EntityKind::Polyline: {
                    QPolygonF poly;
                    for (const Point2& q : e.points)
                        poly << ToScreen(q);
                    if (e.closed)
                        p.drawPolygon(poly);
                    else
                        p.drawPolyline(poly);
                    break;
                }
                case EntityKind::Circle:
                    p.drawEllipse(a, e.radius * scale_, e.radius * scale_);
                    break;
                case EntityKind::Arc: {
                    const double r = e.radius * scale_;
                    double sweep = e.endDeg - e.startDeg;
                    while (sweep <= 0)
                        sweep += 360;
                    QPainterPath path;
                    const QRectF box(a.x() - r, a.y() - r, 2 * r, 2 * r);
                    path.arcMoveTo(box, e.startDeg);
                    path.arcTo(box, e.startDeg, sweep);
                    p.drawPath(path);
                    break;
                }
                case EntityKind::Text: {
                    double h = e.height > 0 ? e.height : e.style.height();
                    if (h <= 0) h = 2.5;
                    const double px = h * scale_;
                    if (px < 1) break;  // too small to read at this zoom
                    QFont font(QStringLiteral("IPAGothic"));
                    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
                    p.setFont(font);
                    p.save();
                    // A label sits up and to the right of its point, clear of the marker.
                    const double off = underlay ? 0 : kMarkerPixels * 1.4;
                    p.translate(a);
                    p.rotate(-e.angleDeg);
                    p.drawText(QPointF(off, -off), QString::fromStdString(e.text));
                    p.restore();
                    break;
                }
            }
        }
    }
    if (picking_ && snapped_) {
        const QPointF s = ToScreen(*snapped_);
        p.setPen(QPen(kSnapMarker, 2));
        p.drawRect(
            QRectF(s.x() - kSnapPixels, s.y() - kSnapPixels, 2.0 * kSnapPixels, 2.0 * kSnapPixels));
    }
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))) {
        panFrom_ = at;
        return;
    }
    if (!picking_) return;
    if (event->button() == Qt::LeftButton) {
        const Point2 p = PickAt(at);
        Q_EMIT picked(p.x, p.y);
    } else if (event->button() == Qt::RightButton) {
        Q_EMIT secondary();
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (panFrom_) {
        origin_.x -= (at.x() - panFrom_->x()) / scale_;
        origin_.y += (at.y() - panFrom_->y()) / scale_;
        panFrom_ = at;
        update();
    }
    cursor_ = at;
    UpdateSnap(at);
    const Point2 d = ToDrawing(at);
    Q_EMIT cursorMoved(d.x, d.y);
}

void DrawingView::mouseReleaseEvent(QMouseEvent*) {
    panFrom_.reset();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomBy(std::pow(1.25, steps), event->position());
    UpdateSnap(event->position());
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Q_EMIT keyTyped(27);
            return;
        case Qt::Key_Home:
            Fit();
            return;
        case Qt::Key_Plus:
            ZoomBy(1.25, QPointF(width() / 2.0, height() / 2.0));
            return;
        case Qt::Key_Minus:
            ZoomBy(0.8, QPointF(width() / 2.0, height() / 2.0));
            return;
        default:
            break;
    }
    // Any other character goes to the command as its key code.
    const QString text = event->text();
    if (!text.isEmpty() && text.front().unicode() >= 32) {
        Q_EMIT keyTyped(text.front().unicode());
        return;
    }
    QWidget::keyPressEvent(event);
}

void DrawingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!fitted_) Fit();
}

}  // namespace zelsim::gui
