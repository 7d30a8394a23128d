// Half-width to full-width text in code page 932.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "han_to_zen_table.h"
#include "zelgeo.h"

namespace {

// The rows as a lookup by byte; 0 marks a byte without a full-width form.
constexpr std::array<std::uint16_t, 256> BuildLookup() {
    std::array<std::uint16_t, 256> lookup{};
    for (const auto& row : zelgeo::detail::kFullWidthRows)
        lookup[row.byte] = static_cast<std::uint16_t>(row.high << 8 | row.low);
    return lookup;
}

constexpr auto kFullWidth = BuildLookup();

constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL HanToZen(const char* src, char* dst) {
    if (dst == nullptr) return 0;
    std::size_t n = 0;
    if (src != nullptr) {
        const auto* s = reinterpret_cast<const unsigned char*>(src);
        auto* d = reinterpret_cast<unsigned char*>(dst);
        while (*s != 0) {
            const unsigned char c = *s++;
            if (IsLeadByte(c)) {
                d[n++] = c;
                if (*s == 0) break;  // a lead byte at the very end is kept alone
                d[n++] = *s++;
            } else if (const std::uint16_t wide = kFullWidth[c]; wide != 0) {
                d[n++] = static_cast<unsigned char>(wide >> 8);
                d[n++] = static_cast<unsigned char>(wide & 0xFF);
            } else {
                d[n++] = c;  // no full-width form: kept as it is, one byte
            }
        }
    }
    dst[n] = '\0';
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

}  // extern "C"
