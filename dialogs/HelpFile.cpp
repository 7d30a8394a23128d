/*
 * Finds the help text, reads it whole and converts it from code page 932 to UTF-8. Both the
 * existence check and the reader go through HelpFilePath, which searches again on each call. A
 * file that cannot be read or decoded comes back as a message in HelpText.
 */
#include "dialogs/HelpFile.h"

#include <cerrno>

#include "dialogs/ModuleFiles.h"
#include "results/Cp932.h"
#include "results/FileExists.h"
#include "results/ReplacingFile.h"

namespace pelmora {
namespace {

constexpr const char* kHelpFileName = "操作方法.txt";

// Constructed on first use, so it is ready whatever the order of static initialisation.
std::string& TestFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string HelpFilePath() {
    const std::string& folder = TestFolder();
    // A folder set by a test wins without an existence check, so a test can also point at a
    // missing file.
    if (!folder.empty()) return PathInFolder(folder, kHelpFileName);
    // Beside the library first (a build tree, a tree of its own, Windows), then where a
    // system install keeps data files.
    const std::string beside = PathInFolder(OwnLibraryFolder(), kHelpFileName);
    if (FileExists(beside)) return beside;
    const std::string data = InstalledDataFolder();
    if (!data.empty()) {
        std::string installed = PathInFolder(data, kHelpFileName);
        if (FileExists(installed)) return installed;
    }
    return beside;
}

bool HelpFileExists() {
    return FileExists(HelpFilePath());
}

HelpText ReadHelpFile() {
    const std::string path = HelpFilePath();
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error)) {
        const std::string why = error == ENOENT ? "ファイルがありません" : FileErrorReason(error);
        return {{}, "ヘルプファイルを読み込めませんでした\r\n" + path + "\r\n" + why};
    }
    std::optional<std::string> text = DecodeCp932(bytes);
    if (!text) {
        return {{},
                "ヘルプファイルを読み込めませんでした\r\n" + path +
                    "\r\nシフトJISの文字として読めない内容があります"};
    }
    return {std::move(*text), std::nullopt};
}

void SetHelpFolderForTests(std::string folder) {
    TestFolder() = std::move(folder);
}

}  // namespace pelmora
