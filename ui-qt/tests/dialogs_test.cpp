// The start dialog, the help window and the reference dialog as Qt windows, driven through
// their widgets: option clicks, the buttons, the Enter chains, the warnings answered, the
// help window's layout on resize, and the placement next to the real cursor.
#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "dialogs/BComDlg.h"
#include "dialogs/HelpDlg.h"
#include "dialogs/frmPos1.h"
#include "ui-qt/tests/QtFixture.h"

namespace pelmora::testing {
namespace {

// Answers the message box on top with its default button, after checking what it shows.
uiqt::ModalDriver::Action ExpectBox(std::string text, std::string title,
                                    QMessageBox::Icon icon = QMessageBox::Warning) {
    // Captured by copy, because the action runs later, when the parameters of this function no
    // longer exist.
    return [=](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), text);
        EXPECT_EQ(box->windowTitle().toStdString(), title);
        EXPECT_EQ(box->icon(), icon);
        // A box without a default button could not be answered, and the missing button would be
        // dereferenced in the click below.
        ASSERT_NE(box->defaultButton(), nullptr);
        QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
    };
}

TEST_F(QtFormTest, StartDialogOptionsShowAndHideThePrefixAndOkStoresTheChoice) {
    // An earlier prefix is put in first, so the final check shows that the typed one replaced it
    // and was not appended.
    state().namePrefix = "old";
    BComDlg dlg;
    driver.Expect("BComDlg", [&](QWidget& w) {
        QWidget* prefix = Child(w, "Text1");
        // Op4 hides the prefix box but leaves its label, and Op3 brings the box back. It has to be
        // visible again before text is typed into it.
        ClickWidget(w, "Op4");
        EXPECT_FALSE(prefix->isVisible());
        EXPECT_TRUE(Child(w, "Label1")->isVisible());
        ClickWidget(w, "Op3");
        EXPECT_TRUE(prefix->isVisible());
        // Op1 and Op2 form a choice of their own: Op2 switches Op1 off and leaves the naming
        // choice alone, so method 2 and naming mode 0, from Op3, are stored together.
        ClickWidget(w, "Op2");
        EXPECT_TRUE(Child<QAbstractButton>(w, "Op2")->isChecked());
        EXPECT_FALSE(Child<QAbstractButton>(w, "Op1")->isChecked());
        Ime(w, "Text1", QString::fromUtf8("測点"));
        // Enter in the prefix box presses the default button OK.
        KeyIn(w, "Text1", Qt::Key_Return);
    });
    ui::ShowModal(dlg);
    EXPECT_TRUE(dlg.closed());
    // The state is read after the dialog has closed, since the Enter in the prefix box is what
    // stores the choices.
    EXPECT_EQ(state().startDialogAccepted, kFlagTrue);
    EXPECT_EQ(state().referenceMethod, 2);
    EXPECT_EQ(state().namingMode, 0);
    EXPECT_EQ(state().namePrefix, "測点");
}

TEST_F(QtFormTest, StartDialogEscapeDoesNothingAndCancelRefuses) {
    BComDlg dlg;
    driver.Expect("BComDlg", [&](QWidget& w) {
        ClickWidget(w, "Op4");
        // Escape goes to a control inside the dialog, as it would from a user. The window has to
        // outlast it, and the click on Cancel then closes it.
        KeyIn(w, "Op4", Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "ｷｬﾝｾﾙ is not the cancel button";
        ClickWidget(w, "Cancel");
    });
    ui::ShowModal(dlg);
    EXPECT_EQ(state().startDialogAccepted, kFlagFalse);
    EXPECT_EQ(state().referenceMethod, 0) << "nothing stored";
}

TEST_F(QtFormTest, HelpWindowShowsTheHelpFileAndLaysOutOnResize) {
    // The help file that was built is copied byte for byte, so the window has to read the real
    // encoding and line ends and not a sample.
    WriteBytes(folder.File("操作方法.txt"), ReadBytes(PELMORA_BUILT_HELP_FILE));
    BComDlg dlg;
    driver.Expect("BComDlg", [&](QWidget& w) {
        // This click opens the help window on top and comes back only when that window has closed.
        // Cancel is therefore pressed after the checks registered for HelpDlg have run.
        ClickWidget(w, "cmdHelp");
        ClickWidget(w, "Cancel");
    });
    driver.Expect("HelpDlg", [&](QWidget& w) {
        auto* text = Child<QPlainTextEdit>(w, "Comment");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->toPlainText().startsWith(QString::fromUtf8("Pelmora（測量用）")));
        EXPECT_TRUE(text->toPlainText().contains(QLatin1Char('\n')));
        EXPECT_FALSE(text->toPlainText().contains(QLatin1Char('\r')));
        w.resize(400, 300);
        // The layout follows from the resize event, so pending events are handled before the
        // positions are read.
        QApplication::processEvents();
        // 80 twips are 5 pixels: the button keeps its size in the corner, the text fills the rest.
        QWidget* close = Child(w, "HClose");
        EXPECT_EQ(close->geometry(), QRect(400 - 81 - 5, 300 - 21 - 5, 81, 21));
        // The figures agree with the sums in twips: 6000 less two margins of 80 is 5840, or 389.3
        // pixels, shown as 389. In height, 4500 less three margins and the button's 315 is 3945,
        // exactly 263.
        EXPECT_EQ(text->geometry(), QRect(5, 5, 389, 263));
        // Too narrow a window leaves the text's width as it was; the button still moves.
        w.resize(8, 300);
        QApplication::processEvents();
        EXPECT_EQ(text->width(), 389);
        // The result is -78, so the button lies left of the window's edge. Its place is not held
        // back at zero.
        EXPECT_EQ(close->x(), 8 - 81 - 5);
        KeyIn(w, "Comment", Qt::Key_Escape);  // the cancel button 閉じる
    });
    ui::ShowModal(dlg);
    EXPECT_EQ(state().startDialogAccepted, kFlagFalse);
}

// The entries stand in the order in which Enter must visit the boxes; the order is part of what is
// tested, not just the texts.
struct ChainCase {
    int16_t method;
    std::vector<std::pair<const char*, const char*>> entries;  // box, typed text
};

class EnterChain : public QtFormTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(EnterChain, EnterMovesThroughTheBoxesToTheLayerButton) {
    state().referenceMethod = GetParam().method;
    frmPos1 dlg;
    driver.Expect("frmPos1", [&](QWidget& w) {
        for (const auto& [box, text] : GetParam().entries) {
            // Checked before typing, so each round proves that the Enter of the round before moved
            // the focus to this box. The first round checks where the dialog starts.
            EXPECT_EQ(FocusName(w), box);
            Ime(w, box, QString::fromUtf8(text));
            KeyIn(w, box, Qt::Key_Return);
        }
        EXPECT_EQ(FocusName(w), "cmdLayer");
        // Drops the host calls recorded up to now, so that the list below holds just what the
        // layer button caused, in order.
        host.Clear();
        KeyIn(w, "cmdLayer", Qt::Key_Return);  // presses it: the host's layer picker
        EXPECT_EQ(host.names(),
                  (std::vector<std::string>{"ZelGetLayerfromDialog", "ZelSetCLayer"}));
        ClickWidget(w, "cmdOK");
    });
    ui::ShowModal(dlg);
    EXPECT_EQ(state().referenceDialogAccepted, kFlagTrue);
    // Both methods begin with the same three entries, so these values hold for either case.
    EXPECT_EQ(state().knownName1, "基準点");
    EXPECT_DOUBLE_EQ(state().knownX1, -34512.345);
    EXPECT_DOUBLE_EQ(state().knownY1, 12345.678);
}

// The chains part after the first point: method 1 goes on to the angle, method 2 to the name and
// coordinates of a second point. Both end at the layer button.
INSTANTIATE_TEST_SUITE_P(Methods, EnterChain,
                         ::testing::Values(ChainCase{1,
                                                     {{"txtName1", "基準点"},
                                                      {"txtX", "-34512.345"},
                                                      {"txtY", "12345.678"},
                                                      {"txtAng", "35.3015"}}},
                                           ChainCase{2,
                                                     {{"txtName1", "基準点"},
                                                      {"txtX", "-34512.345"},
                                                      {"txtY", "12345.678"},
                                                      {"txtName2", "KP2"},
                                                      {"txtX2", "1"},
                                                      {"txtY2", "2"}}}));

TEST_F(QtFormTest, EnterOnTextThatIsNoNumberWarnsAndKeepsTheFocus) {
    state().referenceMethod = 1;
    frmPos1 dlg;
    driver.Expect("frmPos1", [&](QWidget& w) {
        // The name is left empty and Enter still moves on, so the number is the first text to be
        // refused.
        KeyIn(w, "txtName1", Qt::Key_Return);
        Ime(w, "txtX", QStringLiteral("12a"));
        KeyIn(w, "txtX", Qt::Key_Return);  // the warning opens inside
        // Reached once the warning has been answered, as the key press does not return before
        // that. The focus stays and the wrong text is kept for the user to correct.
        EXPECT_EQ(FocusName(w), "txtX");
        EXPECT_EQ(Child<QLineEdit>(w, "txtX")->text(), "12a");
        ClickWidget(w, "cmdCansel");
    });
    driver.Expect("MessageBox", ExpectBox("数字を入力してください", "Pelmora"));
    ui::ShowModal(dlg);
    EXPECT_EQ(state().referenceDialogAccepted, kFlagFalse);
}

TEST_F(QtFormTest, OkWarnsOfTheFirstEmptyBoxAndStaysOpen) {
    state().referenceMethod = 2;
    frmPos1 dlg;
    driver.Expect("frmPos1", [&](QWidget& w) {
        // Both names stay empty and no warning is expected for them. With the first point's
        // coordinates filled in, the first gap that OK reports is the X of the second point.
        Ime(w, "txtX", QStringLiteral("10"));
        Ime(w, "txtY", QStringLiteral("20"));
        ClickWidget(w, "cmdOK");
        // The click returns after the warning has been answered, so a visible window here means
        // that OK gave up and did not close it.
        EXPECT_TRUE(w.isVisible());
        EXPECT_DOUBLE_EQ(state().knownX1, 10) << "the steps before the failing one stored";
        // Typing letters is possible; the angle box is hidden in this method.
        EXPECT_FALSE(Child(w, "txtAng")->isVisible());
        ClickWidget(w, "cmdCansel");
    });
    driver.Expect("MessageBox", ExpectBox("既知点2 X座標を入力してください", "Pelmora"));
    ui::ShowModal(dlg);
    EXPECT_EQ(state().referenceDialogAccepted, kFlagFalse);
}

TEST_F(QtFormTest, FocusByMouseSelectsTheWholeText) {
    state().referenceMethod = 1;
    frmPos1 dlg;
    driver.Expect("frmPos1", [&](QWidget& w) {
        Ime(w, "txtX", QStringLiteral("123.5"));
        // Takes the focus away from txtX first; without this the click below would land on a box
        // that already has it and no focus change would happen.
        ClickWidget(w, "txtY");
        auto* x = Child<QLineEdit>(w, "txtX");
        // A click near the left edge would normally just set the caret there. The whole text has
        // to be selected even so, after both the press and the release.
        QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(2, x->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(FocusName(w), "txtX");
        // The form keeps its own record of the focus, which has to follow the widget's.
        EXPECT_EQ(dlg.focus(), "txtX");
        EXPECT_EQ(x->selectedText(), "123.5");
        ClickWidget(w, "cmdCansel");
    });
    ui::ShowModal(dlg);
}

TEST_F(QtFormTest, StartDialogOpensCentredBelowTheCursorWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint cursor;
        QPoint expected;  // the window's top-left, pixels
    };
    // Serves for its measurements alone and is not shown; the sizes come in twips and are turned
    // into pixels by 15.
    BComDlg probe;
    const int w = probe.outerWidth() / 15;
    const int h = probe.outerHeight() / 15;
    const int sh = screen.height() - 19;  // the work area of a full-screen window
    // At the corner, centring would give a left edge of minus half the width, so it is held at 0.
    // In the middle the place is free. At the far corner both edges are pulled back until the
    // window fits the work area.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}},
        {{400, 300}, {400 - w / 2, 300}},
        {{screen.width() - 1, sh - 1}, {screen.width() - w, sh - h}},
    };
    for (const Case& c : cases) {
        // The cursor is moved before the dialog is made, so it is in place by the time the
        // window's position is worked out.
        QCursor::setPos(c.cursor);
        ASSERT_EQ(QCursor::pos(), c.cursor) << "the offscreen platform keeps the cursor";
        // A new dialog for each cursor place, since the one before has been closed.
        BComDlg dlg;
        driver.Expect("BComDlg", [&](QWidget& window) {
            EXPECT_EQ(window.pos(), c.expected) << c.cursor.x() << "," << c.cursor.y();
            ClickWidget(window, "Cancel");
        });
        ui::ShowModal(dlg);
    }
}

}  // namespace
}  // namespace pelmora::testing
