// Whole measurements in zelora-sim's desktop window, from clicks in the drawing: the control
// library loaded by path as a host loads it, its forms as Qt windows answered through their
// widgets, picks snapped onto the example site's entity points, the prompt in the status
// bar, the labels in the drawing, the exports through the real save dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>

#include "Screenshots.h"
#include "WindowFixture.h"
#include "session/DemoData.h"

namespace zelsim::gui {
namespace {

// Runs the two-known-points method (Op2) from the first dialog to the saved files. Each dialog is
// answered inside the call that opens it, so its expectation has to be registered before that
// call; the checks after the call then see the finished state.
TEST_F(Measurement, TwoKnownPointsFromClicksToTheSimaFileAndTheReport) {
    driver.Expect("BComDlg", [](QWidget& w) {
        ClickOn(w, "Op2");
        TypeInto(w, "Text1", "P");
        ClickOn(w, "OK");
    });
    window.StartCommand();
    EXPECT_EQ(Prompt(), "既知点1点目を指示");

    ClickNear(kKnown1);
    EXPECT_EQ(Prompt(), "既知点2点目を指示");

    // The form opens on the second pick, so its answer is registered after the first click. Its
    // two points are the survey coordinates of kKnown1 and kKnown2, in the order in which they are
    // clicked.
    driver.Expect("frmPos1", [](QWidget& w) {
        TypeInto(w, "txtName1", "KP1");
        TypeInto(w, "txtX", "-34512.345");
        TypeInto(w, "txtY", "12345.678");
        TypeInto(w, "txtName2", "KP2");
        TypeInto(w, "txtX2", "-34480.912");
        TypeInto(w, "txtY2", "12358.953");
        // These three buttons open the layer picker, the colour picker and the text dialog while
        // this form is still open. Their answers are registered below in the same order, which
        // works because this handler does not run until the second known point is clicked.
        ClickOn(w, "cmdLayer");
        ClickOn(w, "cmdColor");
        ClickOn(w, "cmdStyle");
        ClickOn(w, "cmdOK");
    });
    driver.Expect("LayerPicker", Accept("4"));
    driver.Expect("ColourPicker", Accept("1"));
    driver.Expect("TextDialog", [](QWidget& w) {
        auto* d = qobject_cast<QInputDialog*>(&w);
        ASSERT_NE(d, nullptr);
        d->setDoubleValue(500);
        QTest::keyClick(&w, Qt::Key_Return);
    });
    ClickNear(kKnown2);
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test. The
    // angle itself follows from the picks and is left out of the comparison.
    EXPECT_EQ(Prompt().rfind("回転角 = ", 0), 0u) << Prompt();
    EXPECT_NE(Prompt().find(" ： 測定点を指示 ： ESC で終了"), std::string::npos);

    for (const Point2& p : kCorners)
        ClickNear(p);
    const auto labels = Written(EntityKind::Text);
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(Written(EntityKind::Point).size(), 3u);
    // Names are the typed prefix and a count from 1: P1, P2, P3. The coordinates are compared
    // exactly, since a snapped pick takes the corner's own values and not those of the pixel
    // clicked.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->text, "P" + std::to_string(i + 1));
        EXPECT_EQ(labels[i]->points[0].x, kCorners[i].x) << "snapped onto the corner";
        EXPECT_EQ(labels[i]->points[0].y, kCorners[i].y);
        EXPECT_EQ(labels[i]->layer, 4);
        EXPECT_EQ(labels[i]->colour, 1);
        EXPECT_EQ(labels[i]->style.height(), 500);
    }

    const std::string sima = dir.File("site.sim");
    const std::string report = dir.File("site-report.txt");
    driver.Expect("frmGrid", [](QWidget& w) {
        // Row 3 is the third point and column 1 its name. The correction is confirmed with Return
        // before cmdSim is clicked, because the file has to contain the new name.
        pelmora::uiqt::ClickGridCell(w, "grd1", 3, 1);
        TypeInto(w, "txtEdit", QString::fromUtf8("建物東角"));
        pelmora::uiqt::PressKey(w, "txtEdit", Qt::Key_Return);
        // Each of the two buttons leads to a save dialog and then a message box, so the four
        // expectations below alternate in that order, first for the SIMA file and then for the
        // report.
        ClickOn(w, "cmdSim");
        ClickOn(w, "cmdST");
        ClickOn(w, "cmdOK");
    });
    driver.Expect("SaveDialog", SaveAs(sima));
    driver.Expect("MessageBox", Saved());
    driver.Expect("SaveDialog", SaveAs(report));
    driver.Expect("MessageBox", Saved());
    ClickNear(kCorners[0], Qt::RightButton);  // the secondary completion: the table
    EXPECT_NE(Prompt().find("測定点を指示"), std::string::npos) << "measuring goes on";

    const std::string file = ReadBytes(sima);
    EXPECT_EQ(file.rfind("G00,01,Zelora For Windows,\r\nA00,\r\n", 0), 0u);
    EXPECT_NE(file.find("A01,    3,\x8c\x9a\x95\xa8\x93\x8c\x8a\x70"), std::string::npos)
        << "the corrected name, in code page 932";
    EXPECT_NE(file.find("A99,\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(report).find("\x95\xfa\x8e\xcb\x8b\x74\x8c\x76\x8e\x5a"), std::string::npos)
        << "the report's title 放射逆計算";

    // Escape in the drawing ends the command.
    QTest::keyClick(&window.view(), Qt::Key_Escape);
    EXPECT_FALSE(window.session().running());
    EXPECT_GE(window.session().host().exitCount, 1);
    EXPECT_EQ(window.session().lastError(), "");
}

// Leaves the method at its default, one origin and a rotation angle, and types that angle as 0, so
// the expected coordinates follow from plain subtraction.
TEST_F(Measurement, RotationAngleAndOriginWithTypedNames) {
    driver.Expect("BComDlg", [](QWidget& w) {
        ClickOn(w, "Op4");  // a name typed for each point
        ClickOn(w, "OK");
    });
    window.StartCommand();
    EXPECT_EQ(Prompt(), "原点を指示");

    // A right click at the origin prompt opens the start dialog again.
    driver.Expect("BComDlg", [](QWidget& w) {
        ClickOn(w, "Op4");
        ClickOn(w, "OK");
    });
    ClickNear(kKnown1, Qt::RightButton);
    EXPECT_EQ(Prompt(), "原点を指示");

    driver.Expect("frmPos1", [](QWidget& w) {
        TypeInto(w, "txtName1", QString::fromUtf8("原点"));
        TypeInto(w, "txtX", "100");
        TypeInto(w, "txtY", "200");
        TypeInto(w, "txtAng", "0");
        ClickOn(w, "cmdOK");
    });
    ClickNear(kKnown1);
    EXPECT_EQ(Prompt(), "測定点を指示 ： ESC で終了");

    driver.Expect("InputBox", [](QWidget& w) {
        auto* d = qobject_cast<QInputDialog*>(&w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->textValue(), "1") << "the bare number is proposed";
        auto* edit = w.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // TypeInto finds a widget by its object name, so the input dialog's line edit is given one
        // first.
        edit->setObjectName(QStringLiteral("value"));
        TypeInto(w, "value", QString::fromUtf8("角"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ClickNear(kCorners[0]);
    const auto labels = Written(EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "角");

    // The table shows the survey coordinates of the corner: northing from drawing Y, easting
    // from drawing X, metres from millimetres, relative to the origin.
    const double x = 100 + (kCorners[0].y - kKnown1.y) / 1000;
    // The axes cross over: a corner 1000 mm further along drawing X is 1 m more in survey Y, and
    // 1000 mm along drawing Y is 1 m more in survey X.
    const double y = 200 + (kCorners[0].x - kKnown1.x) / 1000;
    driver.Expect("frmGrid", [&](QWidget& w) {
        EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("cmdST"))->isEnabled());
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("grd1"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->item(1, 1)->text(), QString::fromUtf8("角"));
        EXPECT_NEAR(grid->item(1, 2)->text().toDouble(), x, 1e-6);
        EXPECT_NEAR(grid->item(1, 3)->text().toDouble(), y, 1e-6);
        ClickOn(w, "cmdCansel");  // back to the start dialog
    });
    // Leaving the table by cmdCansel leads back to the start dialog, and cancelling that ends the
    // command, all within the one right click below.
    driver.Expect("BComDlg", [](QWidget& w) { ClickOn(w, "Cancel"); });
    ClickNear(kCorners[0], Qt::RightButton);
    EXPECT_FALSE(window.session().running());
    EXPECT_EQ(Prompt(), "コマンドは終了しました（F5 で再開始）");
    EXPECT_EQ(window.session().lastError(), "");
}

TEST_F(Measurement, FileMenuOpensADrawingSavesItAndStartsTheCommandAgain) {
    // Opening a drawing starts the command on it; cancelling the start dialog ends it.
    driver.Expect("OpenDrawingDialog", SaveAs(ZELSIM_EXAMPLES "/site.dxf"));
    driver.Expect("BComDlg", [](QWidget& w) { ClickOn(w, "Cancel"); });
    action("actionOpen")->trigger();
    EXPECT_FALSE(window.session().running());
    EXPECT_EQ(window.session().drawingName(), "site");
    EXPECT_FALSE(window.session().drawing().entities().empty());

    // Started again: a measured point, then the drawing saved with its label.
    driver.Expect("BComDlg", [](QWidget& w) {
        TypeInto(w, "Text1", "M");
        ClickOn(w, "OK");
    });
    action("actionRestart")->trigger();
    driver.Expect("frmPos1", [](QWidget& w) {
        TypeInto(w, "txtX", "0");
        TypeInto(w, "txtY", "0");
        TypeInto(w, "txtAng", "0");
        ClickOn(w, "cmdOK");
    });
    ClickNear(kKnown1);
    ClickNear(kCorners[1]);
    const std::string svg = dir.File("drawing.svg");
    const std::string dxf = dir.File("drawing.dxf");
    driver.Expect("SaveDrawingDialog", SaveAs(svg));
    action("actionSaveSvg")->trigger();
    driver.Expect("SaveDrawingDialog", SaveAs(dxf));
    action("actionSaveDxf")->trigger();
    const std::string svgText = ReadBytes(svg);
    EXPECT_EQ(svgText.rfind("<?xml", 0), 0u);
    EXPECT_NE(svgText.find(">M1</text>"), std::string::npos);
    const std::string dxfText = ReadBytes(dxf);
    EXPECT_NE(dxfText.find("ENTITIES"), std::string::npos);
    // DXF writes each value on the line after its group code, and group code 1 holds a text
    // entity's string. Matching both lines keeps an M1 elsewhere in the file from passing.
    EXPECT_NE(dxfText.find("\r\n1\r\nM1\r\n"), std::string::npos) << "the label as a text";
    EXPECT_TRUE(window.session().running()) << "saving leaves the command waiting";
}

TEST(Screenshots, RenderEveryFormAtItsDesignedSizeAndTheDrawingWindow) {
    TempDir dir;
    MainWindow window(PELMORA_LIBRARY, HostSettings{});
    window.OpenDrawingText(DemoDrawing(), "site");
    const std::vector<std::string> files = TakeScreenshots(window, dir.path());
    struct Shot {
        const char* file;
        // For example, 3840 by 3390 twips divided by 15 give the 256 by 226 pixels of BComDlg.
        QSize size;  // the client area: the design's twips at 15 to a pixel
    };
    const Shot shots[] = {
        {"BComDlg.png", {256, 226}},      {"HelpDlg.png", {473, 474}},
        {"frmPos1.png", {285, 355}},      {"frmPos1-method1.png", {285, 355}},
        {"frmGrid.png", {313, 326}},      {"MessageBox.png", {}},
        {"zelora-sim.png", {1200, 780}},  {"reference-check.png", {}},
        {"layer-panel.png", {1200, 780}}, {"StatusBar-latlon.png", {}},
        {"snap-modes.png", {1100, 188}},
    };
    // The count catches a picture that is produced but has no row in the table; the loop catches a
    // row with no picture.
    EXPECT_EQ(files.size(), std::size(shots));
    for (const Shot& s : shots) {
        const QImage image(QString::fromStdString(dir.File(s.file)));
        ASSERT_FALSE(image.isNull()) << s.file;
        // A row with empty braces holds a default QSize, which is -1 by -1 and not valid, so its
        // picture only has to load.
        if (s.size.isValid()) {
            EXPECT_EQ(image.size(), s.size) << s.file;
        }
    }
    EXPECT_FALSE(window.session().running()) << "the last run was cancelled";
}

}  // namespace
}  // namespace zelsim::gui
