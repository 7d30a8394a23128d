/*
 * Shows the start dialog and turns its controls into command settings. OnLoad places the form and
 * marks the dialog as not accepted, OnClick dispatches on the control's name, and Accept alone
 * stores the choices. The outcome is left in startDialogAccepted in CommandState.
 */
#include "dialogs/BComDlg.h"

#include <vector>

#include "command/CommandState.h"
#include "control/RuntimeError.h"
#include "control/ZelOptCmd120.h"
#include "dialogs/HelpDlg.h"
#include "dialogs/HelpFile.h"
#include "dialogs/ZelOptModule120.h"

namespace pelmora {
namespace {

using ui::ControlKind;
namespace d = ui::design;

// Positions inside a frame are relative to it: Op3 at top 300 in Frame2 at 1320 lies at 1620 on
// the form. The handlers look controls up by these names.
const ui::ControlDesign kControls[] = {
    // name, kind, caption, container, left, top, width, height, tab index, flags
    {"OK", ControlKind::CommandButton, "OK", "", 2460, 2160, 1215, 315, 0, d::kDefault},
    {"Cancel", ControlKind::CommandButton, "ｷｬﾝｾﾙ", "", 2460, 2520, 1215, 315, 1},
    {"Frame1", ControlKind::GroupBox, "原点指示方法", "", 120, 120, 2175, 1035, 2},
    {"Op1", ControlKind::OptionButton, "回転角・既知点指示", "Frame1", 180, 300, 1875, 255, 3,
     d::kSelected},
    {"Op2", ControlKind::OptionButton, "既知点2点指示", "Frame1", 180, 600, 1875, 255, 4},
    {"Frame2", ControlKind::GroupBox, "点名ｵﾌﾟｼｮﾝ", "", 120, 1320, 2175, 1155, 5},
    {"Op3", ControlKind::OptionButton, "連番自動点名", "Frame2", 240, 300, 1515, 315, 7,
     d::kSelected},
    {"Op4", ControlKind::OptionButton, "手動点名", "Frame2", 240, 660, 1515, 315, 6},
    {"Label1", ControlKind::Label, "測定点頭文字 ：", "", 120, 2640, 1455, 195, 9},
    {"Text1", ControlKind::TextBox, "", "", 120, 2940, 2175, 270, 8},
    {"cmdHelp", ControlKind::CommandButton, "ﾍﾙﾌﾟ", "", 2460, 2880, 1215, 315, 10},
};

const ui::FormDesign kDesign{
    "BComDlg", "Pelmora（測量用）",          3840,
    3390,      ui::BorderStyle::FixedDialog, {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
    kControls};

}  // namespace

BComDlg::BComDlg() : FormModel(kDesign) {}

void BComDlg::OnLoad() {
    double x = 0, y = 0;
    ZelOptModule120::PlaceFormAtCursor(*this, x, y, 1);  // centred below the cursor
    Move(x, y);
    // Cleared on opening, so a dialog that goes away without OK counts as cancelled.
    GetCommandState().startDialogAccepted = kFlagFalse;
    if (!HelpFileExists()) SetEnabled("cmdHelp", false);
}

void BComDlg::OnClick(std::string_view control) {
    if (control == "Op3") {
        SetVisible("Text1", true);
    } else if (control == "Op4") {
        SetVisible("Text1", false);
    } else if (control == "OK") {
        Accept();
    } else if (control == "Cancel") {
        GetCommandState().startDialogAccepted = kFlagFalse;
        Close();
    } else if (control == "cmdHelp") {
        HelpDlg help;
        ui::ShowModal(help);
    }
}

void BComDlg::Accept() {
    CommandState& s = GetCommandState();
    // Checked before anything is stored, so a missing host leaves the settings unchanged.
    if (!s.host) throw RuntimeError(kErrObjectNotSet);
    s.host->ZelGetCurrentTextAtr();
    s.referenceMethod = Value("Op1") ? 1 : 2;
    if (Value("Op3")) {
        s.namingMode = 0;
        s.namePrefix = Text("Text1");
    } else {
        s.namingMode = 1;
        // Text typed before switching to Op4 stays in the hidden box, so the prefix is cleared
        // explicitly.
        s.namePrefix.clear();
    }
    s.startDialogAccepted = kFlagTrue;
    // Every accepted start begins a new series.
    if (!s.points.empty()) {
        // Swapping with an empty temporary also releases the memory, which clear() would keep.
        std::vector<MeasuredPoint>().swap(s.points);
        s.pointCount = 0;
    }
    Close();
}

}  // namespace pelmora
