/*
 * Shows a drawing, pans and zooms it, and turns clicks and keys into signals. origin_, the drawing
 * point at the middle of the widget, and scale_, pixels per drawing unit, define the view, and
 * every conversion goes through ToScreen and ToDrawing. Painting has two layers: an image rendered
 * again only when its key changes, and the zoom band and snap marker drawn over it. Changes to the
 * entities or hidden layers must raise generation_, or the old image and line list stay in use.
 */
#include "DrawingView.h"

#include "SnapMarker.h"
#include "drawing/DrawingScale.h"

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
    // Numbers outside 0 to 7 draw grey.
    return colour >= 0 && colour <= 7 ? palette[colour] : QColor(128, 128, 128);
}

const QColor kUnderlay(144, 144, 144);
constexpr double kMarkerPixels = 5;

// One-pixel lines without smoothing written into an image of 32-bit pixels, in widget
// coordinates (the image's device pixel ratio applied). Lines longer than a few hundred
// pixels are left to the painter, which clips them cheaply.
class PixelLines {
  public:
    // Takes the raw pixel pointer once, so the image must neither be reallocated nor shared while
    // this object draws. The stride is counted in pixels, four bytes each.
    PixelLines(QImage& image, QRgb colour)
        : bits_(image.bits()),
          stride_(image.bytesPerLine() / 4),
          width_(image.width()),
          height_(image.height()),
          ratio_(image.devicePixelRatio()),
          colour_(colour) {}

    // Returns false, with nothing drawn, for a line it leaves to the painter; the caller must keep
    // that line.
    bool Draw(QPointF a, QPointF b) {
        const double ax = a.x() * ratio_, ay = a.y() * ratio_;
        const double bx = b.x() * ratio_, by = b.y() * ratio_;
        // Written as a negated "within" so that NaN, which fails every comparison, is refused too.
        if (!(std::fabs(bx - ax) <= kLongest && std::fabs(by - ay) <= kLongest)) return false;
        // Testing one end is enough: the other is at most kLongest away on each axis.
        if (!(std::fabs(ax) <= kReach && std::fabs(ay) <= kReach)) return false;
        // floor, not a plain cast: a cast would pull -0.5 to pixel 0 and bend lines at the left
        // and top edges.
        int x = static_cast<int>(std::floor(ax)), y = static_cast<int>(std::floor(ay));
        const int x1 = static_cast<int>(std::floor(bx)), y1 = static_cast<int>(std::floor(by));
        // Bresenham's walk from pixel to pixel.
        const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
        const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
        // err weighs the two axes against each other. From (0,0) to (3,1), dx = 3, dy = -1 and err
        // starts at 2; the walk sets (0,0), (1,0), (2,1) and (3,1).
        int err = dx + dy;
        for (;;) {
            // Clipped pixel by pixel, and the walk goes on outside the image because the line may
            // still enter it.
            if (x >= 0 && y >= 0 && x < width_ && y < height_)
                reinterpret_cast<QRgb*>(bits_)[static_cast<std::ptrdiff_t>(y) * stride_ + x] =
                    colour_;
            if (x == x1 && y == y1) break;
            // Taken once before err changes, so both tests see the same value and one step can go
            // diagonally.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        return true;
    }

  private:
    static constexpr double kLongest = 512;
    static constexpr double kReach = 1 << 20;  // keeps the pixel arithmetic in int
    uchar* bits_;
    std::ptrdiff_t stride_;
    int width_, height_;
    double ratio_;
    QRgb colour_;
};

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawingView"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel comes from the rendered drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(320, 240);
}

void DrawingView::SetDrawing(const Drawing* drawing) {
    drawing_ = drawing;
    // Makes the image and the line list stale even if the new drawing sits at the old one's
    // address.
    ++generation_;
    // Fitted once the view has its real size on the screen.
    fitted_ = false;
    // A hidden view is fitted later by resizeEvent, which sees fitted_ still false.
    if (isVisible()) Fit();
}

void DrawingView::DrawingChanged() {
    ++generation_;
    UpdateSnap(cursor_);
    update();
}

void DrawingView::SetPicking(bool picking, bool snap) {
    picking_ = picking;
    snap_ = snap;
    UpdateSnap(cursor_);
    // The zoom window's cursor takes precedence over the picking cross.
    setCursor(zoomWindowMode_ ? Qt::SizeAllCursor : picking ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

void DrawingView::SetSnapMode(SnapMode mode) {
    snapMode_ = mode;
    // The marker may stay where it is and change its shape only.
    if (snapped_) update(MarkerRect(*snapped_));
    UpdateSnap(cursor_);
}

void DrawingView::SetSnapping(bool on) {
    snapping_ = on;
    UpdateSnap(cursor_);
}

void DrawingView::Fit() {
    if (drawing_ == nullptr || width() <= 0 || height() <= 0) return;
    const Box box = Extents(*drawing_).value_or(Box{});
    // At least one unit each way, so a single point or a flat drawing does not divide by zero.
    const double w = std::max(box.width(), 1.0), h = std::max(box.height(), 1.0);
    // The tighter direction decides, with a tenth to spare: 400 x 200 units in 880 x 440 pixels
    // give 880 / 440 = 2 and 440 / 220 = 2, so scale 2.
    scale_ = std::min(width() / (w * 1.1), height() / (h * 1.1));
    origin_ = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    // A fit made while hidden is provisional; the next resize repeats it.
    fitted_ = isVisible();
    update();
}

void DrawingView::ZoomBy(double factor, QPointF about) {
    const Point2 fixed = ToDrawing(about);
    scale_ = std::clamp(scale_ * factor, 1e-6, 1e6);
    // The point under the cursor stays under it.
    const QPointF now = ToScreen(fixed);
    // Uses the scale after clamping, so the point holds at the limits too. With origin x 0, scale
    // 1 and factor 2, a point 100 pixels right of the middle moves to 200; the origin shifts by
    // 100 / 2 = 50 and the point is back at (100 - 50) * 2 = 100.
    origin_.x += (now.x() - about.x()) / scale_;
    origin_.y -= (now.y() - about.y()) / scale_;
    update();
}

void DrawingView::ZoomTo(QRectF pixels) {
    pixels = pixels.normalized();
    if (pixels.width() < 1 || pixels.height() < 1 || width() <= 0 || height() <= 0) return;
    // Read before the scale changes, while the band's pixels still mean the old view.
    const Point2 centre = ToDrawing(pixels.center());
    // The smaller ratio keeps the whole band in sight: 200 x 100 pixels in an 800 x 600 view give
    // 4 and 6, so 4.
    scale_ = std::clamp(scale_ * std::min(width() / pixels.width(), height() / pixels.height()),
                        1e-6, 1e6);
    origin_ = centre;
    update();
}

void DrawingView::SetZoomWindowMode(bool on) {
    zoomWindowMode_ = on;
    // Leaving the mode also drops a band that is being dragged.
    if (!on && bandFrom_) {
        bandFrom_.reset();
        update();
    }
    setCursor(on ? Qt::SizeAllCursor : picking_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

void DrawingView::SetHiddenLayers(std::set<int32_t> hidden) {
    hidden_ = std::move(hidden);
    // The line list leaves hidden layers out when it is built, so a new set needs a new list and
    // image.
    ++generation_;
    UpdateSnap(cursor_);
    update();
}

QPointF DrawingView::ToScreen(Point2 p) const {
    // Drawing y grows upwards and widget y downwards, hence the minus. ToDrawing is the exact
    // inverse, and the two must change together.
    return {width() / 2.0 + (p.x - origin_.x) * scale_,
            height() / 2.0 - (p.y - origin_.y) * scale_};
}

Point2 DrawingView::ToDrawing(QPointF p) const {
    return {origin_.x + (p.x() - width() / 2.0) / scale_,
            origin_.y - (p.y() - height() / 2.0) / scale_};
}

std::optional<Point2> DrawingView::SnapAt(QPointF pixel) const {
    if (drawing_ == nullptr || !snap_ || !snapping_) return std::nullopt;
    // The reach is given in pixels and divided by the scale, so snapping feels the same at every
    // zoom: at scale 2 it covers half as many drawing units as at scale 1.
    const Point2 at = ToDrawing(pixel);
    // The entities of hidden layers are left out of the one index of the drawing.
    if (hidden_.empty()) return drawing_->Snap(at.x, at.y, kSnapPixels / scale_, snapMode_);
    return drawing_->Snap(at.x, at.y, kSnapPixels / scale_, snapMode_,
                          [this](const Entity& e) { return hidden_.count(e.layer) == 0; });
}

Point2 DrawingView::PickAt(QPointF pixel) const {
    if (auto p = SnapAt(pixel)) return *p;
    return ToDrawing(pixel);
}

void DrawingView::UpdateSnap(QPointF pixel) {
    const auto before = snapped_;
    // Without picking there is no snapped point, so the marker's old place is repainted and the
    // marker disappears.
    snapped_ = picking_ ? SnapAt(pixel) : std::nullopt;
    const bool same = before.has_value() == snapped_.has_value() &&
                      (!before || (before->x == snapped_->x && before->y == snapped_->y));
    if (same) return;
    // Only where the marker was and where it is now.
    if (before) update(MarkerRect(*before));
    if (snapped_) update(MarkerRect(*snapped_));
}

QRect DrawingView::MarkerRect(Point2 at) const {
    const QPointF s = ToScreen(at);
    const int reach = kSnapPixels + 3;  // the square and its pen
    // floor can lose up to a pixel, which the 2 added to the size makes good.
    return QRect(static_cast<int>(std::floor(s.x())) - reach,
                 static_cast<int>(std::floor(s.y())) - reach, 2 * reach + 2, 2 * reach + 2);
}

DrawingView::CacheKey DrawingView::Key() const {
    CacheKey k;
    k.drawing = drawing_;
    k.generation = generation_;
    k.scale = scale_;
    k.origin = {origin_.x, origin_.y};
    k.size = size();
    if (drawing_ != nullptr && !drawing_->entities().empty()) {
        const Entity& last = drawing_->entities().back();
        // The count and the last entity's undo go in beside the generation, so an entity added
        // without a call of DrawingChanged still gives a different key.
        k.entities = drawing_->entities().size();
        k.lastUndo = last.undo;
    }
    return k;
}

void DrawingView::paintEvent(QPaintEvent* event) {
    // The drawing is rendered once into an image for as long as neither it nor the view
    // changes; moving the snap marker only copies the pixels it uncovers back.
    const qreal ratio = devicePixelRatioF();
    // The image is held in device pixels, so it stays sharp on a scaled screen: 800 x 600 at ratio
    // 2 is 1600 x 1200.
    const QSize pixels = size() * ratio;
    const CacheKey key = Key();
    if (cache_.size() != pixels || !(key == cacheKey_)) {
        cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::white);
        RenderDrawing(cache_);
        cacheKey_ = key;
        ++renders_;
    }
    QPainter p(this);
    const QRect r = event->rect();
    // The target is in widget coordinates and the source in device pixels, hence the ratio on one
    // side only.
    p.drawImage(r, cache_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    if (bandFrom_) {
        p.setPen(QPen(kSnapMarkerColour, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(*bandFrom_, bandTo_).normalized());
    }
    // Drawn over the image and not into it, so moving the marker needs no new rendering.
    if (picking_ && snapped_) DrawSnapMarker(p, ToScreen(*snapped_), snapMode_, kSnapPixels);
}

// Needs at least one point; the callers sort out empty entities first. May keep an entity that
// does not show, such as an arc whose full circle reaches the view, but that costs only time.
bool DrawingView::Visible(const Entity& e, const Box& view) const {
    double minX = e.points[0].x, maxX = minX, minY = e.points[0].y, maxY = minY;
    for (const Point2& q : e.points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Texts reach out from their point by an amount the box does not know: kept.
    if (e.kind == EntityKind::Text) return true;
    // The box is widened by the radius because a circle's only point is its centre.
    return maxX + e.radius >= view.minX && minX - e.radius <= view.maxX &&
           maxY + e.radius >= view.minY && minY - e.radius <= view.maxY;
}

void DrawingView::BuildDisplayList() const {
    DisplayList& l = list_;
    l = DisplayList();
    l.drawing = drawing_;
    l.generation = generation_;
    const auto& entities = drawing_->entities();
    // Takes only the unbroken run of underlay entities at the front. Underlay entities after it
    // are drawn by RenderDrawing's last loop, which starts at underlayEnd.
    while (l.underlayEnd < entities.size() && entities[l.underlayEnd].underlay)
        ++l.underlayEnd;
    // Any point of the drawing keeps the offsets within its span, where floats suffice.
    for (std::size_t i = 0; i < l.underlayEnd && l.base.x == 0 && l.base.y == 0; ++i)
        if (!entities[i].points.empty() && std::isfinite(entities[i].points[0].x) &&
            std::isfinite(entities[i].points[0].y))
            l.base = entities[i].points[0];
    // Subtracts in double and only then narrows. A float near 34512345 moves in steps of 4, so
    // narrowing first would lose whole units.
    auto add = [&](Point2 a, Point2 b) {
        l.lines.push_back({static_cast<float>(a.x - l.base.x), static_cast<float>(a.y - l.base.y),
                           static_cast<float>(b.x - l.base.x), static_cast<float>(b.y - l.base.y)});
    };
    for (std::size_t i = 0; i < l.underlayEnd; ++i) {
        const Entity& e = entities[i];
        if (e.points.empty() || hidden_.count(e.layer) > 0) continue;
        if (e.kind == EntityKind::Line && e.points.size() >= 2) {
            add(e.points[0], e.points[1]);
        } else if (e.kind == EntityKind::Polyline && e.points.size() >= 2) {
            for (std::size_t k = 1; k < e.points.size(); ++k)
                add(e.points[k - 1], e.points[k]);
            // A closed triangle has three points, two lines from the loop and this third one back
            // to the start.
            if (e.closed) add(e.points.back(), e.points.front());
        } else {
            // Everything that is not plain lines is kept by index, for DrawEntity. The index stays
            // valid because the list is rebuilt when the generation changes.
            l.others.push_back(static_cast<uint32_t>(i));
        }
    }
}

void DrawingView::RenderDrawing(QImage& image) const {
    if (drawing_ == nullptr) return;
    const auto& entities = drawing_->entities();
    // The underlay does not change while the drawing is shown: its lines are kept in a
    // compact list, built again only for another drawing.
    if (list_.drawing != drawing_ || list_.generation != generation_ ||
        entities.size() < list_.underlayEnd)
        BuildDisplayList();

    // What the view shows, in drawing millimetres, with a margin for the pens.
    const Point2 lo = ToDrawing(QPointF(-4, height() + 4));
    const Point2 hi = ToDrawing(QPointF(width() + 4, -4));
    // The lower left corner gives both minimums, as y is turned over between widget and drawing.
    const Box view{lo.x, lo.y, hi.x, hi.y};
    const double left = -4, top = -4, right = width() + 4, bottom = height() + 4;

    // The underlay's lines, often the bulk of a drawing, as one-pixel lines written
    // straight into the image: a general painter spends far more on each.
    PixelLines plot(image, kUnderlay.rgba());
    std::vector<QLineF> longLines;
    // The base's place on the screen is worked out once in double; each line then adds only its
    // small offset times the scale.
    const double ox = width() / 2.0 + (list_.base.x - origin_.x) * scale_;
    const double oy = height() / 2.0 + (origin_.y - list_.base.y) * scale_;
    for (const auto& [x0, y0, x1, y1] : list_.lines) {
        const QPointF a(ox + x0 * scale_, oy - y0 * scale_), b(ox + x1 * scale_, oy - y1 * scale_);
        // Both ends beyond the same edge, or not on the plane at all: nothing of it shows.
        if (!std::isfinite(a.x() + a.y() + b.x() + b.y())) continue;
        // A quick refusal only: a line that passes outside a corner gets through, and the plot or
        // the painter clips it.
        if ((a.x() < left && b.x() < left) || (a.x() > right && b.x() > right) ||
            (a.y() < top && b.y() < top) || (a.y() > bottom && b.y() > bottom))
            continue;
        if (!plot.Draw(a, b)) longLines.emplace_back(a, b);
    }

    // Opened after the last direct write, so the painter and the raw pixel pointer are not at work
    // on the image together.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is Qt's one-pixel pen at any scale, which with smoothing off matches the plotted
    // lines.
    p.setPen(QPen(kUnderlay, 0));
    p.setBrush(Qt::NoBrush);
    p.drawLines(longLines.data(), static_cast<int>(longLines.size()));
    for (uint32_t i : list_.others)
        if (Visible(entities[i], view)) DrawEntity(p, entities[i]);

    // What the session wrote, smooth and in its colours, over the underlay.
    p.setRenderHint(QPainter::Antialiasing, true);
    // Starts where the list ended, so nothing is drawn twice.
    for (std::size_t i = list_.underlayEnd; i < entities.size(); ++i) {
        const Entity& e = entities[i];
        if (e.points.empty() || hidden_.count(e.layer) > 0 || !Visible(e, view)) continue;
        if (e.underlay) {
            p.setPen(QPen(kUnderlay, 0));
        } else {
            p.setPen(QPen(ColourOf(e.colour), 1.5));
        }
        DrawEntity(p, e);
    }
}

// Needs at least one point. Positions and radii scale with the zoom, while the marks of points and
// the line widths stay fixed in pixels.
void DrawingView::DrawEntity(QPainter& p, const Entity& e) const {
    const bool underlay = e.underlay;
    const QPointF a = ToScreen(e.points[0]);
    switch (e.kind) {
        case EntityKind::Point:
            if (underlay) {
                p.drawEllipse(a, 2.0, 2.0);
            } else {
                // A circle of radius 3 with arms of 5 pixels, so the cross shows outside it.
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
            poly.reserve(static_cast<qsizetype>(e.points.size()));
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
            // Brings the sweep into the range above 0 up to 360: from 350° to 10° is -340, which
            // becomes 20, and equal angles become a full circle.
            double sweep = std::fmod(e.endDeg - e.startDeg, 360.0);
            if (sweep <= 0) sweep += 360;
            QPainterPath path;
            const QRectF box(a.x() - r, a.y() - r, 2 * r, 2 * r);
            // Qt counts arc angles counter-clockwise from three o'clock, so the drawing's degrees
            // go in unchanged.
            path.arcMoveTo(box, e.startDeg);
            path.arcTo(box, e.startDeg, sweep);
            p.drawPath(path);
            break;
        }
        case EntityKind::Text: {
            // The entity's own height comes first, then its style's, then 2.5.
            double h = e.height > 0 ? e.height : e.style.height();
            if (h <= 0) h = 2.5;
            const double px = h * scale_;
            if (px < 1) break;  // too small to read at this zoom
            QFont font(QStringLiteral("IPAGothic"));
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
            p.setFont(font);
            // Keeps the shift and rotation below from reaching the entities drawn after this one.
            p.save();
            // A label sits up and to the right of its point, clear of the marker.
            const double off = underlay ? 0 : kMarkerPixels * 1.4;
            p.translate(a);
            // Painter rotation runs clockwise on the screen, hence the minus. It follows the shift
            // to the point, so the text turns about that point and its offset turns with it.
            p.rotate(-e.angleDeg);
            p.drawText(QPointF(off, -off),
                       QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())));
            p.restore();
            break;
        }
    }
}

// The order decides: panning, then the zoom band, then picking. Shift with the left button
// therefore pans even in zoom window mode, and neither a pan nor a band sends a pick.
void DrawingView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))) {
        panFrom_ = at;
        return;
    }
    if (event->button() == Qt::LeftButton &&
        (zoomWindowMode_ || (event->modifiers() & Qt::ControlModifier))) {
        bandFrom_ = bandTo_ = at;
        return;
    }
    if (!picking_) return;
    if (event->button() == Qt::LeftButton) {
        // Snapped afresh at the place of the press, not taken from the marker, which dates from
        // the last update.
        const Point2 p = PickAt(at);
        Q_EMIT picked(p.x, p.y);
    } else if (event->button() == Qt::RightButton) {
        Q_EMIT secondary();
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (panFrom_) {
        // Adds only the step since the last event, as panFrom_ follows the pointer. It comes
        // before ToDrawing below, so the position sent out belongs to the moved view.
        origin_.x -= (at.x() - panFrom_->x()) / scale_;
        origin_.y += (at.y() - panFrom_->y()) / scale_;
        panFrom_ = at;
        update();
    }
    if (bandFrom_) {
        // Only the rectangles before and after.
        update(QRectF(*bandFrom_, bandTo_).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
        bandTo_ = at;
        update(QRectF(*bandFrom_, bandTo_).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
    }
    cursor_ = at;
    UpdateSnap(at);
    const Point2 d = ToDrawing(at);
    Q_EMIT cursorMoved(d.x, d.y);
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    // The release of any button ends a pan.
    panFrom_.reset();
    if (!bandFrom_ || event->button() != Qt::LeftButton) return;
    const QRectF band = QRectF(*bandFrom_, event->position()).normalized();
    // Dropped before the size test, so a mere click removes the band but leaves zoom window mode
    // on for another try; zoomWindowDone is sent only after a real zoom.
    bandFrom_.reset();
    update();
    // A click without a drag zooms nowhere.
    if (band.width() < 4 || band.height() < 4) return;
    ZoomTo(band);
    // The view has moved under a pointer that stayed still, so what it snaps to must be found
    // again.
    UpdateSnap(event->position());
    SetZoomWindowMode(false);
    Q_EMIT zoomWindowDone();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    // One notch of a usual wheel is 120: two notches give 1.25² = 1.5625. Finer devices give
    // fractions, and equal turns back and forth cancel out.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomBy(std::pow(1.25, steps), event->position());
    UpdateSnap(event->position());
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Sent by hand because the test for printable text further down would hold back code
            // 27.
            Q_EMIT keyTyped(27);
            return;
        case Qt::Key_Home:
            Fit();
            return;
        case Qt::Key_Plus:
            ZoomBy(1.25, QPointF(width() / 2.0, height() / 2.0));
            return;
        case Qt::Key_Minus:
            // 0.8 is 1 / 1.25, so minus undoes one plus.
            ZoomBy(0.8, QPointF(width() / 2.0, height() / 2.0));
            return;
        default:
            break;
    }
    // Any other character goes to the command as its key code.
    const QString text = event->text();
    // Keys without text, and control codes such as 13 for Return, go on to QWidget instead.
    if (!text.isEmpty() && text.front().unicode() >= 32) {
        Q_EMIT keyTyped(text.front().unicode());
        return;
    }
    QWidget::keyPressEvent(event);
}

void DrawingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Once a fit has counted, resizing keeps the zoom, and origin_ stays at the middle.
    if (!fitted_) Fit();
}

}  // namespace zelsim::gui
