/*
 * Builds the input box from a fixed four-control design and turns its buttons into an optional
 * answer: loading fills and selects the edit box, OK stores the text before closing, and Cancel
 * closes with the answer still unset.
 */
#include "ui-win32/InputBoxForm.h"

#include <utility>

namespace pelmora::uiwin32 {
namespace {

using ui::ControlKind;
namespace d = ui::design;

}  // namespace

// Members are initialised in declaration order, whatever the order here, so title and prompt must
// stay declared before controls, and controls before design: the later ones read the earlier.
InputBoxDesign::InputBoxDesign(std::string t, std::string p)
    : title(std::move(t)),
      prompt(std::move(p)),
      // name, kind, caption, container, left, top, width, height, tab index, flags
      controls{{{"Prompt", ControlKind::Label, prompt, "", 120, 120, 4320, 1200, 3},
                {"OK", ControlKind::CommandButton, "OK", "", 4560, 120, 1215, 375, 1, d::kDefault},
                {"Cancel", ControlKind::CommandButton, "キャンセル", "", 4560, 600, 1215, 375, 2,
                 d::kCancel},
                {"Text", ControlKind::TextBox, "", "", 120, 1440, 5655, 315, 0}}},
      design{"InputBox",
             title,
             5895,
             1935,
             ui::BorderStyle::FixedDialog,
             {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
             controls} {}

InputBoxForm::InputBoxForm(std::string title, std::string prompt, std::string defaultText)
    : InputBoxDesign(std::move(title), std::move(prompt)),
      FormModel(InputBoxDesign::design),
      defaultText_(std::move(defaultText)) {}

void InputBoxForm::OnLoad() {
    SetText("Text", defaultText_);
    SelectAll("Text");
}

void InputBoxForm::OnClick(std::string_view control) {
    if (control == "OK") {
        answer_ = Text("Text");
        Close();
    } else if (control == "Cancel") {
        Close();
    }
}

}  // namespace pelmora::uiwin32
