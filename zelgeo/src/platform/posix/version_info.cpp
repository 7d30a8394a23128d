#include "platform/version_info.h"

#include <cstring>
#include <string>

#include "platform/posix/cp932.h"
#include "platform/posix/pe_resource.h"
#include "platform/posix/version_image.h"
#include "platform/posix/version_tree.h"
#include "platform/version_block.h"

namespace zelgeo::platform {
// The block holds the image's resource tree as the file has it.
constexpr VersionBlockMagic kMagic = {'Z', 'V', 'I', '1'};

bool LoadVersionInfo(const ByteSource& image, std::vector<std::uint8_t>* block) {
    std::vector<std::uint8_t> resource;
    if (!FindVersionResource(image, &resource)) return false;
    const std::size_t size = VersionTreeSize(resource.data(), resource.size());
    if (size == 0) return false;

    MakeVersionBlock(kMagic, resource.data(), size, block);
    return true;
}

bool LoadVersionInfo(const std::uint8_t* image, std::size_t size,
                     std::vector<std::uint8_t>* block) {
    return LoadVersionInfo(MemorySource(image, size), block);
}

bool LoadVersionBlock(LPCSTR path, std::vector<std::uint8_t>* block) {
    const FileSource file(path);
    return file.Valid() && LoadVersionInfo(file, block);
}

BOOL VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
    if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
    auto* base = static_cast<std::uint8_t*>(const_cast<void*>(pBlock));
    VersionBlockHeader header;
    if (!ReadVersionBlockHeader(pBlock, kMagic, &header)) return FALSE;
    const std::uint8_t* resource = base + kVersionBlockHeaderSize;

    VersionValue value;
    if (!FindVersionValue(resource, header.infoSize, Utf16FromCp932(lpSubBlock), &value))
        return FALSE;
    if (!value.text) {
        *lplpBuffer = base + kVersionBlockHeaderSize + value.offset;
        if (puLen) *puLen = static_cast<UINT>(value.bytes);
        return TRUE;
    }
    const std::string text = Cp932FromUtf16(resource + value.offset, value.bytes / 2);
    std::size_t room = 0;
    char* slot = VersionBlockStringSlot(base, header, value.offset, &room);
    const std::size_t n = text.size() < room ? text.size() : room - 1;
    std::memcpy(slot, text.data(), n);
    slot[n] = '\0';
    *lplpBuffer = slot;
    if (puLen) *puLen = static_cast<UINT>(n + 1);
    return TRUE;
}

}  // namespace zelgeo::platform
