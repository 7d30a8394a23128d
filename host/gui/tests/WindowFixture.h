// The desktop window on the example site for the tests: the control library loaded by path,
// a modal driver with its watchdog, clicks near entity points and what the run wrote.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "results/tests/TempDir.h"
#include "ui-qt/ModalDriver.h"
#include "ui-qt/WidgetActions.h"

namespace zelsim::gui {

using pelmora::testing::ReadBytes;
using pelmora::testing::TempDir;
using pelmora::uiqt::ClickOn;
using pelmora::uiqt::ModalDriver;
using pelmora::uiqt::TypeInto;

// Whether a pixel of the colour lies within `reach` pixels of p in the image.
inline bool ColourNear(const QImage& image, QPointF p, QColor colour, int reach) {
    const QPoint c = p.toPoint();
    for (int y = c.y() - reach; y <= c.y() + reach; ++y)
        for (int x = c.x() - reach; x <= c.x() + reach; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour) return true;
    return false;
}

// The example site's two control points and the building's corners (millimetres).
constexpr Point2 kKnown1{2000, 2500};
constexpr Point2 kKnown2{30000, 22000};
constexpr Point2 kCorners[] = {{6000, 5000}, {20000, 5000}, {20000, 11000}};

class Measurement : public ::testing::Test {
  public:
    Measurement() : window(PELMORA_LIBRARY, HostSettings{}) {
        window.resize(1000, 740);  // the fitted site with its labels legible under both toolbars
        window.show();
        EXPECT_TRUE(window.OpenDrawing(ZELSIM_EXAMPLES "/site.dxf"));
        QApplication::processEvents();
        window.view().Fit();
    }
    ~Measurement() override {
        EXPECT_EQ(driver.failure(), "");
        EXPECT_TRUE(driver.done()) << "a window the test expected did not open";
    }

    std::string Prompt() { return window.prompt().text().toStdString(); }

    // A click a few pixels off an entity point: the view snaps it onto the point.
    void ClickNear(Point2 p, Qt::MouseButton button = Qt::LeftButton) {
        DrawingView& v = window.view();
        const QPoint at = (v.ToScreen(p) + QPointF(3, -2)).toPoint();
        QTest::mouseMove(&v, at);
        if (button == Qt::LeftButton) {
            ASSERT_TRUE(v.snapped().has_value()) << "no snap marker near " << p.x << "," << p.y;
            EXPECT_EQ(v.snapped()->x, p.x);
            EXPECT_EQ(v.snapped()->y, p.y);
        }
        QTest::mouseClick(&v, button, {}, at);
    }

    QAction* action(const char* name) {
        auto* a = window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // The rotation-angle reference at the first control point (survey 0, 0, no rotation):
    // the command then waits for measurement points.
    void StartMeasuring() {
        driver.Expect("BComDlg", [](QWidget& w) {
            TypeInto(w, "Text1", "M");
            ClickOn(w, "OK");
        });
        driver.Expect("frmPos1", [](QWidget& w) {
            TypeInto(w, "txtX", "0");
            TypeInto(w, "txtY", "0");
            TypeInto(w, "txtAng", "0");
            ClickOn(w, "cmdOK");
        });
        window.StartCommand();
        ClickNear(kKnown1);
        EXPECT_EQ(Prompt(), "測定点を指示 ： ESC で終了");
    }

    std::vector<const Entity*> Written(EntityKind kind) {
        std::vector<const Entity*> out;
        for (const Entity& e : window.session().drawing().entities())
            if (!e.underlay && e.kind == kind) out.push_back(&e);
        return out;
    }

    static ModalDriver::Action Accept(const char* text) {
        return [=](QWidget& w) {
            auto* d = qobject_cast<QInputDialog*>(&w);
            ASSERT_NE(d, nullptr);
            d->setTextValue(QString::fromUtf8(text));
            QTest::keyClick(&w, Qt::Key_Return);
        };
    }
    static ModalDriver::Action Saved() {
        return [](QWidget& w) {
            auto* box = qobject_cast<QMessageBox*>(&w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), "保存しました");
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        };
    }
    static ModalDriver::Action SaveAs(std::string path) {
        return [=](QWidget& w) {
            EXPECT_TRUE(pelmora::uiqt::ChooseFile(w, QString::fromStdString(path)));
        };
    }

    TempDir dir;
    MainWindow window;
    ModalDriver driver{20000};
};

}  // namespace zelsim::gui
