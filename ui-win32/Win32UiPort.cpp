/*
 * Answers the ui port's requests with Win32 calls; each box and modal run looks up its owner
 * afresh through Owner(), so one opened from a form belongs to that form.
 */
#include "ui-win32/Win32UiPort.h"

#include "ui-win32/Boxes.h"
#include "ui-win32/FormWindow.h"

namespace pelmora::uiwin32 {

HWND Win32UiPort::Owner() const {
    if (HWND form = InnermostFormWindow()) return form;
    // Calling an empty std::function throws, hence the test first.
    HWND host = hostWindow_ ? hostWindow_() : nullptr;
    return host != nullptr ? host : GetActiveWindow();
}

ui::MsgAnswer Win32UiPort::MessageBox(const std::string& text,
                                      const std::optional<std::string>& title, ui::MsgIcon icon,
                                      ui::MsgButtons buttons) {
    return ShowMessageBox(Owner(), text, title, icon, buttons);
}

std::optional<std::string> Win32UiPort::InputBox(const std::string& prompt,
                                                 const std::string& title,
                                                 const std::string& defaultText) {
    return ShowInputBox(Owner(), prompt, title, defaultText);
}

std::optional<std::string> Win32UiPort::SaveFileDialog(const std::string& title,
                                                       const std::string& filter,
                                                       const std::string& defaultName) {
    return ShowSaveDialog(Owner(), title, filter, defaultName);
}

ui::CursorPos Win32UiPort::GetCursorPos() {
    POINT p{};
    // The last field is false on failure, which tells this 0, 0 from a real position in the
    // corner.
    if (!::GetCursorPos(&p)) return {0, 0, false};
    return {static_cast<int>(p.x), static_cast<int>(p.y), true};
}

ui::ScreenMetrics Win32UiPort::GetScreenMetrics() {
    // The full-screen metrics give the client area of a maximised window on the primary monitor,
    // not the whole screen. At 96 pixels per inch, 1440 / 96 gives 15 twips per pixel.
    return {GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN),
            1440 / PixelsPerInchX(), 1440 / PixelsPerInchY()};
}

void Win32UiPort::RunModal(ui::FormModel& form) {
    // Qualified, since the plain name would find this member instead.
    uiwin32::RunModal(form, Owner());
}

}  // namespace pelmora::uiwin32
