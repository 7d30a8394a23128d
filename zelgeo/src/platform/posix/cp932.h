// Conversions between UTF-16 and code page 932 (Shift-JIS), as the Windows "A" calls make
// them: a character the other side lacks, or a broken sequence, becomes '?'. Without the
// system's converter only ASCII passes. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelgeo::platform {

// `units` UTF-16 code units read little-endian from utf16. Never longer than 2 * units.
std::string Cp932FromUtf16(const std::uint8_t* utf16, std::size_t units);

std::u16string Utf16FromCp932(std::string_view text);

}  // namespace zelgeo::platform
