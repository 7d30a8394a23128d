#include "platform/version_info.h"

#include <cstring>
#include <string>

#include "platform/linux/cp932.h"
#include "platform/linux/pe_resource.h"
#include "platform/linux/version_tree.h"

namespace zelgeo::platform {
namespace {

// Block layout: header, resource (padded to 32 bits), string area. The string area is as
// long as the resource and a little more, and the string whose UTF-16 text lies at resource
// offset o goes to string area offset o: a string never grows in conversion (at most two
// bytes per UTF-16 unit), so each has room and none overlaps another.
constexpr char kMagic[4] = {'Z', 'V', 'I', '1'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kStringSlack = 4;  // for the NUL of a string that ends the resource

struct Header {
    char magic[4];
    std::uint32_t resourceSize;
    std::uint32_t stringsOffset;
    std::uint32_t totalSize;
};
static_assert(sizeof(Header) == kHeaderSize);

std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

bool LoadFile(LPCSTR path, std::vector<std::uint8_t>* block) {
    if (!path) return false;
    const FileSource file(path);
    return file.Valid() && LoadVersionInfo(file, block);
}

}  // namespace

bool LoadVersionInfo(const ByteSource& image, std::vector<std::uint8_t>* block) {
    std::vector<std::uint8_t> resource;
    if (!FindVersionResource(image, &resource)) return false;
    const std::size_t size = VersionTreeSize(resource.data(), resource.size());
    if (size == 0) return false;

    Header header;
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.resourceSize = static_cast<std::uint32_t>(size);
    header.stringsOffset = static_cast<std::uint32_t>(kHeaderSize + Align4(size));
    header.totalSize = static_cast<std::uint32_t>(header.stringsOffset + size + kStringSlack);
    block->assign(header.totalSize, 0);
    std::memcpy(block->data(), &header, sizeof header);
    std::memcpy(block->data() + kHeaderSize, resource.data(), size);
    return true;
}

bool LoadVersionInfo(const std::uint8_t* image, std::size_t size,
                     std::vector<std::uint8_t>* block) {
    return LoadVersionInfo(MemorySource(image, size), block);
}

DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
    if (lpdwHandle) *lpdwHandle = 0;
    std::vector<std::uint8_t> block;
    return LoadFile(lptstrFilename, &block) ? static_cast<DWORD>(block.size()) : 0;
}

BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData) {
    if (!lpData) return FALSE;
    std::vector<std::uint8_t> block;
    // The file is read again: it may have changed since its size was asked for.
    if (!LoadFile(lptstrFilename, &block) || block.size() > dwLen) return FALSE;
    std::memcpy(lpData, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
    if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
    auto* base = static_cast<std::uint8_t*>(const_cast<void*>(pBlock));
    Header header;
    std::memcpy(&header, base, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return FALSE;
    const std::uint8_t* resource = base + kHeaderSize;

    VersionValue value;
    if (!FindVersionValue(resource, header.resourceSize, Utf16FromCp932(lpSubBlock), &value))
        return FALSE;
    if (!value.text) {
        *lplpBuffer = base + kHeaderSize + value.offset;
        if (puLen) *puLen = static_cast<UINT>(value.bytes);
        return TRUE;
    }
    const std::string text = Cp932FromUtf16(resource + value.offset, value.bytes / 2);
    char* slot = reinterpret_cast<char*>(base + header.stringsOffset + value.offset);
    const std::size_t room = header.resourceSize + kStringSlack - value.offset;
    const std::size_t n = text.size() < room ? text.size() : room - 1;
    std::memcpy(slot, text.data(), n);
    slot[n] = '\0';
    *lplpBuffer = slot;
    if (puLen) *puLen = static_cast<UINT>(n + 1);
    return TRUE;
}

}  // namespace zelgeo::platform
