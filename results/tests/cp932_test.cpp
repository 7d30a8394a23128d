// The encoder copies ASCII itself and hands only the other stretches to iconv: its output
// must be what one iconv call over the whole text gives, and its failures must name the
// same offset and leave the output as it was.
#include <iconv.h>

#include <string>

#include <gtest/gtest.h>

#include "results/Cp932.h"

namespace pelmora {
namespace {

// The whole text through one iconv call, the reference.
std::optional<std::string> IconvWhole(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(utf8.size() + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Cp932Encoder, EveryAsciiByteIsWhatIconvGives) {
    Cp932Encoder encoder;
    ASSERT_TRUE(encoder.ok());
    for (int c = 0; c < 0x80; ++c) {
        const std::string text(1, static_cast<char>(c));
        std::string out;
        ASSERT_TRUE(encoder.Append(text, out)) << c;
        EXPECT_EQ(out, IconvWhole(text)) << c;
    }
}

struct MixedCase {
    const char* name;
    std::string utf8;
    bool converts;
    std::size_t badOffset;  // when it does not
};

class Cp932Mixed : public ::testing::TestWithParam<MixedCase> {};

TEST_P(Cp932Mixed, AgreesWithOneIconvCall) {
    const MixedCase& c = GetParam();
    Cp932Encoder encoder;
    std::string out = "kept";
    std::size_t bad = 12345;
    EXPECT_EQ(encoder.Append(c.utf8, out, &bad), c.converts);
    if (c.converts) {
        EXPECT_EQ(out, "kept" + IconvWhole(c.utf8).value());
    } else {
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(bad, c.badOffset);
        EXPECT_FALSE(IconvWhole(c.utf8).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932Mixed,
    ::testing::Values(MixedCase{"empty", "", true, 0},
                      MixedCase{"record", "A01,,1,P1,-34512.345,12345.678,", true, 0},
                      MixedCase{"japanese_between_ascii", "A01,,1,建物 南西角,1.5,", true, 0},
                      MixedCase{"japanese_only", "基準点", true, 0},
                      MixedCase{"fullwidth_then_ascii", "ＡＢ12", true, 0},
                      MixedCase{"not_in_code_page",
                                "ab\xF0\x9F\x98\x80"
                                "cd",
                                false, 2},
                      MixedCase{"cut_before_ascii",
                                "ab\xE5\xBB"
                                "cd",
                                false, 2},
                      MixedCase{"stray_continuation", "abc\x80", false, 3},
                      MixedCase{"second_stretch_bad", "点a\xE2\x82\xAC", false, 4},
                      // ASCII is scanned a word of eight bytes at a time: stretches beyond
                      // it found within and after whole words.
                      MixedCase{"japanese_within_words", "0123456789点abcdefghijklmnop点q", true,
                                0},
                      MixedCase{"bad_after_words", "0123456789abcdefg\x80", false, 17}),
    [](const ::testing::TestParamInfo<MixedCase>& info) { return std::string(info.param.name); });

// The character a failure message names: the whole of it, as the codec reads it.
TEST(CharacterAt, GivesTheWholeCharacterAtTheOffset) {
    struct Case {
        std::string_view text;
        std::size_t offset;
        std::string_view character;
    };
    const Case cases[] = {
        {"ab", 1, "b"},
        {"a点b", 1, "点"},
        {"a\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80"},
        {"ab", 2, ""},
        {"ab", 7, ""},
        {"a\xE5\xBB", 1, "\xE5"},  // a cut sequence: its first byte alone
        {"a\x80\x80", 1, "\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterAt(c.text, c.offset), c.character) << c.text << " at " << c.offset;
}

}  // namespace
}  // namespace pelmora
