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

// {7FC95059-9717-4F20-A1DC-DB76F689F172}
inline constexpr Guid kTypeLibraryGuid = {
    0x7FC95059, 0x9717, 0x4F20, {0xA1, 0xDC, 0xDB, 0x76, 0xF6, 0x89, 0xF1, 0x72}};
// {3294368C-834A-4CD0-802A-0DD39078E057}
inline constexpr Guid kClassGuid = {
    0x3294368C, 0x834A, 0x4CD0, {0x80, 0x2A, 0x0D, 0xD3, 0x90, 0x78, 0xE0, 0x57}};
// {C324CCFD-75FF-4A1D-83DE-E261F1B24997}
inline constexpr Guid kDefaultInterfaceGuid = {
    0xC324CCFD, 0x75FF, 0x4A1D, {0x83, 0xDE, 0xE2, 0x61, 0xF1, 0xB2, 0x49, 0x97}};
// {BA2075BB-9B9F-4822-ACC5-C154C65699B2}
inline constexpr Guid kEventInterfaceGuid = {
    0xBA2075BB, 0x9B9F, 0x4822, {0xAC, 0xC5, 0xC1, 0x54, 0xC6, 0x56, 0x99, 0xB2}};

}  // namespace pelmora
