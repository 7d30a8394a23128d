// The version calls as far as every platform has them alike: the block's layout and the
// two calls that fill it. Reading a file's information and querying it are the platform's.
#include "platform/version_info.h"

#include <cstring>

#include "platform/version_block.h"

namespace zelgeo::platform {
namespace {

constexpr std::size_t kStringSlack = 4;  // for the NUL of a string that ends the information

std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

}  // namespace

void MakeVersionBlock(const VersionBlockMagic& magic, const std::uint8_t* info, std::size_t size,
                      std::vector<std::uint8_t>* block) {
    VersionBlockHeader header;
    std::memcpy(header.magic, magic, sizeof header.magic);
    header.infoSize = static_cast<std::uint32_t>(size);
    header.stringsOffset = static_cast<std::uint32_t>(kVersionBlockHeaderSize + Align4(size));
    header.totalSize = static_cast<std::uint32_t>(header.stringsOffset + size + kStringSlack);
    block->assign(header.totalSize, 0);
    std::memcpy(block->data(), &header, sizeof header);
    if (size > 0) std::memcpy(block->data() + kVersionBlockHeaderSize, info, size);
}

bool ReadVersionBlockHeader(LPCVOID block, const VersionBlockMagic& magic,
                            VersionBlockHeader* header) {
    std::memcpy(header, block, sizeof *header);
    return std::memcmp(header->magic, magic, sizeof header->magic) == 0;
}

char* VersionBlockStringSlot(LPVOID block, const VersionBlockHeader& header, std::size_t offset,
                             std::size_t* room) {
    *room = header.infoSize + kStringSlack - offset;
    return static_cast<char*>(block) + header.stringsOffset + offset;
}

DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
    if (lpdwHandle) *lpdwHandle = 0;
    std::vector<std::uint8_t> block;
    return lptstrFilename && LoadVersionBlock(lptstrFilename, &block)
               ? static_cast<DWORD>(block.size())
               : 0;
}

BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData) {
    if (!lptstrFilename || !lpData) return FALSE;
    std::vector<std::uint8_t> block;
    // The file is read again: it may have changed since its size was asked for.
    if (!LoadVersionBlock(lptstrFilename, &block) || block.size() > dwLen) return FALSE;
    std::memcpy(lpData, block.data(), block.size());
    return TRUE;
}

}  // namespace zelgeo::platform
