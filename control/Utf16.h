// UTF-16 text (the platform's wide strings, BSTR) to and from the library's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Ill-formed input (a lone surrogate, a malformed UTF-8 sequence) becomes U+FFFD, so a
// string from outside never stops a call; well-formed text converts both ways unchanged.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace pelmora
