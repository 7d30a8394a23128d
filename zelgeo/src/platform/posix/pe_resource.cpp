#include "platform/posix/pe_resource.h"

#include <algorithm>
#include <optional>

namespace zelgeo::platform {
namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint64_t kLfanewOffset = 0x3C;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHighBit = 0x80000000u;

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t mappedSize;  // bytes of the section that come from the file
    std::uint32_t rawOffset;
};

class Image {
  public:
    explicit Image(const ByteSource& src) : src_(src) {}

    bool ReadHeaders();
    bool FindVersion(std::vector<std::uint8_t>* data) const;

  private:
    // File offset of the n bytes at rva, when they all lie in one section's file data.
    bool Map(std::uint32_t rva, std::uint32_t n, std::uint64_t* offset) const;
    bool ReadRva32(std::uint32_t rva, std::uint32_t* value) const;
    // Target of an entry of the resource directory at dirOffset (relative to the resource
    // root): the entry with the numeric id `wanted`, or else, when orFirst, the first entry.
    bool PickEntry(std::uint32_t dirOffset, std::optional<std::uint16_t> wanted, bool orFirst,
                   std::uint32_t* target) const;

    const ByteSource& src_;
    std::vector<Section> sections_;
    std::uint32_t resourceRva_ = 0;
};

bool Image::ReadHeaders() {
    std::uint16_t mz = 0, sectionCount = 0, optionalSize = 0, magic = 0;
    std::uint32_t lfanew = 0, signature = 0;
    if (!src_.U16(0, &mz) || mz != kDosMagic) return false;
    if (!src_.U32(kLfanewOffset, &lfanew)) return false;
    if (!src_.U32(lfanew, &signature) || signature != kPeSignature) return false;
    const std::uint64_t coff = std::uint64_t{lfanew} + 4;
    if (!src_.U16(coff + 2, &sectionCount) || !src_.U16(coff + 16, &optionalSize)) return false;
    const std::uint64_t optional = coff + kCoffHeaderSize;
    if (!src_.U16(optional, &magic)) return false;

    std::uint32_t countOffset = 0;
    if (magic == kPe32Magic) {
        countOffset = 92;
    } else if (magic == kPe32PlusMagic) {
        countOffset = 108;
    } else {
        return false;
    }
    const std::uint32_t directoryOffset = countOffset + 4 + 8 * kResourceDirectoryIndex;
    std::uint32_t rvaCount = 0;
    if (directoryOffset + 8 > optionalSize) return false;
    if (!src_.U32(optional + countOffset, &rvaCount) || rvaCount <= kResourceDirectoryIndex)
        return false;
    if (!src_.U32(optional + directoryOffset, &resourceRva_) || resourceRva_ == 0) return false;

    const std::uint64_t table = optional + optionalSize;
    sections_.reserve(sectionCount);
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t at = table + std::uint64_t{i} * kSectionHeaderSize;
        std::uint32_t virtualSize = 0, virtualAddress = 0, rawSize = 0, rawOffset = 0;
        if (!src_.U32(at + 8, &virtualSize) || !src_.U32(at + 12, &virtualAddress) ||
            !src_.U32(at + 16, &rawSize) || !src_.U32(at + 20, &rawOffset))
            return false;
        // Bytes past the virtual size are file padding, not part of the section.
        const std::uint32_t mapped = virtualSize == 0 ? rawSize : std::min(virtualSize, rawSize);
        sections_.push_back(Section{virtualAddress, mapped, rawOffset});
    }
    return true;
}

bool Image::Map(std::uint32_t rva, std::uint32_t n, std::uint64_t* offset) const {
    for (const Section& s : sections_) {
        if (rva < s.virtualAddress) continue;
        const std::uint64_t into = std::uint64_t{rva} - s.virtualAddress;
        if (into + n > s.mappedSize) continue;
        *offset = std::uint64_t{s.rawOffset} + into;
        return true;
    }
    return false;
}

bool Image::ReadRva32(std::uint32_t rva, std::uint32_t* value) const {
    std::uint64_t offset = 0;
    return Map(rva, 4, &offset) && src_.U32(offset, value);
}

bool Image::PickEntry(std::uint32_t dirOffset, std::optional<std::uint16_t> wanted, bool orFirst,
                      std::uint32_t* target) const {
    const std::uint64_t dirRva = std::uint64_t{resourceRva_} + dirOffset;
    if (dirRva + 16 > 0xFFFFFFFFu) return false;
    std::uint64_t header = 0;
    if (!Map(static_cast<std::uint32_t>(dirRva), 16, &header)) return false;
    std::uint16_t named = 0, ids = 0;
    if (!src_.U16(header + 12, &named) || !src_.U16(header + 14, &ids)) return false;
    const std::uint32_t count = std::uint32_t{named} + ids;
    bool haveFirst = false;
    std::uint32_t first = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entryRva = dirRva + 16 + std::uint64_t{i} * 8;
        if (entryRva + 8 > 0xFFFFFFFFu) return false;
        std::uint32_t name = 0, data = 0;
        if (!ReadRva32(static_cast<std::uint32_t>(entryRva), &name) ||
            !ReadRva32(static_cast<std::uint32_t>(entryRva + 4), &data))
            return false;
        if (!haveFirst) {
            haveFirst = true;
            first = data;
        }
        if (wanted && !(name & kHighBit) && (name & 0xFFFF) == *wanted) {
            *target = data;
            return true;
        }
    }
    if (!orFirst || !haveFirst) return false;
    *target = first;
    return true;
}

bool Image::FindVersion(std::vector<std::uint8_t>* data) const {
    std::uint32_t names = 0, languages = 0, leaf = 0;
    // Type and name entries lead to subdirectories, language entries to data entries.
    if (!PickEntry(0, kResourceTypeVersion, false, &names) || !(names & kHighBit)) return false;
    if (!PickEntry(names & ~kHighBit, kVersionResourceName, true, &languages) ||
        !(languages & kHighBit))
        return false;
    if (!PickEntry(languages & ~kHighBit, std::nullopt, true, &leaf) || (leaf & kHighBit))
        return false;

    const std::uint64_t leafRva = std::uint64_t{resourceRva_} + leaf;
    if (leafRva + 8 > 0xFFFFFFFFu) return false;
    std::uint32_t dataRva = 0, dataSize = 0;
    if (!ReadRva32(static_cast<std::uint32_t>(leafRva), &dataRva) ||
        !ReadRva32(static_cast<std::uint32_t>(leafRva + 4), &dataSize) || dataSize == 0)
        return false;
    const std::uint32_t size = std::min(dataSize, kMaxVersionResource);
    std::uint64_t offset = 0;
    if (!Map(dataRva, size, &offset)) return false;
    data->resize(size);
    if (!src_.Read(offset, data->data(), size)) {
        data->clear();
        return false;
    }
    return true;
}

}  // namespace

bool FindVersionResource(const ByteSource& image, std::vector<std::uint8_t>* data) {
    Image pe(image);
    return pe.ReadHeaders() && pe.FindVersion(data);
}

}  // namespace zelgeo::platform
