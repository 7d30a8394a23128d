/*
 * Shows the help file in a resizable window. Loading places the window at the cursor, then reads
 * the file; a failed read still leaves the window open and adds a message. OnResize alone lays out
 * the two controls, so their positions in the design table hold only until it first runs.
 */
#include "dialogs/HelpDlg.h"

#include "dialogs/HelpFile.h"
#include "dialogs/ZelOptModule120.h"
#include "ui/UiPort.h"

namespace pelmora {
namespace {

using ui::ControlKind;
namespace d = ui::design;

const ui::FontDesign kTextFont{"ＭＳ Ｐゴシック", 9.75, ui::kJapaneseCharset};

// HClose is both default and cancel button, so Enter and Escape arrive in OnClick as a click on
// it.
const ui::ControlDesign kControls[] = {
    // name, kind, caption, container, left, top, width, height, tab index, flags, font
    {"Comment", ControlKind::TextBox, "", "", 60, 60, 6915, 6555, 1,
     d::kMultiLine | d::kBothScrollBars, &kTextFont},
    {"HClose", ControlKind::CommandButton, "閉じる", "", 5820, 6720, 1215, 315, 0,
     d::kDefault | d::kCancel},
};

const ui::FormDesign kDesign{
    "HelpDlg", "Pelmora ﾍﾙﾌﾟ",           7095,
    7110,      ui::BorderStyle::Sizable, {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
    kControls};

constexpr int kMargin = 80;

}  // namespace

HelpDlg::HelpDlg() : FormModel(kDesign) {}

void HelpDlg::OnLoad() {
    double x = 0, y = 0;
    ZelOptModule120::PlaceFormAtCursor(*this, x, y, 0);  // top-left corner at the cursor
    Move(x, y);
    HelpText help = ReadHelpFile();
    SetText("Comment", std::move(help.text));
    // The text box is already filled by now, with an empty text after a failure, so it has its
    // final content while the message is up.
    if (help.problem) {
        ui::CurrentUiPort().MessageBox(*help.problem, "Pelmora ﾍﾙﾌﾟ", ui::MsgIcon::Exclamation,
                                       ui::MsgButtons::OK);
    }
}

void HelpDlg::OnResize() {
    const ui::Control& button = control("HClose");
    const ui::Control& text = control("Comment");
    const int w = clientWidth() - 2 * kMargin;
    // Three margins: above the text, between text and button, and below the button. A client area
    // of 7095 x 7110 gives w = 7095 - 160 = 6935 and h = 7110 - 315 - 240 = 6555.
    const int h = clientHeight() - button.height - 3 * kMargin;
    SetPlace("HClose", clientWidth() - button.width - kMargin,
             clientHeight() - button.height - kMargin, button.width, button.height);
    // A window too small for the text box leaves the box's size as it was.
    SetPlace("Comment", kMargin, kMargin, w > 0 ? w : text.width, h > 0 ? h : text.height);
}

void HelpDlg::OnClick(std::string_view control) {
    if (control == "HClose") Close();
}

}  // namespace pelmora
