/*
 * Lengths are passed explicitly in both directions, so a null character inside the text does not
 * cut it short at the BSTR boundary.
 */
#include "ComText.h"

#include "text/Unicode.h"

namespace pelmora::com {

BSTR NewBstr(std::string_view utf8) {
    const std::u16string wide = Utf8ToUtf16(utf8);
    return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()),
                               static_cast<UINT>(wide.size()));
}

std::string BstrText(BSTR s) {
    if (s == nullptr) return {};
    return Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(s), ::SysStringLen(s)));
}

}  // namespace pelmora::com
