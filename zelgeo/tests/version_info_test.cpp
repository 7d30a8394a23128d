// The version lookup on files: pe_writer images read through the platform's version calls
// (the system's on Windows, the library's own reader elsewhere).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pe_writer.h"
#include "platform/version_info.h"
#include "version_images.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;
using pe_writer::Bytes;
using pe_writer::StringTable;
using version_images::kUsual;
using version_images::MakeImage;

// A file in the temporary folder, removed at the end of the test.
class TempFile {
  public:
    explicit TempFile(const Bytes& bytes) {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zelgeo_version_" + version_images::ProcessTag() + "_" + std::to_string(++serial) +
                 ".dll");
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// ---- GetProductVersion on files -----------------------------------------------------

struct LookupCase {
    const char* name;
    std::vector<StringTable> tables;
    const char* expected;  // null: not found
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class ProductVersionLookup
    : public ::testing::TestWithParam<std::tuple<LookupCase, bool /*pe32Plus*/>> {};

// Runs each table in both PE32 and PE32+ form. The headers of the two formats differ in layout,
// but the answer has to be the same.
TEST_P(ProductVersionLookup, ReadsTheJapaneseTable) {
    const auto& [c, pe32Plus] = GetParam();
    const TempFile file(MakeImage(c.tables, pe32Plus).bytes);
    char out[260];
    // The filler shows whether a failed call wrote to the buffer; both its first and its last byte
    // are checked.
    std::memset(out, '#', sizeof out);
    const int result = GetProductVersion(file.Path().c_str(), out);
    if (c.expected == nullptr) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(out[0], '#') << "out is left untouched";
        EXPECT_EQ(out[259], '#');
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_STREQ(out, c.expected);
    }
}

// FileVersion is tried before ProductVersion, and an empty FileVersion counts as absent. In
// OtherTableFirst the FileVersion of 040904b0 is passed over although it comes first, and the
// ProductVersion of 041104b0 answers. In UnmappableCharacters the last character takes two UTF-16
// units but yields a single question mark.
const LookupCase kLookups[] = {
    {"FileVersionWins", kUsual, "3, 1, 0, 3"},
    {"ProductVersionWhenNoFileVersion",
     {{u"041104b0", {{u"ProductVersion", u"2, 0, 0, 1"}}}},
     "2, 0, 0, 1"},
    {"ProductVersionWhenFileVersionEmpty",
     {{u"041104b0", {{u"FileVersion", u""}, {u"ProductVersion", u"2, 0"}}}},
     "2, 0"},
    {"NeitherString", {{u"041104b0", {{u"CompanyName", u"Tavomark"}}}}, nullptr},
    {"OtherTableIsNotRead", {{u"040904b0", {{u"FileVersion", u"9, 9, 9, 9"}}}}, nullptr},
    {"OtherTableFirst",
     {{u"040904b0", {{u"FileVersion", u"9, 9, 9, 9"}}},
      {u"041104b0", {{u"ProductVersion", u"3, 1"}}}},
     "3, 1"},
    {"NoStringTables", {}, nullptr},
    // 第３版 in code page 932.
    {"JapaneseText",
     {{u"041104b0", {{u"FileVersion", u"\u7B2C\uFF13\u7248"}}}},
     "\x91\xE6\x82\x52\x94\xC5"},
    // é is not in code page 932; a character beyond the basic plane never is.
    {"UnmappableCharacters",
     {{u"041104b0", {{u"FileVersion", u"1.0\u00E9-\U0001F600"}}}},
     "1.0?-?"},
};

INSTANTIATE_TEST_SUITE_P(Tables, ProductVersionLookup,
                         ::testing::Combine(::testing::ValuesIn(kLookups), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names must be unique within a suite, so the format is added to
                             // the case name.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Pe32Plus" : "_Pe32");
                         });

TEST(ProductVersionLookup, FilesWithoutVersionLeaveOutUntouched) {
    const TempFile empty(Bytes{});
    const TempFile text(Bytes{'M', 'Z', 'h', 'e', 'l', 'l', 'o'});
    pe_writer::ImageOptions options;
    options.withResources = false;
    const TempFile noResources(pe_writer::BuildImage(options).bytes);
    const std::string missing = empty.Path() + ".missing";
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (const std::string& path :
         {empty.Path(), text.Path(), noResources.Path(), missing, folder}) {
        char out[260] = "unchanged";
        EXPECT_EQ(GetProductVersion(path.c_str(), out), 0) << path;
        EXPECT_STREQ(out, "unchanged");
    }
    char out[260] = "unchanged";
    EXPECT_EQ(GetProductVersion("\x91", out), 0) << "a lead byte without its trail byte";
    EXPECT_EQ(GetProductVersion(nullptr, out), 0);
    EXPECT_EQ(GetProductVersion(noResources.Path().c_str(), nullptr), 0);
    EXPECT_STREQ(out, "unchanged");
}

// The limit is 259 bytes of text plus a NUL. After 257 ASCII bytes a two-byte character just fits,
// making 259. After 258 it would need 260, so it is dropped whole and 258 remain. With 257, the
// character and a z, only the z is lost.
struct LongCase {
    std::size_t asciiBefore;
    std::u16string tail;
    const char* tailCp932;
    std::size_t expectedLength;
};

void PrintTo(const LongCase& c, std::ostream* os) {
    *os << c.asciiBefore << " ASCII bytes and " << std::strlen(c.tailCp932) << " more";
}

class LongVersionString : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongVersionString, IsCutAtACharacterWithinTheBuffer) {
    const auto& c = GetParam();
    const std::u16string value = std::u16string(c.asciiBefore, u'7') + c.tail;
    const std::string converted = std::string(c.asciiBefore, '7') + c.tailCp932;
    const TempFile file(MakeImage({{u"041104b0", {{u"FileVersion", value}}}}).bytes);
    // Longer than the 260 bytes the function may use, so that the loop at the end can see an
    // overrun.
    char out[300];
    std::memset(out, '#', sizeof out);
    // Has to be fatal: after a failure the buffer holds only filler without a NUL, and reading it
    // as a string would run past its end.
    ASSERT_EQ(GetProductVersion(file.Path().c_str(), out), 1);
    EXPECT_EQ(std::string(out), converted.substr(0, c.expectedLength));
    for (std::size_t i = 260; i < sizeof out; ++i)
        ASSERT_EQ(out[i], '#') << "written beyond the 260-byte buffer at " << i;
}

// あ is the two bytes 82 A0 in code page 932.
INSTANTIATE_TEST_SUITE_P(Boundaries, LongVersionString,
                         ::testing::Values(LongCase{259, u"", "", 259}, LongCase{400, u"", "", 259},
                                           LongCase{257, u"\u3042", "\x82\xA0", 259},
                                           LongCase{258, u"\u3042", "\x82\xA0", 258},
                                           LongCase{257, u"\u3042z", "\x82\xA0z", 259}));

// ---- The version calls --------------------------------------------------------------

TEST(VersionCalls, SizeFillAndQueryOnAFile) {
    const TempFile file(MakeImage(kUsual, true).bytes);
    // A nonzero start value proves that the call itself sets the handle to 0.
    win::DWORD handle = 77;
    const win::DWORD size = win::GetFileVersionInfoSizeA(file.Path().c_str(), &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    // The eight extra bytes are a guard zone. Their filler must survive a call that is told the
    // true size.
    std::vector<std::uint8_t> block(size + 8, 0xEE);
    EXPECT_EQ(win::GetFileVersionInfoA(file.Path().c_str(), 0, size - 1, block.data()), win::FALSE)
        << "a short buffer is refused, not filled in part";
    EXPECT_EQ(block[0], 0xEE);
    ASSERT_EQ(win::GetFileVersionInfoA(file.Path().c_str(), 0, size, block.data()), win::TRUE);
    for (std::size_t i = size; i < block.size(); ++i)
        ASSERT_EQ(block[i], 0xEE) << "written beyond the stated size";

    void* found = nullptr;
    win::UINT length = 0;
    // The path of a single backslash asks for the root value, the fixed 52-byte structure, not for
    // a string.
    ASSERT_TRUE(win::VerQueryValueA(block.data(), "\\", &found, &length));
    ASSERT_EQ(length, 52u);
    std::uint32_t signature = 0, fileVersionMs = 0;
    // Copied with memcpy because found is a plain byte address with no promise of alignment. The
    // field at offset 8 holds the major version in its high half and the minor in its low half, so
    // 3.1 reads 0x00030001.
    std::memcpy(&signature, found, 4);
    std::memcpy(&fileVersionMs, static_cast<char*>(found) + 8, 4);
    EXPECT_EQ(signature, 0xFEEF04BDu);
    EXPECT_EQ(fileVersionMs, 0x00030001u);

    ASSERT_TRUE(win::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &found, &length));
    ASSERT_EQ(length, 4u);
    const auto* translation = static_cast<const std::uint8_t*>(found);
    // The two numbers are stored low byte first, so they are put together by hand, independent of
    // the host's byte order.
    EXPECT_EQ(translation[0] | translation[1] << 8, 0x0411);
    EXPECT_EQ(translation[2] | translation[3] << 8, 0x04B0);

    EXPECT_EQ(win::GetFileVersionInfoSizeA((file.Path() + "x").c_str(), &handle), 0u);
}

}  // namespace
