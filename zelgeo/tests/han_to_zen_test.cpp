/*
 * Checks HanToZen on chosen byte strings, on null arguments and on random bytes. Each WidthCase
 * pairs source bytes with the exact bytes expected, and the parameterised test compares both the
 * text and the returned count. The random test has no expected text and checks only the bounds,
 * the terminator and the count.
 */
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

struct WidthCase {
    std::string src, dst;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << "bytes";
    // Reading the bytes as unsigned char keeps 0xB1 from printing as ffffffb1 where char is
    // signed.
    for (unsigned char b : c.src)
        *os << ' ' << std::hex << static_cast<int>(b);
}

std::string WidthName(const ::testing::TestParamInfo<WidthCase>& info) {
    return case_names::Text(info.param.src);
}

class FullWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FullWidth, ConvertsAndCounts) {
    const auto& c = GetParam();
    // A single byte can become two, plus the terminator: the two bytes B1 31 need 5.
    std::vector<char> dst(2 * c.src.size() + 1, 'Z');
    const int n = HanToZen(c.src.c_str(), dst.data());
    // The count is in bytes, not characters, and leaves out the terminator.
    EXPECT_EQ(n, static_cast<int>(c.dst.size()));
    EXPECT_EQ(std::string(dst.data()), c.dst);
}

// One source literal is split before its A because a hex escape would otherwise take the A as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullWidth,
    ::testing::Values(
        WidthCase{"\xB1\x31", "\x83\x41\x82\x50"},  // half-width A and 1
        WidthCase{"\xB6\xDE", "\x83\x4A\x81\x4A"},  // KA and the voiced mark: two characters
        WidthCase{"A b~\\", "\x82\x60\x81\x40\x82\x82\x81\x50\x81\x8F"},
        WidthCase{"\"'`", "\x81\x68\x81\x66\x81\x65"},
        WidthCase{"\x82\xA0"
                  "A",
                  "\x82\xA0\x82\x60"},                      // two-byte characters pass whole
        WidthCase{"\x83\x5C\x95\x5C", "\x83\x5C\x95\x5C"},  // ... even with a trail byte 0x5C
        WidthCase{"A\x83", "\x82\x60\x83"},                 // a lead byte at the end is kept alone
        WidthCase{"\t\x7F\x80\xA0\xFD\xFE\xFF\r\n", "\t\x7F\x80\xA0\xFD\xFE\xFF\r\n"},
        WidthCase{"", ""}),
    WidthName);

// These plain tests use no fixture; GoogleTest lists the parameterised ones apart, as
// Cases/FullWidth.
TEST(FullWidth, NullTexts) {
    char dst[4] = "xyz";
    EXPECT_EQ(HanToZen(nullptr, dst), 0);
    EXPECT_STREQ(dst, "");
    EXPECT_EQ(HanToZen("A", nullptr), 0);
}

// The caller's buffer of 2 * strlen(src) + 1 bytes is never overrun, whatever the bytes.
TEST(FullWidth, StaysWithinTwiceTheSourcePlusOne) {
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937 rng(42);
    for (int n = 0; n < 5000; ++n) {
        std::string src(1 + rng() % 40, ' ');
        for (auto& c : src)
            c = static_cast<char>(1 + rng() % 255);
        // No source byte is 0, so src.size() equals strlen(src) and this is the documented limit.
        const std::size_t limit = 2 * src.size() + 1;
        std::vector<char> dst(limit + 16, 'Z');
        const int written = HanToZen(src.c_str(), dst.data());
        ASSERT_GE(written, 0);
        // Strictly less, to leave room for the terminator: 40 source bytes allow at most 80
        // written.
        ASSERT_LT(static_cast<std::size_t>(written), limit);
        ASSERT_EQ(dst[written], '\0');
        // Fails if a zero byte was written before the end.
        ASSERT_EQ(std::string(dst.data()).size(), static_cast<std::size_t>(written));
        // The 16 bytes past the limit are guards that must keep their fill.
        for (std::size_t i = limit; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], 'Z');
    }
}

}  // namespace
