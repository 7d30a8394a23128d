// The snap modes in the desktop window, driven by events as a user does: the toolbar and
// its keys choose the mode, F3 turns snapping off and on, the marker shows where a click
// will indicate, with a shape of its own for each mode, and the click measures that point.
#include <gtest/gtest.h>

#include <QToolBar>
#include <optional>
#include <string>

#include "SnapToolbar.h"
#include "WindowFixture.h"

namespace zelsim::gui {
namespace {

using WindowSnap = Measurement;

struct Pick {
    const char* how;  // a toolbar action clicked, or its key
    SnapMode mode;
    Point2 near;               // the cursor goes 3 pixels right of and 2 above this point
    std::optional<Point2> at;  // where it snaps, if anywhere
};

TEST_F(WindowSnap, EachModeSnapsWhereItsMarkerShowsAndTheClickMeasuresThere) {
    StartMeasuring();
    auto* toolbar = window.findChild<SnapToolbar*>(QStringLiteral("SnapToolbar"));
    ASSERT_NE(toolbar, nullptr);
    DrawingView& v = window.view();
    const Pick picks[] = {
        {"key", SnapMode::Midpoint, {13000, 5000}, Point2{13000, 5000}},  // a building side
        {"toolbar", SnapMode::Endpoint, {9000, 16000}, std::nullopt},     // no end there
        {"key", SnapMode::Centre, {26000, 16000}, Point2{26000, 16000}},  // the parcel's circle
        {"toolbar", SnapMode::Intersection, {29000, -3000}, Point2{29000, -3000}},  // arc, road
        {"key", SnapMode::Intersection, {6000, 5000}, std::nullopt},  // a polyline's own corner
        {"toolbar", SnapMode::Nearest, {10000, 5000}, std::nullopt},  // on the side: below
        {"key", SnapMode::Endpoint, {20000, 11000}, Point2{20000, 11000}},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(std::string(p.how) + " " + std::string(InfoOf(p.mode).word));
        QAction& action = toolbar->mode(p.mode);
        if (std::string(p.how) == "key") {
            QApplication::setActiveWindow(&window);
            QTest::keyClick(&v, static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(p.mode)),
                            Qt::ControlModifier);
        } else {
            QWidget* button = toolbar->widgetForAction(&action);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_TRUE(action.isChecked());
        EXPECT_EQ(v.snapMode(), p.mode);
        const QPoint cursor = (v.ToScreen(p.near) + QPointF(3, -2)).toPoint();
        QTest::mouseMove(&v, cursor);
        const auto snapped = v.snapped();
        if (p.mode == SnapMode::Nearest) {
            // The foot of the cursor on the side it is nearest to.
            ASSERT_TRUE(snapped);
            EXPECT_NEAR(snapped->y, 5000, 1e-6);
            EXPECT_NEAR(snapped->x, v.ToDrawing(cursor).x, 1e-6);
        } else {
            ASSERT_EQ(snapped.has_value(), p.at.has_value());
            if (snapped) {
                EXPECT_DOUBLE_EQ(snapped->x, p.at->x);
                EXPECT_DOUBLE_EQ(snapped->y, p.at->y);
            }
        }
        const std::size_t before = Written(EntityKind::Point).size();
        QTest::mouseClick(&v, Qt::LeftButton, {}, cursor);
        const auto points = Written(EntityKind::Point);
        ASSERT_EQ(points.size(), before + 1);
        const Point2 measured = points.back()->points[0];
        const Point2 want = snapped.value_or(v.ToDrawing(cursor));
        EXPECT_DOUBLE_EQ(measured.x, want.x);
        EXPECT_DOUBLE_EQ(measured.y, want.y);
    }
}

TEST_F(WindowSnap, F3TurnsSnappingOffAndOnAgain) {
    StartMeasuring();
    DrawingView& v = window.view();
    QAction* toggle = action("actionSnapToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->shortcut(), QKeySequence(Qt::Key_F3));
    const QPoint cursor = (v.ToScreen(kCorners[0]) + QPointF(3, -2)).toPoint();
    auto press = [&] {
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&v, Qt::Key_F3);
    };
    QTest::mouseMove(&v, cursor);
    ASSERT_TRUE(v.snapped());
    press();
    EXPECT_FALSE(v.snapping());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(v.snapped()) << "the marker stays after F3";
    QTest::mouseClick(&v, Qt::LeftButton, {}, cursor);
    const Point2 raw = Written(EntityKind::Point).back()->points[0];
    EXPECT_DOUBLE_EQ(raw.x, v.ToDrawing(cursor).x) << "a pick with snapping off is not moved";
    press();
    EXPECT_TRUE(v.snapping());
    QTest::mouseMove(&v, (v.ToScreen(kCorners[1]) + QPointF(3, -2)).toPoint());
    ASSERT_TRUE(v.snapped());
    EXPECT_EQ(v.snapped()->x, kCorners[1].x);
}

TEST_F(WindowSnap, EveryModeHasAMarkerOfItsOwn) {
    StartMeasuring();
    DrawingView& v = window.view();
    auto* toolbar = window.findChild<SnapToolbar*>(QStringLiteral("SnapToolbar"));
    ASSERT_NE(toolbar, nullptr);
    // The icons of the toolbar, and the marker the view draws where the arc meets the road
    // (an end of the arc, and a crossing of two entities).
    for (const SnapModeInfo& a : kSnapModes) {
        for (const SnapModeInfo& b : kSnapModes) {
            if (a.mode >= b.mode) continue;
            EXPECT_NE(toolbar->mode(a.mode).icon().pixmap(24).toImage(),
                      toolbar->mode(b.mode).icon().pixmap(24).toImage())
                << a.word << " and " << b.word;
        }
    }
    const Point2 meet{29000, -3000};
    const QPoint cursor = (v.ToScreen(meet) + QPointF(3, -2)).toPoint();
    auto markerAt = [&](SnapMode mode) {
        toolbar->mode(mode).trigger();
        QTest::mouseMove(&v, cursor);
        EXPECT_TRUE(v.snapped());
        const QPoint at = v.ToScreen(meet).toPoint();
        return v.grab(QRect(at - QPoint(12, 12), QSize(25, 25))).toImage();
    };
    const QImage end = markerAt(SnapMode::Endpoint);
    const QImage crossing = markerAt(SnapMode::Intersection);
    EXPECT_NE(end, crossing);
}

}  // namespace
}  // namespace zelsim::gui
