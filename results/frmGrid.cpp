/*
 * Shows the measured points held in the command state in a grid, lets the user change cells
 * through one text box, and exports the result in two ways. Activation fills the grid; a click on
 * it copies the current cell into txtEdit, and Enter there writes the text back to the grid's
 * current cell. A changed name also goes into the stored point, while a changed coordinate stays
 * in its cell. The SIMA export reads the cells and the report reads the stored points, so the two
 * can differ after a coordinate edit. Both check their input before the save dialog and share
 * fileName_.
 */
#include "results/frmGrid.h"

#include <array>
#include <string>
#include <vector>

#include "command/CommandState.h"
#include "command/NumberText.h"
#include "command/UserCommand.h"
#include "control/RuntimeError.h"
#include "results/Cp932.h"
#include "results/ReportWriter.h"
#include "results/SaveFlow.h"
#include "results/SimaWriter.h"
#include "ui/UiPort.h"

namespace pelmora {
namespace {

using ui::ControlKind;

const ui::FontDesign kGridFont{"ＭＳ ゴシック", 9.75, ui::kJapaneseCharset};
// Six columns; the headings row and the running-number column are fixed.
const ui::GridDesign kGridShape{2, 6, 1, 1};

// The event handlers compare against these names as plain strings, so a renamed control must be
// renamed there too. The grd1 entry keeps the addresses of kGridFont and kGridShape, which
// therefore have to live as long as the design.
const ui::ControlDesign kControls[] = {
    // name, kind, caption, container, left, top, width, height, tab index, flags, font
    {"cmdCansel", ControlKind::CommandButton, "ｷｬﾝｾﾙ", "", 3780, 4500, 855, 315, 0},
    {"cmdSim", ControlKind::CommandButton, "SIMA", "", 1980, 4500, 855, 315, 1},
    {"grd1", ControlKind::Grid, "", "", 60, 60, 4575, 3915, 2, 0, &kGridFont, &kGridShape},
    {"txtEdit", ControlKind::TextBox, "", "", 900, 4080, 3735, 315, 3},
    {"Label1", ControlKind::Label, "表編集 ：", "", 120, 4140, 735, 195, 4},
    {"cmdOK", ControlKind::CommandButton, "続行", "", 2880, 4500, 855, 315, 5},
    {"cmdST", ControlKind::CommandButton, "逆計算", "", 1080, 4500, 855, 315, 6},
};

const ui::FormDesign kDesign{"frmGrid",
                             "測定結果一覧",
                             4695,
                             4890,
                             ui::BorderStyle::FixedDialog,
                             {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
                             kControls};

struct Column {
    const char* heading;
    int width;  // twips
};

// Column 0 is the fixed running number; a point's name and coordinates follow.
const std::array<Column, 6> kColumns = {{{"測定No", 700},
                                         {"測点名", 1000},
                                         {"測量X座標", 1700},
                                         {"測量Y座標", 1700},
                                         {"CADX座標", 1700},
                                         {"CADY座標", 1700}}};
// Edits in this column are also stored in the point. ExportSima reads the same column by its
// number.
constexpr int kNameColumn = 1;

const SaveTexts kSimaTexts{"*.sim(*.sim)|*.sim", "Pelmora", "Pelmora", "Pelmora"};
const SaveTexts kReportTexts{"txt(*.txt)|*.txt", "Pelmora-[逆計算]", "逆計算", "逆計算"};

void Warn(const std::string& text, const std::string& title) {
    ui::CurrentUiPort().MessageBox(text, title, ui::MsgIcon::Exclamation, ui::MsgButtons::OK);
}

// The error of a failed step, as the report shows it: number, then description.
void ShowError(const RuntimeError& e) {
    // Number and description are joined without a separator: error 6 with "Overflow" reads
    // "6Overflow".
    ui::CurrentUiPort().MessageBox(std::to_string(e.number()) + e.description(), std::nullopt,
                                   ui::MsgIcon::None, ui::MsgButtons::OK);
}

}  // namespace

frmGrid::frmGrid() : FormModel(kDesign) {}

void frmGrid::OnLoad() {
    Move(0, 0);
}

void frmGrid::OnActivate() {
    // The report works from two known points, so its button is off with reference method 1.
    SetEnabled("cmdST", GetCommandState().referenceMethod != 1);
    try {
        // Every activation rebuilds the grid from the points: names edited earlier come back,
        // coordinates edited in the cells do not.
        Fill();
    } catch (const RuntimeError&) {
        // Nothing to show: the window goes and the start dialog takes over.
        Close();
        UserCommand::ShowStartDialog();
    }
}

void frmGrid::Fill() {
    const CommandState& s = GetCommandState();
    ClearGrid("grd1");
    // Testing for less than 1 first keeps a negative count away from the unsigned cast. A count of
    // 4 with 3 stored points throws here instead of reading past the vector.
    if (s.pointCount < 1 || static_cast<size_t>(s.pointCount) > s.points.size())
        throw RuntimeError(kErrSubscriptOutOfRange);
    // One row more than there are points, for the headings: 3 points give 4 rows, and point k
    // stands in row k + 1.
    SetGridSize("grd1", s.pointCount + 1, static_cast<int>(kColumns.size()));
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        SetCell("grd1", 0, c, kColumns[static_cast<size_t>(c)].heading);
        SetColWidth("grd1", c, kColumns[static_cast<size_t>(c)].width);
    }
    for (int k = 0; k < s.pointCount; ++k) {
        const MeasuredPoint& p = s.points[static_cast<size_t>(k)];
        // The order must match kColumns. Six decimals is also the form the SIMA export copies
        // unchanged, so 12.3456789 is shown and exported as 12.345679.
        const std::array<std::string, 6> cells = {
            std::to_string(k + 1),     p.name,
            FormatFixed(p.surveyX, 6), FormatFixed(p.surveyY, 6),
            FormatFixed(p.drawX, 6),   FormatFixed(p.drawY, 6)};
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            SetCell("grd1", k + 1, c, cells[static_cast<size_t>(c)]);
    }
}

void frmGrid::OnClick(std::string_view control) {
    CommandState& s = GetCommandState();
    if (control == "grd1") {
        const ui::GridState& g = Grid("grd1");
        // The text is set before the focus moves, so that the selection made in OnGotFocus covers
        // the new text and typing replaces it.
        SetText("txtEdit", g.Cell(g.row, g.col));
        SetFocus("txtEdit");
    } else if (control == "cmdOK") {
        s.continueMeasuring = kFlagTrue;
        Close();
    } else if (control == "cmdCansel") {
        s.continueMeasuring = kFlagFalse;
        Close();
    } else if (control == "cmdSim") {
        ExportSima();
    } else if (control == "cmdST") {
        WriteReport();
    }
}

void frmGrid::OnGotFocus(std::string_view control) {
    if (control == "txtEdit") SelectAll("txtEdit");
}

void frmGrid::OnKeyPress(std::string_view control, int& key) {
    if (control != "txtEdit" || key != ui::kKeyEnter) return;
    // The key is passed by reference; zeroing it hands back no key, so Enter counts as used up by
    // the commit.
    key = 0;
    Commit();
}

void frmGrid::Commit() {
    const ui::GridState& g = Grid("grd1");
    const int row = g.row;
    const int col = g.col;
    const std::string text = Text("txtEdit");
    // The target is the grid's current cell, whether or not it was clicked, and the text is stored
    // as typed, without a check. Bad names and numbers are caught at export.
    SetCell("grd1", row, col, text);
    CommandState& s = GetCommandState();
    // Row 0 holds the headings, so row 2 belongs to points[1]. The range test keeps the heading
    // row and rows beyond the stored points from being used as an index.
    if (col == kNameColumn && row >= 1 && static_cast<size_t>(row) <= s.points.size())
        s.points[static_cast<size_t>(row - 1)].name = text;
}

void frmGrid::ExportSima() {
    const ui::GridState& g = Grid("grd1");
    // The rows are views of cell texts, and the prepared table may point to the same texts. The
    // cells must stay unchanged until WriteSima has run.
    std::vector<SimaRow> rows;
    for (int r = 1; r < g.rows; ++r)
        rows.push_back({g.Cell(r, 1), g.Cell(r, 2), g.Cell(r, 3)});
    SimaTable table;
    Cp932Encoder encoder;
    // Checked before the dialog, so a faulty row is reported without asking for a file name.
    if (auto problem = PrepareSimaRows(rows, table, encoder)) {
        Warn(*problem, "Pelmora");
        return;
    }
    SaveThroughDialog(kSimaTexts, fileName_, [&](LineSink& sink) {
        WriteSima(sink, table.points);
        return true;
    });
}

void frmGrid::WriteReport() {
    const CommandState& s = GetCommandState();
    // A negative count is raised to 0 before the cast, which would turn it into a huge number; a
    // count above the stored points is cut to their number. So -1 gives 0, and 4 with 3 stored
    // gives 3.
    const size_t count = std::min(s.points.size(), static_cast<size_t>(std::max(s.pointCount, 0)));
    const ReportInput input{s.knownName1,
                            s.knownX1,
                            s.knownY1,
                            s.knownName2,
                            s.knownX2,
                            s.knownY2,
                            std::span<const MeasuredPoint>(s.points.data(), count)};
    Cp932Encoder encoder;
    if (auto problem = CheckReportNames(input, encoder)) {
        Warn(*problem, "逆計算");
        return;
    }
    double backsight = 0;
    try {
        // Worked out before the dialog opens: an error here is shown without asking for a file.
        backsight = BacksightDirection(input);
    } catch (const RuntimeError& e) {
        ShowError(e);
        return;
    }
    SaveThroughDialog(kReportTexts, fileName_, [&](LineSink& sink) {
        try {
            // The qualifier is needed because the member function of the same name hides the free
            // one.
            pelmora::WriteReport(sink, input, backsight);
            return true;
        } catch (const RuntimeError& e) {
            ShowError(e);
            // The error has already been shown; false tells the save step that the writing failed.
            return false;
        }
    });
}

}  // namespace pelmora
