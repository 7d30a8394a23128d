// The text codec every part of the library and the simulated host use: what is well formed,
// how ill-formed bytes are counted and replaced, and UTF-16 both ways.
#include "text/Unicode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// The same character, U+FFFD, in both encodings: r is one UTF-16 unit, r8 three bytes.
const std::u16string r = u"\xFFFD";
const std::string r8 = "\xEF\xBF\xBD";

// Every character DecodeUtf8 reads in the text, walking as the callers walk.
std::vector<Utf8Char> Decode(std::string_view text) {
    std::vector<Utf8Char> out;
    // The step runs after the push, so out.back() is the character just read and out is not empty.
    for (std::size_t i = 0; i < text.size(); i += out.back().length)
        out.push_back(DecodeUtf8(text, i));
    return out;
}

TEST(Unicode, Utf8EdgeCases) {
    struct Case {
        const char* what;
        std::string utf8;
        bool valid;
        std::u16string utf16;  // what it becomes, one U+FFFD per ill-formed byte
    };
    // Literals are split after some hex escapes because a following letter such as b would be read
    // as another hex digit. The string with a NUL needs its length given, or it would end at the
    // NUL. In "a\xE6\xB8" the lead E6 asks for three bytes and two are left, so E6 is taken alone,
    // then B8 is a stray: three characters in all.
    const Case cases[] = {
        {"empty", "", true, u""},
        {"ASCII", "P1", true, u"P1"},
        {"NUL inside", std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
        {"last one-byte", "\x7F", true, u"\x7F"},
        {"first two-byte", "\xC2\x80", true, u"\x0080"},
        {"last two-byte", "\xDF\xBF", true, u"\x07FF"},
        {"first three-byte", "\xE0\xA0\x80", true, u"\x0800"},
        {"Japanese", "測点２", true, u"測点２"},
        {"before the surrogates", "\xED\x9F\xBF", true, u"\xD7FF"},
        {"after the surrogates", "\xEE\x80\x80", true, u"\xE000"},
        {"U+FFFF", "\xEF\xBF\xBF", true, u"\xFFFF"},
        {"first four-byte", "\xF0\x90\x80\x80", true, u"\xD800\xDC00"},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true, u"\xDBFF\xDFFF"},
        {"overlong two-byte", "\xC0\xAF", false, r + r},
        {"overlong two-byte C1", "\xC1\xBF", false, r + r},
        {"overlong three-byte", "\xE0\x80\xAF", false, r + r + r},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", false, r + r + r + r},
        {"high surrogate", "\xED\xA0\x80", false, r + r + r},
        {"low surrogate", "\xED\xBF\xBF", false, r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, r + r + r + r},
        {"lead beyond F4", "\xF5\x80\x80\x80", false, r + r + r + r},
        {"FF",
         "\xFF"
         "b",
         false, r + u"b"},
        {"stray continuation",
         "a\x80"
         "b",
         false, u"a" + r + u"b"},
        {"cut at the end", "a\xE6\xB8", false, u"a" + r + r},
        {"cut four-byte at the end", "\xF0\x9F\x98", false, r + r + r},
        {"cut by ASCII",
         "\xE6"
         "a\xB8",
         false, r + u"a" + r},
        {"cut by a new lead", "\xE6\xE6\xB8\xAC", false, r + u"測"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        // Each ill-formed byte is one character of its own, as column widths count it.
        const std::vector<Utf8Char> chars = Decode(c.utf8);
        EXPECT_EQ(CountCodePoints(c.utf8), chars.size());
        std::size_t units = 0;
        for (const Utf8Char& ch : chars) {
            // Holds only while no case contains a genuine U+FFFD, which would be valid and still
            // equal the replacement character.
            EXPECT_EQ(ch.valid, ch.codePoint != kReplacementCharacter);
            if (!ch.valid) {
                EXPECT_EQ(ch.length, 1u);
            }
            // A character above U+FFFF takes a surrogate pair, so U+10FFFF counts as two units.
            units += ch.codePoint > 0xFFFF ? 2 : 1;
        }
        EXPECT_EQ(units, c.utf16.size());
        // Only well-formed text can make the round trip: a replaced byte comes back as EF BF BD,
        // not as itself.
        if (c.valid) {
            EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
        }
    }
}

TEST(Unicode, EncodesEveryScalarValueAndReplacesTheRest) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (!IsScalarValue(c)) continue;
        const std::string bytes = EncodeUtf8(c);
        const Utf8Char back = DecodeUtf8(bytes, 0);
        // ASSERT stops at the first bad value; EXPECT could report more than a million.
        ASSERT_TRUE(back.valid && back.codePoint == c && back.length == bytes.size())
            << static_cast<unsigned>(c);
        // The size must be the shortest possible: U+07FF takes two bytes and U+0800 three.
        ASSERT_EQ(bytes.size(), c < 0x80      ? 1u
                                : c < 0x800   ? 2u
                                : c < 0x10000 ? 3u
                                              : 4u)
            << static_cast<unsigned>(c);
    }
    // Both ends of the high and the low surrogate range, the first value past U+10FFFF, and two
    // far beyond it.
    for (char32_t c : {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(EncodeUtf8(c), r8) << static_cast<unsigned>(c);
}

TEST(Unicode, UnpairedUtf16SurrogatesBecomeReplacementCharacters) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // In D83D D83D DE00 the first unit is followed by another high surrogate, so it alone is
    // replaced and the second still pairs with DE00: 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    const Case cases[] = {
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {u"\xD800", r8},
        {u"\xDC00x", r8 + "x"},
        {u"\xDE00\xD83D", r8 + r8},  // reversed pair
        {u"\xD83D\xD83D\xDE00", r8 + "\xF0\x9F\x98\x80"},
        {u"a\xD83D"
         u"b",
         "a" + r8 + "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(c.utf16)));
    }
}

TEST(Unicode, OffsetsAndPrefixesNeverCutACharacter) {
    struct Case {
        std::string text;
        std::size_t limit;  // characters for the offset, bytes for the prefix
        std::size_t offset;
        std::size_t prefix;
    };
    // The one limit is read in two ways. For 測点 with limit 4, the offset stops at the end of the
    // text, byte 6, as there are only two characters; the prefix keeps the first 3 bytes, since
    // the second character would end at 6, past 4.
    const Case cases[] = {
        {"abc", 2, 2, 2},
        {"abc", 9, 3, 3},
        {"測点", 1, 3, 0},
        {"測点", 4, 6, 3},
        {"a測", 3, 4, 1},
        {"\xF0\x9F\x98\x80z", 1, 4, 0},
        {"\x80\x80\x80", 2, 2, 2},  // ill-formed bytes are characters of their own
        {"\xE6\xB8"
         "a",
         1, 1, 1},  // a cut sequence keeps its bytes apart
        {"", 3, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8CharOffset(c.text, c.limit), c.offset) << c.text;
        EXPECT_EQ(Utf8PrefixLength(c.text, c.limit), c.prefix) << c.text;
    }
}

}  // namespace
}  // namespace pelmora
