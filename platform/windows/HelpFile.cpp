// Windows counterpart of the help file's location and reading: the folder of the module
// this code is linked into (the control library, not the host program), wide paths.
#include "dialogs/HelpFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/windows/WideText.h"
#include "results/Cp932.h"
#include "results/ReplacingFile.h"

namespace pelmora {
namespace {

// Locates the help text, reads it whole and converts it from code page 932 to UTF-8. ReadHelpFile
// takes the path from HelpFilePath, then goes through ReadAll and DecodeCp932; a failure in either
// returns a message in place of the text. The path is worked out anew on each call, so a folder
// set for tests applies from the next one.
constexpr const char* kHelpFileName = "操作方法.txt";

std::string& TestFolder() {
    static std::string folder;
    return folder;
}

bool ReadAll(const std::string& path, std::string& bytes, int& error) {
    // Binary mode keeps CR LF pairs as they are and stops a Ctrl-Z byte from ending the text
    // early.
    const int fd = ::_wopen(windows::Widen(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char buf[16384];
    for (;;) {
        const int n = ::_read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // Saved before _close, which may overwrite errno.
            error = errno;
            ::_close(fd);
            return false;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::_close(fd);
    return true;
}

}  // namespace

std::string OwnLibraryFolder() {
    HMODULE self = nullptr;
    // An address inside this function identifies the module. The reference count stays unchanged,
    // so no FreeLibrary is due.
    if (!::GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&OwnLibraryFolder), &self))
        return ".";
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(self, file.data(), static_cast<DWORD>(file.size()));
        if (n == 0) return ".";
        // A truncated path returns the full buffer size, so only a smaller count is complete;
        // otherwise the buffer doubles, 260 to 520 and on.
        if (n < file.size()) {
            file.resize(n);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "." : windows::Narrow(file.substr(0, slash));
}

std::string HelpFilePath() {
    const std::string& folder = TestFolder();
    return (folder.empty() ? OwnLibraryFolder() : folder) + "\\" + kHelpFileName;
}

bool HelpFileExists() {
    const DWORD attributes = ::GetFileAttributesW(windows::Widen(HelpFilePath()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HelpText ReadHelpFile() {
    const std::string path = HelpFilePath();
    std::string bytes;
    int error = 0;
    if (!ReadAll(path, bytes, error)) {
        // A missing file gets its own wording; other errors are described by FileErrorReason.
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
