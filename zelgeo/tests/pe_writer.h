// Builds small Windows executable images in memory for the version-resource tests: a
// VS_VERSIONINFO tree writer and a PE32 / PE32+ writer with a .text and a .rsrc section,
// plus the offsets a test needs to damage an image on purpose.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pe_writer {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void Append16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void AppendText(Bytes& b, std::u16string_view text) {
    for (char16_t c : text)
        Append16(b, c);
    Append16(b, 0);
}

inline void PadTo4(Bytes& b) {
    while (b.size() % 4 != 0)
        b.push_back(0);
}

// One node of a VS_VERSIONINFO tree.
struct Node {
    std::u16string key;
    bool text = true;
    std::u16string textValue;  // text nodes; an empty one is written without value
    Bytes binaryValue;         // binary nodes
    std::vector<Node> children;
};

inline void AppendNode(Bytes& out, const Node& node) {
    const std::size_t start = out.size();
    const bool hasText = node.text && !node.textValue.empty();
    Append16(out, 0);  // wLength, set below
    Append16(out, static_cast<std::uint16_t>(node.text ? (hasText ? node.textValue.size() + 1 : 0)
                                                       : node.binaryValue.size()));
    Append16(out, node.text ? 1 : 0);
    AppendText(out, node.key);
    PadTo4(out);
    if (hasText) AppendText(out, node.textValue);
    if (!node.text) out.insert(out.end(), node.binaryValue.begin(), node.binaryValue.end());
    for (const Node& child : node.children) {
        PadTo4(out);
        AppendNode(out, child);
    }
    Put16(out, start, static_cast<std::uint16_t>(out.size() - start));
}

using Strings = std::vector<std::pair<std::u16string, std::u16string>>;
struct StringTable {
    std::u16string block;  // e.g. u"041104b0"
    Strings strings;
};

// VS_FIXEDFILEINFO of version 3.1.0.3.
inline Bytes FixedFileInfo() {
    Bytes b(52, 0);
    Put32(b, 0, 0xFEEF04BD);
    Put32(b, 4, 0x00010000);
    Put32(b, 8, 0x00030001);   // file version MS: 3.1
    Put32(b, 12, 0x00000003);  // file version LS: 0.3
    Put32(b, 16, 0x00030001);
    Put32(b, 20, 0x00000003);
    return b;
}

// A complete tree: the fixed info, a StringFileInfo with the given tables and a
// VarFileInfo naming Japanese, Unicode.
inline Node VersionInfo(const std::vector<StringTable>& tables) {
    Node fileInfo{u"StringFileInfo", true, {}, {}, {}};
    for (const auto& table : tables) {
        Node t{table.block, true, {}, {}, {}};
        for (const auto& [name, value] : table.strings)
            t.children.push_back(Node{name, true, value, {}, {}});
        fileInfo.children.push_back(t);
    }
    Node translation{u"Translation", false, {}, Bytes{0x11, 0x04, 0xB0, 0x04}, {}};
    Node varInfo{u"VarFileInfo", true, {}, {}, {translation}};
    return Node{u"VS_VERSION_INFO", false, {}, FixedFileInfo(), {fileInfo, varInfo}};
}

inline Bytes Serialize(const Node& root) {
    Bytes out;
    AppendNode(out, root);
    return out;
}

// Offset of the first occurrence of a UTF-16 key in b, or npos.
inline std::size_t FindKey(const Bytes& b, std::u16string_view key) {
    Bytes pattern;
    for (char16_t c : key)
        Append16(pattern, c);
    for (std::size_t i = 0; i + pattern.size() <= b.size(); ++i)
        if (std::equal(pattern.begin(), pattern.end(), b.begin() + i)) return i;
    return std::string::npos;
}

struct ImageOptions {
    bool pe32Plus = false;
    bool withResources = true;  // false: no .rsrc section and an empty resource directory
    Bytes versionResource;      // the data of the RT_VERSION resource
    std::uint16_t nameId = 1;
    // Other resource types listed around RT_VERSION; their entries lead nowhere valid, so
    // an image is only read right when they are passed over.
    bool otherTypes = true;
};

struct Image {
    Bytes bytes;
    std::size_t peHeader = 0;        // file offset of "PE\0\0"
    std::size_t optionalHeader = 0;  // file offset of the optional header
    std::size_t sectionTable = 0;
    std::size_t resourceFile = 0;            // file offset of the .rsrc section
    std::size_t versionData = 0;             // file offset of the version resource data
    std::size_t dataEntry = 0;               // file offset of its IMAGE_RESOURCE_DATA_ENTRY
    std::size_t typeDirectory = 0;           // file offset of the root resource directory
    std::size_t rvaCountField = 0;           // NumberOfRvaAndSizes
    std::size_t resourceDirectoryField = 0;  // RVA of the resource data directory
    std::size_t versionDataEnd() const { return versionData + versionSize; }
    std::size_t versionSize = 0;
};

constexpr std::uint32_t kTextRva = 0x1000;
constexpr std::uint32_t kResourceRva = 0x2000;
constexpr std::size_t kFileAlign = 0x200;
constexpr std::uint32_t kCodeSection = 0x60000020;  // code, executable, readable
constexpr std::uint32_t kDataSection = 0x40000040;  // initialised data, readable

inline std::size_t AlignUp(std::size_t n, std::size_t a) {
    return (n + a - 1) / a * a;
}

// The .rsrc section: type directory -> name directory -> language directory -> data entry
// -> data, all offsets relative to the section start, as the format has them.
inline Bytes ResourceSection(const ImageOptions& o, std::size_t* dataEntry, std::size_t* data) {
    Bytes r;
    auto directory = [&r](std::uint16_t ids) {
        const std::size_t at = r.size();
        r.resize(at + 16 + 8 * ids, 0);
        Put16(r, at + 14, ids);
        return at;
    };
    const std::uint32_t kSub = 0x80000000u;
    const std::uint32_t kNowhere = kSub | 0x7FFFFF00u;
    const std::uint16_t typeCount = o.otherTypes ? 3 : 1;
    const std::size_t types = directory(typeCount);
    const std::size_t names = directory(1);
    const std::size_t languages = directory(1);
    std::size_t entry = types + 16;
    if (o.otherTypes) {  // RT_ICON before, RT_MANIFEST after, ordered by id as in real images
        Put32(r, entry, 3);
        Put32(r, entry + 4, kNowhere);
        entry += 8;
    }
    Put32(r, entry, 16);
    Put32(r, entry + 4, kSub | static_cast<std::uint32_t>(names));
    if (o.otherTypes) {
        Put32(r, entry + 8, 24);
        Put32(r, entry + 12, kNowhere);
    }
    Put32(r, names + 16, o.nameId);
    Put32(r, names + 20, kSub | static_cast<std::uint32_t>(languages));
    Put32(r, languages + 16, 0x0411);
    *dataEntry = r.size();
    Put32(r, languages + 20, static_cast<std::uint32_t>(*dataEntry));
    r.resize(r.size() + 16, 0);
    *data = r.size();
    Put32(r, *dataEntry, kResourceRva + static_cast<std::uint32_t>(*data));
    Put32(r, *dataEntry + 4, static_cast<std::uint32_t>(o.versionResource.size()));
    r.insert(r.end(), o.versionResource.begin(), o.versionResource.end());
    return r;
}

inline Image BuildImage(const ImageOptions& o) {
    Image img;
    Bytes& b = img.bytes;
    b.assign(kFileAlign, 0);  // headers
    b[0] = 'M';
    b[1] = 'Z';
    img.peHeader = 0x40;
    Put32(b, 0x3C, static_cast<std::uint32_t>(img.peHeader));
    b[0x40] = 'P';
    b[0x41] = 'E';
    const std::size_t coff = img.peHeader + 4;
    const std::uint16_t sections = o.withResources ? 2 : 1;
    const std::uint16_t optionalSize = o.pe32Plus ? 240 : 224;
    Put16(b, coff, o.pe32Plus ? 0x8664 : 0x014C);
    Put16(b, coff + 2, sections);
    Put16(b, coff + 16, optionalSize);
    Put16(b, coff + 18, 0x2102);  // executable, DLL
    img.optionalHeader = coff + 20;
    const std::size_t opt = img.optionalHeader;
    Put16(b, opt, o.pe32Plus ? 0x20B : 0x10B);
    Put32(b, opt + 32, 0x1000);  // section alignment
    Put32(b, opt + 36, static_cast<std::uint32_t>(kFileAlign));
    Put32(b, opt + 60, static_cast<std::uint32_t>(kFileAlign));  // size of headers
    const std::size_t countAt = opt + (o.pe32Plus ? 108 : 92);
    Put32(b, countAt, 16);
    img.rvaCountField = countAt;
    img.resourceDirectoryField = countAt + 4 + 2 * 8;
    img.sectionTable = opt + optionalSize;

    // .text: a little code-sized filler.
    // Characteristics: readable code, readable initialised data. A loader that maps the
    // image (the system's version calls do) refuses to read a section without them.
    auto section = [&](int index, const char* name, std::uint32_t rva, std::size_t size,
                       std::size_t raw, std::uint32_t characteristics) {
        const std::size_t at = img.sectionTable + 40 * index;
        for (int i = 0; name[i] != '\0'; ++i)
            b[at + i] = static_cast<std::uint8_t>(name[i]);
        Put32(b, at + 8, static_cast<std::uint32_t>(size));
        Put32(b, at + 12, rva);
        Put32(b, at + 16, static_cast<std::uint32_t>(AlignUp(size, kFileAlign)));
        Put32(b, at + 20, static_cast<std::uint32_t>(raw));
        Put32(b, at + 36, characteristics);
    };
    section(0, ".text", kTextRva, 0x10, kFileAlign, kCodeSection);
    b.resize(2 * kFileAlign, 0);
    b[kFileAlign] = 0xC3;  // ret

    std::uint32_t imageEnd = kResourceRva;
    if (o.withResources) {
        std::size_t dataEntry = 0, data = 0;
        const Bytes rsrc = ResourceSection(o, &dataEntry, &data);
        img.resourceFile = b.size();
        img.typeDirectory = img.resourceFile;
        img.dataEntry = img.resourceFile + dataEntry;
        img.versionData = img.resourceFile + data;
        img.versionSize = o.versionResource.size();
        section(1, ".rsrc", kResourceRva, rsrc.size(), img.resourceFile, kDataSection);
        b.insert(b.end(), rsrc.begin(), rsrc.end());
        b.resize(AlignUp(b.size(), kFileAlign), 0);
        Put32(b, img.resourceDirectoryField, kResourceRva);
        Put32(b, img.resourceDirectoryField + 4, static_cast<std::uint32_t>(rsrc.size()));
        imageEnd = kResourceRva + static_cast<std::uint32_t>(AlignUp(rsrc.size(), 0x1000));
    }
    Put32(b, opt + 56, imageEnd);  // size of image
    return img;
}

}  // namespace pe_writer
