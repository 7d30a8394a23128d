/*
 * Asks for a path, confirms replacing, then has the caller's callback fill the file; only a
 * successful Commit leads to true.
 */
#include "results/SaveFlow.h"

#include "results/Cp932TextFile.h"
#include "results/FileExists.h"
#include "ui/UiPort.h"

namespace pelmora {

bool SaveThroughDialog(const SaveTexts& texts, std::string& fileName,
                       const std::function<bool(LineSink&)>& write) {
    ui::UiPort& port = ui::CurrentUiPort();
    // No title of the dialog's own, no default extension, no overwrite prompt of its own.
    const std::optional<std::string> chosen =
        port.SaveFileDialog("", std::string(texts.filter), fileName);
    if (!chosen || chosen->empty()) return false;
    // Stored before the question and the write, so a declined or failed save still changes the
    // name offered next.
    fileName = *chosen;

    if (FileExists(fileName) &&
        port.MessageBox("同名ファイルがあります\r\n上書きしますか",
                        std::string(texts.overwriteTitle), ui::MsgIcon::Question,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes) {
        return false;
    }

    Cp932TextFile file(fileName);
    const bool opened = file.Open();
    if (opened && !write(file)) return false;
    // Line returns nothing, so the callback can't see a failed write; Commit has to report it. A
    // failed Open skips Commit, and either must leave failure() set.
    if (!opened || !file.Commit()) {
        port.MessageBox(FailureMessage(*file.failure()), std::string(texts.failureTitle),
                        ui::MsgIcon::Exclamation, ui::MsgButtons::OK);
        return false;
    }
    port.MessageBox("保存しました", std::string(texts.doneTitle), ui::MsgIcon::Information,
                    ui::MsgButtons::OK);
    return true;
}

}  // namespace pelmora
