// A form for the window tests of every toolkit: a click on "select" puts a character beyond
// the basic plane before two others into "box" and selects those two. A selection counts
// characters, the widgets UTF-16 units, so the window must select units 2 to 4.
#pragma once

#include <string_view>

#include "ui/FormModel.h"

namespace pelmora::testing {

inline constexpr ui::ControlDesign kCaretControls[] = {
    {"box", ui::ControlKind::TextBox, "", "", 150, 150, 1500, 300, 0},
    {"select", ui::ControlKind::CommandButton, "select", "", 150, 600, 1500, 300, 1},
};

inline constexpr ui::FormDesign kCaret{"Caret",
                                       "caret",
                                       3000,
                                       1500,
                                       ui::BorderStyle::FixedDialog,
                                       {"ＭＳ Ｐゴシック", 9, ui::kJapaneseCharset},
                                       kCaretControls};

class CaretForm : public ui::FormModel {
  public:
    CaretForm() : FormModel(kCaret) {}

  protected:
    void OnClick(std::string_view control) override {
        if (control != "select") return;
        SetText("box", "\xF0\x9F\x98\x80測量");
        SetSelection("box", 1, 2);
    }
};

}  // namespace pelmora::testing
