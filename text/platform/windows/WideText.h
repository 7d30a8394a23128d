// Text at the Windows API: wide (UTF-16) strings to and from the library's UTF-8, and the
// C library's error number for a Windows error code.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::windows {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The errno value that stands for a GetLastError code (EIO for one without a match).
int ErrnoOfWindowsError(unsigned long error);

}  // namespace pelmora::windows
