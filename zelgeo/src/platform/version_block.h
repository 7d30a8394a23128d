// The block GetFileVersionInfoA fills, laid out alike on every platform
// (platform/version_info.cpp): a header, the version information as the platform reads it
// (padded to 32 bits), and a string area as long as the information and a little more. The
// string whose UTF-16 text lies at offset o of the information goes to string area offset o:
// a string never grows in conversion (at most two bytes per UTF-16 unit), so each has room
// and none overlaps another. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace zelgeo::platform {

// The magic names the platform whose information the block holds.
using VersionBlockMagic = char[4];

struct VersionBlockHeader {
    VersionBlockMagic magic;
    std::uint32_t infoSize;
    std::uint32_t stringsOffset;
    std::uint32_t totalSize;
};

inline constexpr std::size_t kVersionBlockHeaderSize = 16;
static_assert(sizeof(VersionBlockHeader) == kVersionBlockHeaderSize);

// One per platform: the filled block of the file at `path` (code page 932 text, never
// null), false when the file has no version information.
bool LoadVersionBlock(LPCSTR path, std::vector<std::uint8_t>* block);

// Lays out the block of `size` bytes of version information.
void MakeVersionBlock(const VersionBlockMagic& magic, const std::uint8_t* info, std::size_t size,
                      std::vector<std::uint8_t>* block);

// The header of a block, false when the block does not begin with `magic`.
bool ReadVersionBlockHeader(LPCVOID block, const VersionBlockMagic& magic,
                            VersionBlockHeader* header);

// Where the string whose text lies at `offset` of the information goes, and in *room the
// bytes it has there, its NUL included.
char* VersionBlockStringSlot(LPVOID block, const VersionBlockHeader& header, std::size_t offset,
                             std::size_t* room);

}  // namespace zelgeo::platform
