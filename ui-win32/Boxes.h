// The platform's boxes on Windows: the system's message box with the icon, buttons and
// default button a command asks for; the text-input box as a small form of this binder;
// the common save dialog with the forms' filters and the first filter's extension as the
// default. Each is modal over owner and returns the user's answer.
#pragma once

#include <optional>
#include <string>

#include "ui-win32/Win32.h"
#include "ui/UiPort.h"

namespace pelmora::uiwin32 {

// What a box without a title of its own shows: the name of the control library.
inline constexpr const char* kDefaultTitle = "Pelmora";
// The title of a save dialog that has none of its own.
inline constexpr const char* kSaveTitle = "名前を付けて保存";

ui::MsgAnswer ShowMessageBox(HWND owner, const std::string& text,
                             const std::optional<std::string>& title, ui::MsgIcon icon,
                             ui::MsgButtons buttons);
std::optional<std::string> ShowInputBox(HWND owner, const std::string& prompt,
                                        const std::string& title, const std::string& defaultText);
std::optional<std::string> ShowSaveDialog(HWND owner, const std::string& title,
                                          const std::string& filter,
                                          const std::string& defaultName);

// "Label|*.ext|Label|*.*" as the dialog's filter: each part ended by a NUL, and a NUL after
// the last.
std::wstring SaveFilter(const std::string& filter);

}  // namespace pelmora::uiwin32
