// The help window "Pelmora ﾍﾙﾌﾟ": the help file's text in a resizable window, the text box
// filling it above the "閉じる" button. An unreadable help file shows an empty text and a
// message saying why.
#pragma once

#include "ui/FormModel.h"

namespace pelmora {

class HelpDlg : public ui::FormModel {
  public:
    HelpDlg();

  protected:
    void OnLoad() override;
    void OnResize() override;
    void OnClick(std::string_view control) override;
};

}  // namespace pelmora
