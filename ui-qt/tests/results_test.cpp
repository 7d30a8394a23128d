// The results table as a Qt window: a name corrected in place through the edit box (typed
// through the input method), both exports through the real save dialog with the table's
// filters, the overwrite question answered both ways, the last file name offered again.
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "results/Cp932.h"
#include "results/frmGrid.h"
#include "ui-qt/tests/QtFixture.h"

namespace pelmora::testing {
namespace {

class ResultsWindow : public QtFormTest {
  protected:
    // The QtFormTest constructor has reset the command state before this runs, so the values set
    // here are not wiped. points[0] fills grid row 1 and points[1] row 2, below the heading row.
    ResultsWindow() {
        CommandState& s = state();
        s.referenceMethod = 2;
        s.knownName1 = "BM1";
        s.knownName2 = "BM2";
        s.knownX2 = 100;
        s.points = {{"A1", 0, 50, 1000, 2000}, {"A2", -10, 0, 0, 0}};
        s.pointCount = 2;
    }

    static void ClickCell(QWidget& w, int row, int col) {
        auto* t = Child<QTableWidget>(w, "grd1");
        ASSERT_NE(t, nullptr);
        // Table cells are items, not widgets, so the click has to go to the viewport; visualRect
        // gives the cell's place in viewport coordinates.
        const QRect cell = t->visualRect(t->model()->index(row, col));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The save dialog: checks its filter and the name it offers, then types a name and saves.
    uiqt::ModalDriver::Action SaveAs(std::string path, std::string filter, std::string offered) {
        // Captured by value: the action runs later, inside ShowModal, when the parameters of
        // SaveAs are gone.
        return [=](QWidget& w) {
            auto* d = qobject_cast<QFileDialog*>(&w);
            ASSERT_NE(d, nullptr);
            // ChooseFile and the lookup of "fileNameEdit" need Qt's own dialog, not the desktop's.
            EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(d->nameFilters(), QStringList{QString::fromStdString(filter)});
            auto* name = Child<QLineEdit>(w, "fileNameEdit");
            ASSERT_NE(name, nullptr);
            // The name box holds just the file name while the folder goes into directory(), so the
            // offered path is split to check each. A name without a full path says nothing about
            // the folder, and that check is then skipped.
            const QFileInfo last(QString::fromStdString(offered));
            EXPECT_EQ(name->text(), last.fileName());
            if (last.isAbsolute()) {
                EXPECT_EQ(d->directory().absolutePath(), last.absolutePath());
            }
            EXPECT_TRUE(uiqt::ChooseFile(w, QString::fromStdString(path)));
        };
    }

    static uiqt::ModalDriver::Action Answer(std::string text, QMessageBox::StandardButton button,
                                            QMessageBox::Icon icon) {
        return [=](QWidget& w) {
            auto* box = qobject_cast<QMessageBox*>(&w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), text);
            EXPECT_EQ(box->icon(), icon);
            ASSERT_NE(box->button(button), nullptr);
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        };
    }
};

TEST_F(ResultsWindow, NameEditedInPlaceReachesThePointAndBothExports) {
    const std::string sima = folder.File("site.sim");
    const std::string report = folder.File("site-report.txt");
    frmGrid grid;
    // Windows are expected in the order they open: table, save dialog, message, save dialog,
    // message. This action is still running while the dialogs its clicks open are handled, and
    // each such click returns once they have closed.
    driver.Expect("frmGrid", [&](QWidget& w) {
        EXPECT_EQ(FocusName(w), "cmdCansel");
        // Row 2, column 1 is the name of points[1], "A2"; the click brings that name into txtEdit
        // and moves the focus there.
        ClickCell(w, 2, 1);
        auto* edit = Child<QLineEdit>(w, "txtEdit");
        EXPECT_EQ(FocusName(w), "txtEdit");
        EXPECT_EQ(edit->text(), "A2");
        EXPECT_EQ(edit->selectedText(), "A2") << "the focus selects the whole text";
        Ime(w, "txtEdit", QString::fromUtf8("建物東角"));
        KeyIn(w, "txtEdit", Qt::Key_Return);
        EXPECT_EQ(Child<QTableWidget>(w, "grd1")->item(2, 1)->text(),
                  QString::fromUtf8("建物東角"));
        EXPECT_EQ(edit->text(), QString::fromUtf8("建物東角")) << "the box keeps its text";
        ClickWidget(w, "cmdSim");
        ClickWidget(w, "cmdST");
        // Closes the window, which lets ShowModal return, and leaves continueMeasuring true;
        // cmdCansel leaves it false, as the overwrite test checks.
        ClickWidget(w, "cmdOK");
    });
    driver.Expect("SaveDialog", SaveAs(sima, "*.sim(*.sim) (*.sim)", ""));
    driver.Expect("MessageBox", Answer("保存しました", QMessageBox::Ok, QMessageBox::Information));
    // The report's dialog offers the file chosen last in this window, as a text file.
    driver.Expect("SaveDialog", SaveAs(report, "txt(*.txt) (*.txt)", folder.File("site.txt")));
    driver.Expect("MessageBox", Answer("保存しました", QMessageBox::Ok, QMessageBox::Information));
    ui::ShowModal(grid);

    EXPECT_EQ(state().continueMeasuring, kFlagTrue);
    EXPECT_EQ(state().points[1].name, "建物東角");
    std::string name;
    // Asserted because a failed encoding could leave the name empty, and find would then match in
    // whatever the file holds.
    ASSERT_TRUE(Cp932Encoder().Append("建物東角", name));
    // Four characters, filled to sixteen.
    EXPECT_NE(ReadBytes(sima).find("A01,    2," + name + std::string(12, ' ') + ","),
              std::string::npos);
    EXPECT_NE(ReadBytes(report).find(name), std::string::npos);
}

TEST_F(ResultsWindow, OverwriteQuestionAnsweredNoKeepsTheFileAndYesReplacesIt) {
    const std::string sima = folder.File("old.sim");
    WriteBytes(sima, "old");
    frmGrid grid;
    driver.Expect("frmGrid", [&](QWidget& w) {
        // This click meets the answer No, so the old bytes stay; the next one meets Yes and the
        // file then starts with the new content.
        ClickWidget(w, "cmdSim");
        EXPECT_EQ(ReadBytes(sima), "old");
        ClickWidget(w, "cmdSim");
        EXPECT_EQ(ReadBytes(sima).substr(0, 4), "G00,");
        ClickWidget(w, "cmdCansel");
    });
    const std::string question = "同名ファイルがあります\n上書きしますか";
    driver.Expect("SaveDialog", SaveAs(sima, "*.sim(*.sim) (*.sim)", ""));
    // Written out to check the default button and the title as well. The action that Answer
    // returns is run at once on the same box and presses No.
    driver.Expect("MessageBox", [&](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        EXPECT_EQ(box->windowTitle(), "Pelmora");
        Answer(question, QMessageBox::No, QMessageBox::Question)(w);
    });
    // The path is offered again although the first save was declined, so the name is remembered
    // from the choice and not from a finished write. No message box is expected in between, since
    // nothing was saved.
    driver.Expect("SaveDialog", SaveAs(sima, "*.sim(*.sim) (*.sim)", sima));
    driver.Expect("MessageBox", Answer(question, QMessageBox::Yes, QMessageBox::Question));
    driver.Expect("MessageBox", Answer("保存しました", QMessageBox::Ok, QMessageBox::Information));
    ui::ShowModal(grid);
    EXPECT_EQ(state().continueMeasuring, kFlagFalse);
}

// A name typed without an extension gets the filter's; the report's dialog, accepted with
// Enter as it opens, writes a text file beside the SIMA file and leaves that one alone.
TEST_F(ResultsWindow, NamesGetTheirFiltersExtensionAndEnterKeepsTheSimaFile) {
    const std::string sima = folder.File("mine.sim");
    frmGrid grid;
    driver.Expect("frmGrid", [&](QWidget& w) {
        ClickWidget(w, "cmdSim");
        ClickWidget(w, "cmdST");
        ClickWidget(w, "cmdCansel");
    });
    driver.Expect("SaveDialog", [&](QWidget& w) {
        auto* d = qobject_cast<QFileDialog*>(&w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->defaultSuffix(), "sim");
        // "mine" is typed without an extension and has to be written as "mine.sim", the path read
        // back at the end.
        EXPECT_TRUE(uiqt::ChooseFile(w, QString::fromStdString(folder.File("mine"))));
    });
    driver.Expect("MessageBox", Answer("保存しました", QMessageBox::Ok, QMessageBox::Information));
    driver.Expect("SaveDialog", [&](QWidget& w) {
        auto* d = qobject_cast<QFileDialog*>(&w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->defaultSuffix(), "txt");
        EXPECT_EQ(Child<QLineEdit>(w, "fileNameEdit")->text(), "mine.txt");
        // Enter accepts the offered name untouched, so the change from "mine.sim" to "mine.txt"
        // alone decides which file is written. No overwrite question is queued, because mine.txt
        // does not exist yet.
        KeyIn(w, "fileNameEdit", Qt::Key_Return);
    });
    driver.Expect("MessageBox", Answer("保存しました", QMessageBox::Ok, QMessageBox::Information));
    ui::ShowModal(grid);
    EXPECT_FALSE(std::filesystem::exists(folder.File("mine"))) << "no file without extension";
    EXPECT_EQ(ReadBytes(sima).substr(0, 4), "G00,") << "the SIMA file is kept";
    EXPECT_NE(ReadBytes(folder.File("mine.txt")).find("\x95\xfa\x8e\xcb"), std::string::npos)
        << "the report, titled 放射逆計算";
}

TEST_F(ResultsWindow, CancelledSaveDialogWritesNothing) {
    frmGrid grid;
    driver.Expect("frmGrid", [&](QWidget& w) {
        ClickWidget(w, "cmdSim");
        ClickWidget(w, "cmdCansel");
    });
    // Escape rejects the dialog. No message box is queued after it, as a cancelled save is
    // expected to end without one.
    driver.Expect("SaveDialog", [](QWidget& w) { KeyIn(w, "fileNameEdit", Qt::Key_Escape); });
    ui::ShowModal(grid);
    EXPECT_EQ(folder.Entries(), 0);
}

}  // namespace
}  // namespace pelmora::testing
