// The ui port on Windows: the forms as windows of the binder, the system's boxes, the
// cursor and the screen from user32. Everything it shows is owned by the innermost open
// form, else by the host's window (hostWindow() at the time of the call; the host's active
// window when that gives none).
#pragma once

#include <functional>

#include "ui-win32/Win32.h"
#include "ui/UiPort.h"

namespace pelmora::uiwin32 {

class Win32UiPort : public ui::UiPort {
  public:
    explicit Win32UiPort(std::function<HWND()> hostWindow = {})
        : hostWindow_(std::move(hostWindow)) {}

    ui::MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                             ui::MsgIcon icon, ui::MsgButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultName) override;
    ui::CursorPos GetCursorPos() override;
    ui::ScreenMetrics GetScreenMetrics() override;
    void RunModal(ui::FormModel& form) override;

  private:
    HWND Owner() const;

    std::function<HWND()> hostWindow_;
};

}  // namespace pelmora::uiwin32
