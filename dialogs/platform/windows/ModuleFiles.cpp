// The help file's platform services on Windows: the folder of the module this code is
// linked into (the control library, not the host program), wide paths.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "dialogs/HelpFile.h"
#include "dialogs/ModuleFiles.h"
#include "text/platform/windows/WideText.h"

namespace pelmora {

std::string PathInFolder(const std::string& folder, const std::string& name) {
    return folder + "\\" + name;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int& error) {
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
            error = errno;
            ::_close(fd);
            return false;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::_close(fd);
    return true;
}

std::string OwnLibraryFolder() {
    HMODULE self = nullptr;
    if (!::GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&OwnLibraryFolder), &self))
        return ".";
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(self, file.data(), static_cast<DWORD>(file.size()));
        if (n == 0) return ".";
        if (n < file.size()) {
            file.resize(n);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "." : windows::Narrow(file.substr(0, slash));
}

// The installers put the help file beside the control.
std::string InstalledDataFolder() {
    return {};
}

}  // namespace pelmora
