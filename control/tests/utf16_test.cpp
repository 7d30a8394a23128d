// The UTF-16 codec of the platform boundary: well-formed text both ways unchanged,
// ill-formed input replaced rather than passed on or stopped at.
#include <string>

#include <gtest/gtest.h>

#include "control/Utf16.h"
#include "control/Utf8.h"

namespace pelmora {
namespace {

TEST(Utf16, WellFormedTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"P1", u"P1"},
        {"\x7F", u"\x7F"},
        {"\xC2\x80", u"\x0080"},
        {"測点２", u"測点２"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},                 // beyond the basic plane: a pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},                 // U+10FFFF
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL inside a BSTR
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, IllFormedInputBecomesReplacementCharacters) {
    const std::u16string r = u"\xFFFD";
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case fromUtf8[] = {
        {"\x80", r},                          // stray continuation byte
        {"a\xE6\xB8", u"a" + r + r},          // cut sequence: each byte replaced
        {"\xC0\xAF", r + r},                  // overlong
        {"\xED\xA0\x80", r + r + r},          // an encoded surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xFF"
         "b",
         r + u"b"},
    };
    for (const Case& c : fromUtf8)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);

    const std::string r8 = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), r8);
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00x"), r8 + "x");
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xD83D\xDE00"), r8 + "\xF0\x9F\x98\x80");
    EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(u"\xDFFF\xD800")));
}

}  // namespace
}  // namespace pelmora
