/*
 * Converts strings by way of the shared UTF-8 and UTF-16 codec, and looks Windows error codes up
 * in a table of errno values.
 */
#include "text/platform/windows/WideText.h"

#include <windows.h>

#include <cerrno>

#include "text/Unicode.h"

namespace pelmora::windows {

// Widen and Narrow reinterpret the code units in place, which needs both types to be the same
// size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

std::wstring Widen(std::string_view utf8) {
    const std::u16string u = Utf8ToUtf16(utf8);
    // The explicit length keeps embedded NULs; building from the pointer alone would stop at the
    // first one.
    return std::wstring(reinterpret_cast<const wchar_t*>(u.data()), u.size());
}

std::string Narrow(std::wstring_view wide) {
    return Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

int ErrnoOfWindowsError(unsigned long error) {
    struct Pair {
        unsigned long windows;
        int c;
    };
    static const Pair kPairs[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_DRIVE, ENOENT},
        {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_LOCK_VIOLATION, EBUSY},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_DIRECTORY, ENOTDIR},
        {ERROR_INVALID_NAME, ENOENT},
        {ERROR_FILE_TOO_LARGE, EFBIG},
    };
    for (const Pair& p : kPairs)
        if (p.windows == error) return p.c;
    // ERROR_SUCCESS is not in the table either, so a call without a failure behind it also yields
    // EIO.
    return EIO;
}

}  // namespace pelmora::windows
