// Identity of the control in its type library: names and fixed GUIDs.
#pragma once

#include <cstdint>

namespace pelmora {

// Widths and order match the platform's GUID: 4 + 2 + 2 + 8 = 16 bytes with no padding.
struct Guid {
    uint32_t data1;
    uint16_t data2, data3;
    // Single bytes in written order, so the text groups A1DC-DB76F689F172 become A1, DC, DB, 76
    // and so on, with no byte swapping.
    uint8_t data4[8];
};

inline constexpr const char* kTypeLibraryName = "Tavomark";
inline constexpr const char* kClassName = "ZelOptCmd120";
// Library name, dot, class name. It is a literal of its own, so renaming either part means
// changing it here too.
inline constexpr const char* kProgId = "Tavomark.ZelOptCmd120";
inline constexpr const char* kDefaultInterfaceName = "_ZelOptCmd120";
inline constexpr const char* kEventInterfaceName = "__ZelOptCmd120";

// The value of a GUID's registry form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
constexpr Guid GuidFromText(const char* text) {
    auto hex = [&](int from, int digits) {
        uint32_t v = 0;
        for (int k = from; k < from + digits; ++k) {
            const char c = text[k];
            v = v * 16 + uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return v;
    };
    Guid g{hex(0, 8), uint16_t(hex(9, 4)), uint16_t(hex(14, 4)), {}};
    for (int k = 0; k < 8; ++k)
        g.data4[k] = uint8_t(hex(k < 2 ? 19 + 2 * k : 24 + 2 * (k - 2), 2));
    return g;
}

#define PELMORA_GUID(name, text) inline constexpr Guid k##name##Guid = GuidFromText(text);
#include "control/TypeLibraryGuids.inc"
#undef PELMORA_GUID

}  // namespace pelmora
