// What Cp932.h declares alike for every platform; the converters themselves are the
// platform's (Cp932.cpp on iconv, platform/windows/Cp932.cpp on the system's tables).
#include "results/Cp932.h"

namespace pelmora {

std::string CharacterAt(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) return {};
    std::size_t end = offset + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        ++end;
    return std::string(utf8.substr(offset, end - offset));
}

}  // namespace pelmora
