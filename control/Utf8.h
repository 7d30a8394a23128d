// UTF-8 checks for text that crosses the host boundary.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelmora {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values
// beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The longest prefix of at most maxBytes bytes that does not cut a character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

}  // namespace pelmora
