// The ui port in Qt for a process that has the control library linked in: the boxes as Qt
// dialogs and every form shown through the generic binder. A QApplication must exist.
#pragma once

#include "ui/UiPort.h"

namespace pelmora::uiqt {

class QtUiPort final : public ui::UiPort {
  public:
    ui::MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                             ui::MsgIcon icon, ui::MsgButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultName) override;
    ui::CursorPos GetCursorPos() override;
    ui::ScreenMetrics GetScreenMetrics() override;
    // Rethrows what the form's own handling of an action threw, after its window closed.
    void RunModal(ui::FormModel& form) override;
};

}  // namespace pelmora::uiqt
