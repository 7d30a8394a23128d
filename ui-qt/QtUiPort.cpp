/*
 * Hands each box and each screen query to a free function of this namespace, and shows a form by
 * joining a ModelFormSource to a FormWindow for the length of one modal run.
 */
#include "ui-qt/QtUiPort.h"

#include "ui-qt/Boxes.h"
#include "ui-qt/Desktop.h"
#include "ui-qt/FormWindow.h"
#include "ui-qt/ModelFormSource.h"

namespace pelmora::uiqt {

ui::MsgAnswer QtUiPort::MessageBox(const std::string& text, const std::optional<std::string>& title,
                                   ui::MsgIcon icon, ui::MsgButtons buttons) {
    return ShowMessageBox(text, title, icon, buttons);
}

std::optional<std::string> QtUiPort::InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) {
    return ShowInputBox(prompt, title, defaultText);
}

std::optional<std::string> QtUiPort::SaveFileDialog(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& defaultName) {
    return ShowSaveDialog(title, filter, defaultName);
}

ui::CursorPos QtUiPort::GetCursorPos() {
    return ReadCursor();
}

ui::ScreenMetrics QtUiPort::GetScreenMetrics() {
    return ReadScreen();
}

void QtUiPort::RunModal(ui::FormModel& form) {
    ModelFormSource source(form);
    {
        // The window refers to the source, so it is the inner of the two. The block also ends the
        // window before the exception is rethrown, outside the event handling in which it was
        // caught.
        FormWindow window(source);
        window.RunModal();
    }
    if (source.failure()) std::rethrow_exception(source.failure());
}

}  // namespace pelmora::uiqt
