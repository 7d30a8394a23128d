// The library's own reader of version resources (the stand-in for the system's version
// calls outside Windows) on images damaged in every way that matters.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pe_writer.h"
#include "platform/posix/version_image.h"
#include "platform/version_info.h"
#include "version_images.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;
using pe_writer::Bytes;
using version_images::kUsual;
using version_images::MakeImage;

// The table name 041104b0 is two hexadecimal words: language 0x0411 (Japanese) and code page
// 0x04B0 (1200, UTF-16).
const char* const kFileVersion = "\\StringFileInfo\\041104b0\\FileVersion";
const char* const kProductVersion = "\\StringFileInfo\\041104b0\\ProductVersion";

// A value read through the block as GetProductVersion reads it (text up to a NUL within
// the stated length), checked to lie wholly inside the block.
std::optional<std::string> QueryString(const Bytes& image, const char* subBlock) {
    // The pointer found below leads into this vector, so the text is copied out before the vector
    // goes.
    std::vector<std::uint8_t> block;
    if (!win::LoadVersionInfo(image.data(), image.size(), &block)) return std::nullopt;
    void* found = nullptr;
    win::UINT length = 0;
    if (!win::VerQueryValueA(block.data(), subBlock, &found, &length)) return std::nullopt;
    const auto* text = static_cast<const char*>(found);
    const auto* begin = reinterpret_cast<const char*>(block.data());
    const auto* end = begin + block.size();
    // text == end is allowed: it is a value of length 0 at the very end of the block.
    EXPECT_TRUE(text >= begin && text <= end);
    EXPECT_LE(length, static_cast<std::size_t>(end - text));
    // The EXPECTs above record a failure and carry on, so the bounds are tested again here to keep
    // strnlen inside the block.
    if (text < begin || length > static_cast<std::size_t>(end - text)) return std::nullopt;
    // Stops at the first NUL or at length, whichever comes first; a text cut off before its NUL is
    // returned as far as it goes.
    return std::string(text, strnlen(text, length));
}

// ---- The version calls on blocks ---------------------------------------------------

TEST(VersionCalls, PathsMatchWithoutCaseAndMissingNamesFail) {
    const Bytes image = MakeImage(kUsual).bytes;
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(win::LoadVersionInfo(image.data(), image.size(), &block));
    void* text = nullptr;
    win::UINT length = 0;
    ASSERT_TRUE(win::VerQueryValueA(block.data(), kProductVersion, &text, &length));
    // "3, 1, 0, 9" has 10 characters, and the NUL makes 11.
    EXPECT_EQ(length, 11u) << "the string's bytes and its NUL";
    EXPECT_STREQ(static_cast<const char*>(text), "3, 1, 0, 9");

    // The two versions differ in their last number, 3 against 9, so a lookup that mixed up the
    // strings would show.
    EXPECT_EQ(QueryString(image, kFileVersion), "3, 1, 0, 3");
    EXPECT_EQ(QueryString(image, "\\stringfileinfo\\041104B0\\fileVERSION"), "3, 1, 0, 3");
    // The leading backslash may be left out.
    EXPECT_EQ(QueryString(image, "StringFileInfo\\041104b0\\CompanyName"), "Tavomark");
    // Three ways to miss: a string the table lacks, a table the block lacks, and a path that goes
    // on below a string, which has no children.
    EXPECT_EQ(QueryString(image, "\\StringFileInfo\\041104b0\\Comments"), std::nullopt);
    EXPECT_EQ(QueryString(image, "\\StringFileInfo\\040904b0\\FileVersion"), std::nullopt);
    EXPECT_EQ(QueryString(image, "\\StringFileInfo\\041104b0\\FileVersion\\More"), std::nullopt);

    // VerQueryValueA is given no block size, so it has to refuse this from the content alone: the
    // root node's length word is 0.
    std::vector<std::uint8_t> notABlock(64, 0);
    EXPECT_FALSE(win::VerQueryValueA(notABlock.data(), kFileVersion, &text, &length));
}

TEST(VersionCalls, AResourceNotNamedOneStillServes) {
    pe_writer::ImageOptions options;
    options.versionResource = pe_writer::Serialize(pe_writer::VersionInfo(kUsual));
    // Version resources normally have the id 1; the lookup has to take the one that is there,
    // whatever its id.
    options.nameId = 7;
    EXPECT_EQ(QueryString(pe_writer::BuildImage(options).bytes, kFileVersion), "3, 1, 0, 3");
}

// ---- Damaged images -----------------------------------------------------------------

struct Damage {
    // Also becomes part of the gtest name, so it must be unique in the table and hold letters,
    // digits or underscores only.
    const char* name;
    // Edits the image in place, using the offsets the writer recorded in it.
    std::function<void(pe_writer::Image&)> apply;
};

// A resource directory has a 16-byte header and then entries of 8 bytes, so this is the second
// type entry. Its id is at +0 and its offset at +4; the top bit of the byte at +7 marks a
// subdirectory.
std::size_t VersionTypeEntry(const pe_writer::Image& img) {
    return img.typeDirectory + 16 + 8;
}

// Ordered from the outermost header inwards, one fault per row. The bare numbers are fields of the
// PE format: 0x3C holds the PE header's position, peHeader + 6 the section count, peHeader + 4 +
// 16 the optional header's size. The magic 0x107 is neither 0x10B (PE32) nor 0x20B (PE32+). Two
// data directories are one too few, since resources have index 2. Type 17 stands where RT_VERSION,
// 16, was. A data entry starts with its address, and its size follows at +4.
const Damage kImageDamages[] = {
    {"NotMz", [](auto& i) { i.bytes[0] = 'X'; }},
    {"PeHeaderBeyondFile", [](auto& i) { pe_writer::Put32(i.bytes, 0x3C, 0xFFFFFFF0u); }},
    {"NoPeSignature", [](auto& i) { i.bytes[i.peHeader + 1] = 'X'; }},
    {"UnknownOptionalHeader", [](auto& i) { pe_writer::Put16(i.bytes, i.optionalHeader, 0x107); }},
    {"TooFewDataDirectories", [](auto& i) { pe_writer::Put32(i.bytes, i.rvaCountField, 2); }},
    {"OptionalHeaderTooSmall",
     [](auto& i) { pe_writer::Put16(i.bytes, i.peHeader + 4 + 16, 100); }},
    {"NoResourceDirectory",
     [](auto& i) { pe_writer::Put32(i.bytes, i.resourceDirectoryField, 0); }},
    {"ResourceDirectoryOutsideSections",
     [](auto& i) { pe_writer::Put32(i.bytes, i.resourceDirectoryField, 0x9000); }},
    {"SectionTableBeyondFile", [](auto& i) { pe_writer::Put16(i.bytes, i.peHeader + 6, 0xFFFF); }},
    {"NoVersionType", [](auto& i) { pe_writer::Put32(i.bytes, VersionTypeEntry(i), 17); }},
    {"VersionTypeNotADirectory", [](auto& i) { i.bytes[VersionTypeEntry(i) + 7] &= 0x7F; }},
    {"TypeEntriesBeyondSection",
     [](auto& i) {
         // None of the real entries is RT_VERSION, and the count claims more than exist.
         pe_writer::Put16(i.bytes, i.typeDirectory + 12, 0xFFFF);
         // The field at +12 counts the named entries; 0xFFFF of them at 8 bytes each would take
         // 524280 bytes. The search finds no match in these three and has to stop at the section's
         // end.
         for (std::size_t k = 0; k < 3; ++k)
             pe_writer::Put32(i.bytes, i.typeDirectory + 16 + 8 * k, 0x80001000u);
     }},
    {"LanguageLeadsToADirectory", [](auto& i) { i.bytes[i.dataEntry - 1] |= 0x80; }},
    {"DataOutsideSections", [](auto& i) { pe_writer::Put32(i.bytes, i.dataEntry, 0x50000); }},
    {"DataSizeZero", [](auto& i) { pe_writer::Put32(i.bytes, i.dataEntry + 4, 0); }},
    {"DataSizeBeyondSection",
     [](auto& i) { pe_writer::Put32(i.bytes, i.dataEntry + 4, 0x7FFFFFFF); }},
    {"DataSizeShorterThanTree", [](auto& i) { pe_writer::Put32(i.bytes, i.dataEntry + 4, 40); }},
    {"RootLongerThanData",
     [](auto& i) {
         // A node starts with three 16-bit words (length, value length, type), and its key follows
         // at +6. Here the length claims 4 bytes more than the data has. In the next rows, 4 is
         // less than the 6-byte header, and 6 + 30 ends right after the 15 characters of
         // VS_VERSION_INFO, before their NUL.
         pe_writer::Put16(i.bytes, i.versionData, static_cast<std::uint16_t>(i.versionSize + 4));
     }},
    {"RootShorterThanItsHeader", [](auto& i) { pe_writer::Put16(i.bytes, i.versionData, 4); }},
    {"RootKeyWithoutEnd", [](auto& i) { pe_writer::Put16(i.bytes, i.versionData, 6 + 30); }},
    {"WrongRootKey", [](auto& i) { i.bytes[i.versionData + 6] = 'W'; }},
};

// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Its instances run as Images/DamagedImage; the plain TESTs named DamagedImage further down are a
// suite of their own and do not use this class.
class DamagedImage : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedImage, HasNoVersionInformation) {
    for (bool pe32Plus : {false, true}) {
        // Built anew each round because apply changes it. PE32+ has a longer optional header, so
        // the fields behind it lie elsewhere.
        pe_writer::Image image = MakeImage(kUsual, pe32Plus);
        GetParam().apply(image);
        std::vector<std::uint8_t> block;
        EXPECT_FALSE(win::LoadVersionInfo(image.bytes.data(), image.bytes.size(), &block))
            << (pe32Plus ? "PE32+" : "PE32");
    }
}

INSTANTIATE_TEST_SUITE_P(Images, DamagedImage, ::testing::ValuesIn(kImageDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Offset of the String node keyed `key` in the image.
std::size_t StringNode(const pe_writer::Image& img, std::u16string_view key) {
    // FindKey gives the position of the key's text; the three header words before it take 6 bytes.
    return pe_writer::FindKey(img.bytes, key) - 6;
}

struct TreeDamage {
    const char* name;
    std::function<void(pe_writer::Image&)> apply;
    // What QueryString should give for kFileVersion; nullopt when the lookup has to fail.
    std::optional<std::string> fileVersion;
};

// The header word at +0 is the node's length and the one at +2 its value's length. A length of 0
// matters because a reader that steps from node to node by it would never move on.
const TreeDamage kTreeDamages[] = {
    {"StringOfLengthZero",
     [](auto& i) { pe_writer::Put16(i.bytes, StringNode(i, u"FileVersion"), 0); }, std::nullopt},
    {"StringRunsPastItsTable",
     [](auto& i) { pe_writer::Put16(i.bytes, StringNode(i, u"FileVersion"), 0xFFF0); },
     std::nullopt},
    {"TableRunsPastItsParent",
     [](auto& i) {
         pe_writer::Put16(i.bytes, pe_writer::FindKey(i.bytes, u"041104b0") - 6, 0xFFF0);
     },
     std::nullopt},
    // Text counted beyond its node: what the node holds is read, up to the NUL.
    {"TextLengthBeyondNode",
     [](auto& i) { pe_writer::Put16(i.bytes, StringNode(i, u"FileVersion") + 2, 0x7FFF); },
     "3, 1, 0, 3"},
    // The node ends in the middle of its text: the text is cut there, not read on.
    {"NodeEndsInsideText",
     [](auto& i) {
         // The key FileVersion is 11 characters and a NUL, 24 bytes; with the header that makes
         // 30, padded to 32 for alignment. The 4 bytes left hold the two UTF-16 characters "3,".
         const std::size_t node = StringNode(i, u"FileVersion");
         pe_writer::Put16(i.bytes, node, 6 + 24 + 2 + 4);  // header, key, padding, "3,"
     },
     "3,"},
};

void PrintTo(const TreeDamage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedTree : public ::testing::TestWithParam<TreeDamage> {};

TEST_P(DamagedTree, IsNeverReadBeyond) {
    pe_writer::Image image = MakeImage(kUsual);
    GetParam().apply(image);
    EXPECT_EQ(QueryString(image.bytes, kFileVersion), GetParam().fileVersion);
}

INSTANTIATE_TEST_SUITE_P(Trees, DamagedTree, ::testing::ValuesIn(kTreeDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedImage, EveryTruncationBeforeTheDataEndFails) {
    for (bool pe32Plus : {false, true}) {
        const pe_writer::Image image = MakeImage(kUsual, pe32Plus);
        // Starts at 0, where the vector is empty and data() may be null, and ends with the whole
        // image.
        for (std::size_t n = 0; n <= image.bytes.size(); ++n) {
            // A copy of exactly n bytes, so that the sanitizer sees any read past them.
            const Bytes prefix(image.bytes.begin(), image.bytes.begin() + n);
            std::vector<std::uint8_t> block;
            // Tests both directions: too short a prefix must fail, and one that reaches the end of
            // the version data must load, whatever followed it.
            ASSERT_EQ(win::LoadVersionInfo(prefix.data(), prefix.size(), &block),
                      n >= image.versionDataEnd())
                << n << (pe32Plus ? " PE32+" : " PE32");
        }
    }
}

TEST(DamagedImage, FlippedBytesNeverLeadOutsideTheBlock) {
    const pe_writer::Image image = MakeImage(kUsual);
    int stillFound = 0;
    // Bytes from versionDataEnd() on are not needed for loading, as the truncation test shows, so
    // the flips stop there.
    for (std::size_t at = 0; at < image.versionDataEnd(); ++at) {
        // 0xFF inverts the whole byte, 0x80 its top bit (in a top byte, a directory flag or a huge
        // value), and 0x01 moves a length or offset by one.
        for (std::uint8_t flip : {0xFF, 0x80, 0x01}) {
            Bytes damaged = image.bytes;
            damaged[at] ^= flip;
            // QueryString checks that every answer lies inside the block.
            for (const char* path : {kFileVersion, kProductVersion})
                if (QueryString(damaged, path).has_value()) ++stillFound;
        }
    }
    // Most bytes (padding, fields nobody reads) do not matter; the checks above are the test.
    EXPECT_GT(stillFound, 0);
}

}  // namespace
