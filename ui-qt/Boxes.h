// The platform's boxes as Qt dialogs: the message box with its icon, title, buttons and
// default button; the text-input box; the save file dialog with the forms' filters. Each
// runs modally and returns the user's answer.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "ui/UiPort.h"

namespace pelmora::uiqt {

// What a box without a title of its own shows: the name of the control library.
inline constexpr const char* kDefaultTitle = "Pelmora";
// The title of a save dialog that has none of its own.
inline constexpr const char* kSaveTitle = "名前を付けて保存";

ui::MsgAnswer ShowMessageBox(const std::string& text, const std::optional<std::string>& title,
                             ui::MsgIcon icon, ui::MsgButtons buttons);
std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText);
std::optional<std::string> ShowSaveDialog(const std::string& title, const std::string& filter,
                                          const std::string& defaultName);

// "Label|*.ext|Label|*.ext" as Qt name filters: "Label (*.ext)" each.
QStringList QtFilters(const std::string& filter);

}  // namespace pelmora::uiqt
