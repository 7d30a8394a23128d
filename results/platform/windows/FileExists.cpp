// Windows counterpart of the file-existence test: the wide path, so that a name outside the
// ANSI code page is found as it is.
#include <windows.h>

#include "results/FileExists.h"
#include "text/platform/windows/WideText.h"

namespace pelmora {

bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(windows::Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace pelmora
