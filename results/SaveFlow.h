// Saving one of the table's files: the save dialog (offering the name chosen last), the
// question before an existing file is replaced, the write into a replacing file, and the
// message that tells how it went. "保存しました" only follows a complete write.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "results/LineSink.h"

namespace pelmora {

struct SaveTexts {
    std::string_view filter;          // of the save dialog
    std::string_view overwriteTitle;  // of the question before replacing a file
    std::string_view doneTitle;       // of "保存しました"
    std::string_view failureTitle;    // of the message when the file could not be written
};

// `write` puts the lines into the sink; it returns false when it has stopped on a failure
// it has already reported, and then nothing is saved. Returns true when the file was saved.
bool SaveThroughDialog(const SaveTexts& texts, std::string& fileName,
                       const std::function<bool(LineSink&)>& write);

}  // namespace pelmora
