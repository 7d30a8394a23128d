// The drawing on screen: every entity of the drawing store, the underlay in grey and what
// the command wrote in its colours, with its text heights. The wheel zooms about the
// cursor, the middle button (or Shift and the left button) pans, Home fits the drawing.
// A rectangle dragged with Ctrl and the left button (or with the left button alone in the
// zoom-window mode) is zoomed to. Layers may be hidden: their entities are neither drawn
// nor snapped to. While a pick is awaited the cursor snaps to the nearest entity point
// within a few pixels and a marker shows the point a left click will indicate; a right
// click is the secondary completion and Esc the Escape key.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "drawing/Drawing.h"
#include "drawing/DrawingScale.h"
#include "drawing/SnapMode.h"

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
    // What a snapped pick snaps to, and whether the user has snapping on (F3): a pick snaps
    // when the command asks for it and snapping is on.
    void SetSnapMode(SnapMode mode);
    SnapMode snapMode() const { return snapMode_; }
    void SetSnapping(bool on);
    bool snapping() const { return snapping_; }

    // Shows the whole drawing.
    void Fit();
    void ZoomBy(double factor, QPointF about);
    // Shows the rectangle of the view given in pixels as large as the view allows.
    void ZoomTo(QRectF pixels);
    // The next left drag zooms to its rectangle instead of picking.
    void SetZoomWindowMode(bool on);
    bool zoomWindowMode() const { return zoomWindowMode_; }

    // Layers whose entities are neither drawn nor snapped to.
    void SetHiddenLayers(std::set<int32_t> hidden);
    const std::set<int32_t>& hiddenLayers() const { return hidden_; }

    // Drawing millimetres and widget pixels.
    QPointF ToScreen(Point2 p) const;
    Point2 ToDrawing(QPointF p) const;
    // The point a left click at this pixel indicates: the snapped entity point, if any.
    Point2 PickAt(QPointF pixel) const;
    std::optional<Point2> snapped() const { return snapped_; }
    double scale() const { return scale_; }  // pixels per millimetre

    // Every entity at the current zoom into an image of the view's size (32-bit pixels,
    // filled beforehand), as a paint event shows it.
    void RenderDrawing(QImage& image) const;

    // How many times the drawing was rendered for the screen (not counting the marker).
    int renders() const { return renders_; }

    static constexpr int kSnapPixels = 8;

  Q_SIGNALS:
    void picked(double x, double y);
    void secondary();
    void keyTyped(int code);
    void cursorMoved(double x, double y);
    // A zoom window was dragged and shown (the mode ends with it).
    void zoomWindowDone();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What the rendered image depends on.
    struct CacheKey {
        const Drawing* drawing = nullptr;
        int generation = 0;
        double scale = 0;
        std::pair<double, double> origin;
        QSize size;
        std::size_t entities = 0;
        int32_t lastUndo = 0;
        bool operator==(const CacheKey&) const = default;
    };
    // The underlay in a form that draws fast: its line segments relative to a base point,
    // the other entities by index. What follows the underlay is drawn from the store.
    struct DisplayList {
        const Drawing* drawing = nullptr;
        int generation = -1;
        std::size_t underlayEnd = 0;  // the entities before it are all underlay
        Point2 base;
        std::vector<std::array<float, 4>> lines;
        std::vector<uint32_t> others;
    };
    void BuildDisplayList() const;
    CacheKey Key() const;
    bool Visible(const Entity& e, const Box& view) const;
    void DrawEntity(QPainter& p, const Entity& e) const;
    QRect MarkerRect(Point2 at) const;
    std::optional<Point2> SnapAt(QPointF pixel) const;
    void UpdateSnap(QPointF pixel);

    const Drawing* drawing_ = nullptr;
    bool picking_ = false;
    bool snap_ = true;
    bool snapping_ = true;
    SnapMode snapMode_ = SnapMode::Endpoint;
    bool fitted_ = false;
    double scale_ = 0.05;
    Point2 origin_;  // the drawing point at the widget's centre
    std::optional<QPointF> panFrom_;
    std::optional<QPointF> bandFrom_;  // where a zoom window's drag started
    QPointF bandTo_;
    bool zoomWindowMode_ = false;
    std::set<int32_t> hidden_;
    std::optional<Point2> snapped_;
    QPointF cursor_;
    QImage cache_;
    CacheKey cacheKey_;
    int generation_ = 0;
    int renders_ = 0;
    mutable DisplayList list_;
};

}  // namespace zelsim::gui
