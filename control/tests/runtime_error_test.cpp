/*
 * Checks how a runtime error number becomes the text a user reads. The first test takes a list of
 * numbers and wants a distinct, letter-free text for each; the second adds a detail and wants it
 * joined on after a full-width colon.
 */
#include "control/RuntimeError.h"

#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace pelmora::testing {
namespace {

// Every number the library raises, as the user may see it: in Japanese, each its own.
TEST(RuntimeErrorDescriptions, EveryNumberRaisedHasItsOwnJapaneseText) {
    const int32_t raised[] = {
        kErrInvalidCall,    kErrOverflow,     kErrOutOfMemory, kErrSubscriptOutOfRange,
        kErrDivisionByZero, kErrTypeMismatch, kErrInternal,    kErrObjectNotSet};
    std::set<std::string> seen;
    for (const int32_t number : raised) {
        SCOPED_TRACE(number);
        const std::string text = StandardErrorDescription(number);
        EXPECT_NE(text, StandardErrorDescription(-1)) << "not the text of an unknown number";
        // Works byte by byte: in UTF-8 the bytes of a Japanese character all lie at 0x80 or above,
        // so none can pass for an ASCII letter.
        for (const char c : text)
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << text;
        EXPECT_TRUE(seen.insert(text).second) << "shared with another number: " << text;
        EXPECT_EQ(RuntimeError(number).what(), text);
    }
}

TEST(RuntimeErrorDescriptions, ADetailFollowsTheTextOfTheNumber) {
    const RuntimeError e(kErrTypeMismatch, "「x」");
    EXPECT_EQ(e.number(), kErrTypeMismatch);
    EXPECT_EQ(std::string(e.what()), StandardErrorDescription(kErrTypeMismatch) + "：「x」");
}

}  // namespace
}  // namespace pelmora::testing
