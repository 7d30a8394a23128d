/*
 * Drives the results grid form without a screen: each test puts points into the shared command
 * state, opens a frmGrid, clicks and types through its controls, then reads back cells, state,
 * messages and saved files. The fixture resets that state around each test and installs recording
 * ports for the UI and the dialogs, so nothing waits for a user. State is set before Open, which
 * fills the grid from it, and save-file answers are queued before the click that asks for them.
 * Several tests turn on the difference between the text in the cells and the values in the stored
 * points.
 */
#include "results/frmGrid.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/CommandState.h"
#include "command/DialogPort.h"
#include "control/LibraryState.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"
#include "results/tests/TempDir.h"
#include "ui/RecordingUiPort.h"
#include "ui/UiError.h"

namespace pelmora::testing {
namespace {

using Row = std::vector<std::string>;

// Counts the start dialogs the table opens; they are dismissed.
class CountingDialogs : public DialogPort {
  public:
    int starts = 0;
    void RunStartDialog() override {
        ++starts;
        // The start dialog reports back through this flag, so clearing it is what dismissing the
        // dialog means here.
        GetCommandState().startDialogAccepted = kFlagFalse;
    }
    void RunReferenceDialog() override {}
    void RunResultsTable() override {}
};

class ResultsTable : public ::testing::Test {
  protected:
    // The body runs after the members are built, so the ports are already installed and the
    // address of `control` is valid when the state takes it.
    ResultsTable() {
        ResetCommandStateForTests();
        ResetControlStateForTests();
        CommandState& s = state();
        s.host = &control;
        // With method 2 the report button is enabled; the test for a single known point sets 1
        // instead.
        s.referenceMethod = 2;
        s.knownName1 = "BM1";
        s.knownName2 = "BM2";
        s.knownX2 = 100;
        // The fields are name, survey X, survey Y, CAD X and CAD Y. The digits of A3 go past six
        // decimals on purpose: 12.3456789 must show as 12.345679.
        s.points = {{"A1", 0, 50, 1000, 2000},
                    {"A2", -10, 0, 0, 0},
                    {"A3", 12.3456789, 0.0625, 3000.5, -5}};
        // The count is kept apart from the vector, so a test can make the two disagree.
        s.pointCount = 3;
    }
    // Runs before the members are destroyed, so the reset happens while `control`, whose address
    // the state holds, still exists.
    ~ResultsTable() override {
        ResetCommandStateForTests();
        ResetControlStateForTests();
    }

    CommandState& state() { return GetCommandState(); }
    // Grid row 0 holds the headings, so point n is in row n and in points[n - 1].
    Row GridRow(const frmGrid& g, int r) const {
        Row row;
        const ui::GridState& s = g.control("grd1").grid;
        for (int c = 0; c < s.cols; ++c)
            row.push_back(s.Cell(r, c));
        return row;
    }
    // Edits the cell as a user does: click it, type, Enter.
    static void Edit(frmGrid& g, int row, int col, const std::string& text) {
        g.ClickCell("grd1", row, col);
        g.TypeText("txtEdit", text);
        g.PressKey("txtEdit", ui::kKeyEnter);
    }

    TempDir dir;
    ZelOptCmd120 control;
    RecordingHost host{control};
    ui::RecordingUiPort ui;
    // Each guard is declared after the port it installs and is therefore destroyed first, while
    // the port is still there.
    ui::ScopedUiPort uiGuard{ui};
    CountingDialogs dialogs;
    ScopedDialogPort dialogGuard{dialogs};
};

TEST_F(ResultsTable, IsFilledFromThePointsAtTheScreensCorner) {
    frmGrid g;
    g.Open();
    EXPECT_EQ(g.caption(), "測定結果一覧");
    EXPECT_EQ(g.left(), 0);
    EXPECT_EQ(g.top(), 0);
    const ui::GridState& s = g.control("grd1").grid;
    // Three points and the heading row.
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.cols, 6);
    EXPECT_EQ(GridRow(g, 0),
              (Row{"測定No", "測点名", "測量X座標", "測量Y座標", "CADX座標", "CADY座標"}));
    EXPECT_EQ(s.colWidths, (std::vector<int>{700, 1000, 1700, 1700, 1700, 1700}));
    EXPECT_EQ(GridRow(g, 3), (Row{"3", "A3", "12.345679", "0.062500", "3000.500000", "-5.000000"}));
    EXPECT_EQ(GridRow(g, 2), (Row{"2", "A2", "-10.000000", "0.000000", "0.000000", "0.000000"}));
    EXPECT_EQ(g.control("grd1").font.name, "ＭＳ ゴシック");
    EXPECT_EQ(g.control("grd1").font.points, 9.75);
    EXPECT_EQ(g.focus(), "cmdCansel");
    // The current cell starts on the first point's name, which decides where Enter goes before any
    // click.
    EXPECT_EQ(s.row, 1);
    EXPECT_EQ(s.col, 1);
    EXPECT_TRUE(g.control("cmdST").enabled);
    EXPECT_EQ(dialogs.starts, 0);
}

TEST_F(ResultsTable, TheReportButtonNeedsTwoKnownPoints) {
    state().referenceMethod = 1;
    frmGrid g;
    g.Open();
    EXPECT_FALSE(g.control("cmdST").enabled);
    EXPECT_TRUE(g.control("cmdSim").enabled);
    // Clicking a disabled control throws instead of being ignored.
    EXPECT_THROW(g.Click("cmdST"), ui::UiError);
}

TEST_F(ResultsTable, WithNoPointItClosesAndTheStartDialogOpens) {
    for (int32_t count : {0, 4}) {  // none, or more counted than stored
        SCOPED_TRACE(count);
        state().pointCount = count;
        state().continueMeasuring = kFlagTrue;
        // The port outlives the loop's passes, so its count is cleared for each.
        dialogs.starts = 0;
        frmGrid g;
        // ShowModal rather than Open: the form closes itself while loading, and modalRuns() proves
        // that no modal loop was entered afterwards.
        ui::ShowModal(g);
        EXPECT_TRUE(g.closed());
        EXPECT_EQ(dialogs.starts, 1);
        EXPECT_EQ(state().continueMeasuring, kFlagTrue) << "left as it was";
        EXPECT_EQ(ui.modalRuns(), 0) << "the table itself never shows";
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST_F(ResultsTable, ANameEditReachesTheCellAndThePoint) {
    frmGrid g;
    g.Open();
    g.ClickCell("grd1", 2, 1);
    EXPECT_EQ(g.focus(), "txtEdit");
    EXPECT_EQ(g.control("txtEdit").text, "A2");
    EXPECT_EQ(g.control("txtEdit").selLength, 2) << "the whole text selected";
    g.TypeText("txtEdit", "新点");
    g.PressKey("txtEdit", ui::kKeyEnter);
    EXPECT_EQ(GridRow(g, 2)[1], "新点");
    EXPECT_EQ(state().points[1].name, "新点");
    EXPECT_EQ(g.control("txtEdit").text, "新点") << "kept after the commit";
    EXPECT_FALSE(g.closed());
}

TEST_F(ResultsTable, ACoordinateEditChangesTheCellOnly) {
    frmGrid g;
    g.Open();
    Edit(g, 1, 2, "100");
    // The cell keeps the text as typed, "100" and not "100.000000", since only the first fill
    // formats the numbers.
    EXPECT_EQ(GridRow(g, 1), (Row{"1", "A1", "100", "50.000000", "1000.000000", "2000.000000"}));
    EXPECT_EQ(state().points[0].surveyX, 0);
    EXPECT_EQ(state().points[0].name, "A1");
}

TEST_F(ResultsTable, EnterBeforeAnyClickCommitsIntoTheFirstName) {
    frmGrid g;
    g.Open();
    // No cell was clicked, so the text goes to the current cell left by Open, row 1 and column 1.
    g.TypeText("txtEdit", "Z");
    g.PressKey("txtEdit", ui::kKeyEnter);
    EXPECT_EQ(state().points[0].name, "Z");
    EXPECT_EQ(GridRow(g, 1)[1], "Z");
}

TEST_F(ResultsTable, OnlyTheTwoButtonsSetWhetherMeasuringGoesOn) {
    struct Case {
        const char* how;
        int16_t before, after;
    };
    // Both buttons start from the opposite of the expected value, so a button that left the flag
    // alone would fail.
    for (const Case& c :
         {Case{"cmdOK", kFlagFalse, kFlagTrue}, Case{"cmdCansel", kFlagTrue, kFlagFalse},
          Case{"close box", kFlagTrue, kFlagTrue}}) {
        SCOPED_TRACE(c.how);
        state().continueMeasuring = c.before;
        frmGrid g;
        g.Open();
        if (std::string(c.how) == "close box") {
            g.CloseBox();
        } else {
            g.Click(c.how);
        }
        EXPECT_TRUE(g.closed());
        EXPECT_EQ(state().continueMeasuring, c.after);
    }
}

TEST_F(ResultsTable, TheSimaFileTakesTheCellsAndTheReportThePoints) {
    frmGrid g;
    g.Open();
    // The two edits tell the sources apart: a coordinate edit stays in the cell, while a name edit
    // also reaches the point. The SIMA file must therefore show both edits, the report only the
    // name.
    Edit(g, 1, 2, "100");   // a coordinate cell
    Edit(g, 2, 1, "測点");  // a name
    const std::string sim = dir.File("a.sim"), txt = dir.File("a.txt");
    // Answers are taken in the order queued, so the SIMA export gets the first path and the report
    // the second.
    ui.QueueSaveFile(sim);
    ui.QueueSaveFile(txt);
    g.Click("cmdSim");
    g.Click("cmdST");
    ASSERT_EQ(ui.saves().size(), 2u);
    EXPECT_EQ(ui.saves()[0].filter, "*.sim(*.sim)|*.sim");
    EXPECT_EQ(ui.saves()[1].filter, "txt(*.txt)|*.txt");
    EXPECT_EQ(ui.saves()[1].defaultName, sim) << "the name chosen last, by either export";
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, "Pelmora");
    EXPECT_EQ(ui.messages()[1].text, "保存しました");
    EXPECT_EQ(ui.messages()[1].title, "逆計算");

    const std::string simText = ReadBytes(sim);
    // The typed "100" is written as a number with six decimals, so the export formats the cell's
    // text again.
    EXPECT_NE(simText.find("A01,    1,A1              ,    100.000000,     50.000000,"),
              std::string::npos);
    EXPECT_NE(simText.find("A01,    2,\x91\xaa\x93\x5f"), std::string::npos) << "測点";
    const std::string report = ReadBytes(txt);
    // A1 is still at survey X 0, Y 50 here: a right angle and a distance of 50.000, although its
    // cell now says 100.
    EXPECT_NE(report.find("A1                  90-00-00.00      50.000        0.000       50.000"),
              std::string::npos)
        << "the report keeps the stored coordinate";
    EXPECT_NE(report.find("\x91\xaa\x93\x5f            "), std::string::npos) << "but the new name";
    EXPECT_FALSE(g.closed());
}

TEST_F(ResultsTable, ARowThatWouldCorruptTheFileIsNamedAndNothingIsWritten) {
    frmGrid g;
    g.Open();
    Edit(g, 3, 1, "A,3");
    g.Click("cmdSim");
    // The rows are checked before the save dialog opens, so no answer had to be queued.
    EXPECT_TRUE(ui.saves().empty()) << "not even asked for a file";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "測定No 3 の測点名「A,3」にカンマ（,）があります。SIMA "
              "ファイルではカンマが項目の区切りです。\r\n表で点名を修正してください");
    EXPECT_EQ(ui.messages()[0].title, "Pelmora");
    EXPECT_EQ(ui.messages()[0].icon, ui::MsgIcon::Exclamation);

    // Once corrected, the export goes through.
    Edit(g, 3, 1, "A3");
    ui.QueueSaveFile(dir.File("ok.sim"));
    g.Click("cmdSim");
    EXPECT_EQ(ui.messages().back().text, "保存しました");
}

TEST_F(ResultsTable, AReportStepThatFailsShowsItsErrorAndWritesNothing) {
    // Each value fits a double, but its square does not, so the report's arithmetic overflows.
    state().points[1].surveyX = 1e308;
    state().points[1].surveyY = 1e308;
    frmGrid g;
    g.Open();
    ui.QueueSaveFile(dir.File("r.txt"));
    g.Click("cmdST");
    ASSERT_EQ(ui.messages().size(), 1u);
    // The error's number, 6, comes directly before its text.
    EXPECT_EQ(ui.messages()[0].text, "6オーバーフローしました");
    EXPECT_EQ(ui.messages()[0].title, std::nullopt);
    EXPECT_EQ(ui.messages()[0].buttons, ui::MsgButtons::OK);
    // The folder stays empty even though a file name was ready for the dialog.
    EXPECT_EQ(dir.Entries(), 0);
}

}  // namespace
}  // namespace pelmora::testing
