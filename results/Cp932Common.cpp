// What Cp932.h declares alike for every platform; the converters themselves are the
// platform's (platform/posix/Cp932.cpp on iconv, platform/windows/Cp932.cpp on the system's
// tables).
#include "results/Cp932.h"

#include "text/Unicode.h"

namespace pelmora {

bool Cp932Encoder::CanEncode(std::string_view utf8) {
    std::string scratch;
    return Append(utf8, scratch);
}

std::string CharacterAt(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) return {};
    return std::string(utf8.substr(offset, DecodeUtf8(utf8, offset).length));
}

}  // namespace pelmora
