// The window's own tools, driven by events as a user drives them: the zoom window dragged
// over the drawing, the zoom buttons, the layer panel that hides layers from the view and
// from snapping, and the Help menu.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "WindowFixture.h"

namespace zelsim::gui {
namespace {

using View = Measurement;

// Finds the button that the view toolbar shows for an action. Returns null if there is no such
// toolbar, if the action is not on it, or if its widget is not a tool button. The button stays the
// toolbar's own.
QToolButton* ToolButton(MainWindow& window, QAction* action) {
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("ViewToolBar"));
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

// Sends a whole drag with the left button, in the widget's own pixels. The stop half-way gives the
// widget a move while the drag is still under way. QTest::mouseMove takes no modifiers, so the
// keys go with the press and the release only.
void Drag(QWidget& w, QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(&w, Qt::LeftButton, keys, from);
    QTest::mouseMove(&w, (from + to) / 2);
    QTest::mouseMove(&w, to);
    QTest::mouseRelease(&w, Qt::LeftButton, keys, to);
}

TEST_F(View, ZoomWindowShowsTheDraggedRectangleAndPicksNothing) {
    StartMeasuring();
    DrawingView& v = window.view();
    QAction* mode = action("actionZoomWindow");
    QToolButton* button = ToolButton(window, mode);
    ASSERT_NE(button, nullptr);
    // The building's south-west corner and its neighbourhood, from the toolbar's button.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(mode->isChecked());
    const double before = v.scale();
    const QPoint from = v.ToScreen({4000, 3000}).toPoint(), to = v.ToScreen({8000, 7000}).toPoint();
    // The middle of the rectangle as dragged, whole pixels and all.
    const Point2 a = v.ToDrawing(from), b = v.ToDrawing(to);
    Drag(v, from, to);
    EXPECT_FALSE(mode->isChecked()) << "the mode ends with the zoom";
    // The site is 30.5 m high and the rectangle 4 m, so filling the window with it gains a factor
    // of about 30.5 / 4 = 7.6 or more; the bound of 4 leaves room for a margin around the drawing.
    EXPECT_GT(v.scale(), before * 4);
    const QPointF centre = v.ToScreen({(a.x + b.x) / 2, (a.y + b.y) / 2});
    EXPECT_NEAR(centre.x(), v.width() / 2.0, 2);
    EXPECT_NEAR(centre.y(), v.height() / 2.0, 2);
    EXPECT_TRUE(Written(EntityKind::Point).empty()) << "the drag picked a point";
    EXPECT_EQ(Prompt(), "測定点を指示 ： ESC で終了");

    // Ctrl and a drag zoom without the mode; a click with Ctrl alone zooms nowhere.
    const double zoomed = v.scale();
    QTest::mouseClick(&v, Qt::LeftButton, Qt::ControlModifier, v.rect().center());
    // Compared exactly, because a click with no movement must leave the scale untouched.
    EXPECT_EQ(v.scale(), zoomed);
    // A square of 100 pixels stretched over a view whose shorter side exceeds 200 pixels more than
    // doubles the scale.
    Drag(v, v.rect().center() - QPoint(50, 50), v.rect().center() + QPoint(50, 50),
         Qt::ControlModifier);
    EXPECT_GT(v.scale(), zoomed * 2);
    EXPECT_TRUE(Written(EntityKind::Point).empty());
    // A plain click still measures.
    window.view().Fit();
    ClickNear(kCorners[0]);
    EXPECT_EQ(Written(EntityKind::Point).size(), 1u);
}

TEST_F(View, ZoomButtonsZoomAboutTheViewsCentre) {
    DrawingView& v = window.view();
    const double fitted = v.scale();
    const Point2 centre = v.ToDrawing(QPointF(v.width() / 2.0, v.height() / 2.0));
    QTest::mouseClick(ToolButton(window, action("actionZoomIn")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v.scale(), fitted * 1.25);
    QTest::mouseClick(ToolButton(window, action("actionZoomOut")), Qt::LeftButton);
    QTest::mouseClick(ToolButton(window, action("actionZoomOut")), Qt::LeftButton);
    // 1.25 * 0.8 is 1, so one step out cancels one step in, and the second leaves 0.8 of the
    // fitted scale.
    EXPECT_DOUBLE_EQ(v.scale(), fitted * 1.25 * 0.8 * 0.8);
    const Point2 still = v.ToDrawing(QPointF(v.width() / 2.0, v.height() / 2.0));
    EXPECT_NEAR(still.x, centre.x, 1e-6);
    EXPECT_NEAR(still.y, centre.y, 1e-6);
    QTest::mouseClick(ToolButton(window, action("actionFit")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v.scale(), fitted);
}

// The item of a layer in the panel, by name.
QListWidgetItem* LayerItem(MainWindow& window, const QString& name) {
    QListWidget& list = window.layers();
    // An item's text ends with two spaces and the layer's name. Including the spaces keeps the
    // name 0 from matching a layer whose longer name merely ends in 0.
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().endsWith(QStringLiteral("  ") + name)) return list.item(i);
    return nullptr;
}

// A click on the item's check box, as the user gives it.
void ClickCheckBox(QListWidget& list, QListWidgetItem* item) {
    // visualItemRect gives the row in the viewport's coordinates, so the click goes to the
    // viewport and not to the list.
    const QRect row = list.visualItemRect(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 10, row.center().y()));
}

TEST_F(View, HiddenLayersAreNeitherDrawnNorSnappedTo) {
    StartMeasuring();
    DrawingView& v = window.view();
    QListWidget& list = window.layers();
    auto* panel = window.findChild<QDockWidget*>(QStringLiteral("LayerPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    for (const char* name : {"0", "PARCEL", "BUILDING", "CONTROL"}) {
        QListWidgetItem* item = LayerItem(window, QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->checkState(), Qt::Checked) << name;
    }
    const QColor underlay(144, 144, 144);
    // The middle of the side lies away from the corners and their snap marker. Nothing in this
    // test zooms, so the same place is examined with the layer hidden and shown.
    const QPointF edge = v.ToScreen({13000, 5000});  // the building's south edge
    auto hover = [&](Point2 p) {
        QTest::mouseMove(&v, (v.ToScreen(p) + QPointF(3, -2)).toPoint());
        QApplication::processEvents();
    };
    hover(kCorners[0]);
    ASSERT_TRUE(v.snapped());

    // The pointer is used again after both clicks, so switching a layer must not rebuild the list.
    QListWidgetItem* building = LayerItem(window, QStringLiteral("BUILDING"));
    ClickCheckBox(list, building);
    ASSERT_EQ(building->checkState(), Qt::Unchecked);
    // The cursor already rests at the first corner, so it goes to another and back; the snap is
    // then worked out with the layer hidden.
    hover(kCorners[1]);
    hover(kCorners[0]);
    EXPECT_FALSE(v.snapped()) << "a corner of the hidden building snaps";
    EXPECT_FALSE(ColourNear(v.grab().toImage(), edge, underlay, 0)) << "the hidden building shows";
    // A click there measures the cursor's own point, not the corner.
    QTest::mouseClick(&v, Qt::LeftButton, {}, (v.ToScreen(kCorners[0]) + QPointF(3, -2)).toPoint());
    ASSERT_EQ(Written(EntityKind::Point).size(), 1u);
    // The cursor is 3 pixels to the right of the corner, so an unsnapped point differs from it in
    // X.
    EXPECT_NE(Written(EntityKind::Point)[0]->points[0].x, kCorners[0].x);

    ClickCheckBox(list, building);
    EXPECT_EQ(building->checkState(), Qt::Checked);
    hover(kCorners[1]);
    ASSERT_TRUE(v.snapped()) << "shown again, the building snaps";
    EXPECT_EQ(v.snapped()->x, kCorners[1].x);
    EXPECT_TRUE(ColourNear(v.grab().toImage(), edge, underlay, 1));
}

TEST_F(View, HelpMenuShowsTheHelpFileAndTheVersions) {
    driver.Expect("HelpFileWindow", [](QWidget& w) {
        auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("HelpText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->toPlainText().startsWith(QString::fromUtf8("Pelmora（測量用） 操作方法")))
            << text->toPlainText().left(40).toStdString();
        EXPECT_FALSE(text->toPlainText().contains(QLatin1Char('\r')));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    action("actionHelpFile")->trigger();
    driver.Expect("AboutBox", [](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        const std::string v = box->informativeText().toStdString();
        // ZELSIM_VERSION stands in both lines, so the host and the library have to report the same
        // version.
        EXPECT_NE(v.find("zelora-sim " ZELSIM_VERSION "\nlibpelmora " ZELSIM_VERSION " ("),
                  std::string::npos)
            << v;
        // Only the major version is fixed; any minor version passes.
        EXPECT_NE(v.find("\nzelgeo 3."), std::string::npos) << v;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    action("actionAbout")->trigger();
}

}  // namespace
}  // namespace zelsim::gui
