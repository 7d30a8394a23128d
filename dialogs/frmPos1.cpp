/*
 * Takes the reference coordinates from text boxes into CommandState, guided by tables instead of
 * code for each box. kEnterChain drives the Enter key from box to box, and kOkMethod1 or
 * kOkMethod2 lists what Accept checks and stores; referenceMethod, which must be set before the
 * dialog loads, picks the column or table. Both paths parse through ReadNumber, so they accept the
 * same numbers. The buttons for layer, colour and text style go straight to the host and do not
 * wait for OK.
 */
#include "dialogs/frmPos1.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "command/CommandState.h"
#include "command/Func_1.h"
#include "control/RuntimeError.h"
#include "control/ZelOptCmd120.h"
#include "ui/NumberInput.h"
#include "ui/UiPort.h"

namespace pelmora {
namespace {

using ui::ControlKind;

// The spellings Farme3 and cmdCansel are keys: the buttons name their container by the first and
// OnClick compares against the second, so a change must be made in both places.
const ui::ControlDesign kControls[] = {
    // name, kind, caption, container, left, top, width, height, tab index
    {"Frame1", ControlKind::GroupBox, "既知点 1", "", 180, 120, 3855, 2055, 0},
    {"Label7", ControlKind::Label, "点 名  ：", "Frame1", 180, 360, 735, 255, 1},
    {"txtName1", ControlKind::TextBox, "", "Frame1", 960, 300, 2715, 330, 2},
    {"Label1", ControlKind::Label, "X座標 ：", "Frame1", 180, 780, 735, 255, 3},
    {"txtX", ControlKind::TextBox, "", "Frame1", 960, 720, 2715, 330, 4},
    {"Label2", ControlKind::Label, "Y座標 ：", "Frame1", 180, 1200, 735, 255, 5},
    {"txtY", ControlKind::TextBox, "", "Frame1", 960, 1140, 2715, 330, 6},
    {"Label3", ControlKind::Label, "回転角：", "Frame1", 180, 1620, 735, 255, 7},
    {"txtAng", ControlKind::TextBox, "", "Frame1", 960, 1560, 2715, 330, 8},
    {"Frame2", ControlKind::GroupBox, "既知点 2", "", 180, 2280, 3855, 1635, 17},
    {"Label4", ControlKind::Label, "点 名  ：", "Frame2", 180, 360, 735, 255, 9},
    {"txtName2", ControlKind::TextBox, "", "Frame2", 960, 300, 2715, 330, 10},
    {"Label6", ControlKind::Label, "X座標 ：", "Frame2", 180, 780, 735, 255, 11},
    {"txtX2", ControlKind::TextBox, "", "Frame2", 960, 720, 2715, 330, 12},
    {"Label5", ControlKind::Label, "Y座標 ：", "Frame2", 180, 1200, 735, 255, 13},
    {"txtY2", ControlKind::TextBox, "", "Frame2", 960, 1140, 2715, 330, 14},
    {"Farme3", ControlKind::GroupBox, "測定点名書き込み設定", "", 180, 4020, 3915, 795, 18},
    {"cmdLayer", ControlKind::CommandButton, "ﾚｲﾔ設定", "Farme3", 180, 300, 1155, 315, 19},
    {"cmdColor", ControlKind::CommandButton, "色設定", "Farme3", 1380, 300, 1155, 315, 20},
    {"cmdStyle", ControlKind::CommandButton, "文字設定", "Farme3", 2580, 300, 1155, 315, 21},
    {"cmdOK", ControlKind::CommandButton, "OK", "", 1980, 4920, 1035, 315, 15},
    {"cmdCansel", ControlKind::CommandButton, "ｷｬﾝｾﾙ", "", 3060, 4920, 1035, 315, 16},
};

const ui::FormDesign kDesign{"frmPos1",
                             "原点座標入力",
                             4275,
                             5325,
                             ui::BorderStyle::FixedDialog,
                             {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
                             kControls};

// Enter in a box: whether its text must be a number, and where the focus goes next.
struct EnterStep {
    std::string_view box;
    bool numeric;
    std::string_view nextMethod1;
    std::string_view nextMethod2;
};
// Method 1 runs txtName1, txtX, txtY, txtAng, cmdLayer; method 2 goes from txtY to txtName2,
// txtX2, txtY2 and then cmdLayer. The two columns differ only at txtY.
const EnterStep kEnterChain[] = {
    {"txtName1", false, "txtX", "txtX"},     {"txtX", true, "txtY", "txtY"},
    {"txtY", true, "txtAng", "txtName2"},    {"txtAng", true, "cmdLayer", "cmdLayer"},
    {"txtName2", false, "txtX2", "txtX2"},   {"txtX2", true, "txtY2", "txtY2"},
    {"txtY2", true, "cmdLayer", "cmdLayer"},
};

// OK: each box in turn, the warning when it is empty, and the field its value goes to.
struct OkStep {
    std::string_view box;
    std::string_view emptyMessage;
    // A pointer to member, so that one loop in Accept can write a different field for each box.
    double CommandState::*field;
    // With the flag set, 12.3000 means 12 degrees 30 minutes and is stored as 12.5.
    bool packedAngle;  // D.MMSS, stored as decimal degrees
};
// Order matters: the first empty or unreadable box decides which warning appears, and the boxes
// before it are already stored.
const OkStep kOkMethod1[] = {
    {"txtX", "X座標を入力してください", &CommandState::knownX1, false},
    {"txtY", "Y座標を入力してください", &CommandState::knownY1, false},
    {"txtAng", "回転角を入力してください", &CommandState::rotationAngle, true},
};
const OkStep kOkMethod2[] = {
    {"txtX", "既知点1 X座標を入力してください", &CommandState::knownX1, false},
    {"txtY", "既知点1 Y座標を入力してください", &CommandState::knownY1, false},
    {"txtX2", "既知点2 X座標を入力してください", &CommandState::knownX2, false},
    {"txtY2", "既知点2 Y座標を入力してください", &CommandState::knownY2, false},
};

void Warn(const std::string& text, const std::string& title = "Pelmora") {
    ui::CurrentUiPort().MessageBox(text, title, ui::MsgIcon::Exclamation, ui::MsgButtons::OK);
}

// Only the picker buttons go through here, so a missing host raises an error on those clicks and
// does not stop the coordinates from being entered.
ZelOptCmd120& Host() {
    ZelOptCmd120* host = GetCommandState().host;
    if (!host) throw RuntimeError(kErrObjectNotSet);
    return *host;
}

}  // namespace

frmPos1::frmPos1() : FormModel(kDesign) {}

void frmPos1::OnLoad() {
    Move(0, 0);
    for (const char* box : {"txtX", "txtY", "txtAng", "txtX2", "txtY2"})
        SetText(box, "");
    if (GetCommandState().referenceMethod == 1) {
        // Known point 2 has no part in this method: nothing in its frame can be reached.
        SetEnabled("Frame2", false);
    } else {
        SetVisible("txtAng", false);
    }
}

void frmPos1::OnGotFocus(std::string_view name) {
    if (control(name).kind == ui::ControlKind::TextBox) SelectAll(name);
}

bool frmPos1::ReadNumber(std::string_view box, double& value) {
    const std::optional<double> v = ui::ParseUserNumber(Text(box));
    if (!v) {
        Warn("数字を入力してください");
        SetFocus(box);
        return false;
    }
    value = *v;
    return true;
}

void frmPos1::OnKeyPress(std::string_view control, int& key) {
    if (key != ui::kKeyEnter) return;
    for (const EnterStep& step : kEnterChain) {
        if (step.box != control) continue;
        key = 0;  // Enter never reaches the box
        // The parsed value is dropped here; Accept reads the text again. On a bad number the focus
        // stays in the box and the chain does not advance.
        double value = 0;
        if (step.numeric && !ReadNumber(step.box, value)) return;
        SetFocus(GetCommandState().referenceMethod == 1 ? step.nextMethod1 : step.nextMethod2);
        return;
    }
}

void frmPos1::OnClick(std::string_view control) {
    CommandState& s = GetCommandState();
    if (control == "cmdOK") {
        Accept();
    } else if (control == "cmdCansel") {
        s.referenceDialogAccepted = kFlagFalse;
        Close();
    } else if (control == "cmdLayer") {
        // The picker takes references, so x and y must be variables; only its return value is
        // used, and the second call passes it back to the host.
        int32_t x = 0, y = 0;
        int32_t layer = Host().ZelGetLayerfromDialog(x, y);
        Host().ZelSetCLayer(layer);
    } else if (control == "cmdColor") {
        int32_t x = 0, y = 0;
        int32_t color = Host().ZelGetColorfromDialog(x, y);
        Host().ZelSetCColor(color);
    } else if (control == "cmdStyle") {
        if (!Host().ZelTextAtrFromDialog()) Warn("取得に失敗", "文字設定");
    }
}

void frmPos1::OnCloseBox() {
    GetCommandState().referenceDialogAccepted = kFlagFalse;
}

void frmPos1::Accept() {
    CommandState& s = GetCommandState();
    // The names are stored unchecked and may be empty, and they stay stored even if a later box
    // stops OK.
    s.knownName1 = Text("txtName1");
    s.knownName2 = Text("txtName2");
    // The arrays hold three and four steps and so differ in type; the span gives the loop one type
    // for both.
    const std::span<const OkStep> steps =
        s.referenceMethod == 1 ? std::span<const OkStep>(kOkMethod1) : kOkMethod2;
    for (const OkStep& step : steps) {
        // Tested before parsing so that an empty box gets its own message and not the general one
        // about numbers.
        if (Text(step.box).empty()) {
            Warn(std::string(step.emptyMessage));
            return;
        }
        double value = 0;
        if (!ReadNumber(step.box, value)) return;
        s.*step.field = step.packedAngle ? Func_1::DmsToDeg(value) : value;
    }
    // Reached only when every step has succeeded. An early return leaves the flag as it was.
    s.referenceDialogAccepted = kFlagTrue;
    Close();
}

}  // namespace pelmora
