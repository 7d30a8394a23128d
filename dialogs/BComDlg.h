// The start dialog "Pelmora（測量用）": how the reference is fixed (Op1 rotation angle and
// one known point, Op2 two known points), how points are named (Op3 prefix and running
// number, Op4 a name typed for each point), and the help window.
//
// Opening resets startDialogAccepted; OK stores the choices into CommandState, reads the
// host's text style into currentEntity and empties the measurement store.
#pragma once

#include <string_view>

#include "ui/FormModel.h"

namespace pelmora {

class BComDlg : public ui::FormModel {
  public:
    BComDlg();

  protected:
    void OnLoad() override;
    void OnClick(std::string_view control) override;

  private:
    void Accept();
};

}  // namespace pelmora
