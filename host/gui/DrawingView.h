// The drawing on screen: every entity of the drawing store, the underlay in grey and what
// the command wrote in its colours, with its text heights. The wheel zooms about the
// cursor, the middle button (or Shift and the left button) pans, Home fits the drawing.
// While a pick is awaited the cursor snaps to the nearest entity point within a few pixels
// and a marker shows the point a left click will indicate; a right click is the secondary
// completion and Esc the Escape key.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

#include "Drawing.h"

namespace zelsim::gui {

class DrawingView final : public QWidget {
    Q_OBJECT

  public:
    explicit DrawingView(QWidget* parent = nullptr);

    void SetDrawing(const Drawing* drawing);
    // Entities were added or taken away.
    void DrawingChanged();
    // Whether a pick is awaited, and whether it snaps.
    void SetPicking(bool picking, bool snap);

    // Shows the whole drawing.
    void Fit();
    void ZoomBy(double factor, QPointF about);

    // Drawing millimetres and widget pixels.
    QPointF ToScreen(Point2 p) const;
    Point2 ToDrawing(QPointF p) const;
    // The point a left click at this pixel indicates: the snapped entity point, if any.
    Point2 PickAt(QPointF pixel) const;
    std::optional<Point2> snapped() const { return snapped_; }
    double scale() const { return scale_; }  // pixels per millimetre

    static constexpr int kSnapPixels = 8;

  Q_SIGNALS:
    void picked(double x, double y);
    void secondary();
    void keyTyped(int code);
    void cursorMoved(double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::optional<Point2> SnapAt(QPointF pixel) const;
    void UpdateSnap(QPointF pixel);

    const Drawing* drawing_ = nullptr;
    bool picking_ = false;
    bool snap_ = true;
    bool fitted_ = false;
    double scale_ = 0.05;
    Point2 origin_;  // the drawing point at the widget's centre
    std::optional<QPointF> panFrom_;
    std::optional<Point2> snapped_;
    QPointF cursor_;
};

}  // namespace zelsim::gui
