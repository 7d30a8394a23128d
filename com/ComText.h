// BSTR, the platform's string at the COM boundary, to and from the core's UTF-8.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

namespace pelmora::com {

// A new BSTR (nullptr only when memory runs out); the caller frees it.
BSTR NewBstr(std::string_view utf8);
// The UTF-8 text of a BSTR; a null BSTR is the empty string, as automation has it.
std::string BstrText(BSTR s);

}  // namespace pelmora::com
