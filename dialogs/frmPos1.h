// The reference input dialog "原点座標入力": the survey data of the reference picked in the
// drawing (known point 1 with a rotation angle in method 1; known points 1 and 2 in method
// 2), and the host's pickers for the layer, colour and text style of the point labels.
//
// OK stores into CommandState step by step and stops at the first box that is empty or not
// a number, with a warning and the dialog left open; the Enter key walks the boxes with the
// same number check. Only OK and ｷｬﾝｾﾙ (or the close box, as ｷｬﾝｾﾙ) write
// referenceDialogAccepted.
#pragma once

#include <string_view>

#include "ui/FormModel.h"

namespace pelmora {

class frmPos1 : public ui::FormModel {
  public:
    frmPos1();

  protected:
    void OnLoad() override;
    void OnGotFocus(std::string_view name) override;
    void OnKeyPress(std::string_view control, int& key) override;
    void OnClick(std::string_view control) override;
    void OnCloseBox() override;

  private:
    void Accept();
    // The box's number into `value`; false after the warning for a text that is not a
    // number, with the focus put back into the box.
    bool ReadNumber(std::string_view box, double& value);
};

}  // namespace pelmora
