/*
 * Checks text, binary float, dash length and colour conversions against worked tables and against
 * references computed in the tests themselves. In the table suites one case struct feeds both the
 * test body and the name function, so a row's inputs must yield a name that no other row of its
 * suite has. Small helpers turn output buffers into values that can be compared directly, and
 * outputs are filled with known values first so that a missing or stray write shows. The random
 * tests use fixed seeds, so a failure can be repeated.
 */
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "zelgeo.h"

namespace {

// ---- DoubleToString -----------------------------------------------------------------------

std::string Text(double value, int digits) {
    // 128 bytes hold the longest text, 127 characters and the terminator, which the 5e-324 case
    // with 200 digits fills completely.
    char out[128];
    DoubleToString(value, out, digits);
    return out;
}

struct TextCase {
    double value;
    int digits;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.value << " digits " << c.digits;
}

// Gives 1234_5678_digits_2 for 1234.5678 with 2 digits. Number keeps 15 significant digits, so
// values that differ only beyond that would clash if they had the same digits setting.
std::string NumberTextName(const ::testing::TestParamInfo<TextCase>& info) {
    return case_names::Number(info.param.value) + "_digits_" +
           case_names::Number(info.param.digits);
}

class NumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberText, Writes) {
    const auto& c = GetParam();
    EXPECT_EQ(Text(c.value, c.digits), c.text) << c.value << " digits " << c.digits;
}

// From 0 up, digits limits the decimals by cutting, so 2/3 with 2 gives 0.66. The negative
// settings differ in how the end is trimmed: for 12, -1 and -3 drop the point while -2 keeps it.
// With -3, 2/3 shows 14 significant digits, the last one rounded.
INSTANTIATE_TEST_SUITE_P(Documented, NumberText,
                         ::testing::Values(TextCase{1234.5678, 2, "1234.56"},
                                           TextCase{0.5, -3, "0.5"}, TextCase{-2, -3, "-2"},
                                           TextCase{12, -1, "12"}, TextCase{2.0 / 3, 2, "0.66"},
                                           TextCase{2.0 / 3, -3, "0.66666666666667"},
                                           TextCase{12, 0, "12."}, TextCase{12, -2, "12."},
                                           TextCase{12, -3, "12"}, TextCase{0.1 + 0.2, -3, "0.3"}),
                         NumberTextName);

// The text carries 14 significant digits and leading zeros do not count: 12 gets 12 decimals,
// 0.00123 gets 16 and 12345678901234 none. 1e125 is written with an exponent, but tiny values stay
// in plain decimals. Trimming the zeros of -5e-324 leaves -0, whereas a true negative zero gives
// 0.
INSTANTIATE_TEST_SUITE_P(
    Layout, NumberText,
    ::testing::Values(
        TextCase{12, 99, "12.000000000000"}, TextCase{0.5, 99, "0.50000000000000"},
        TextCase{0.00123, 99, "0.0012300000000000"},
        TextCase{12345678901234, 99, "12345678901234."},
        TextCase{-0.001, 2, "-0.00"},  // cut, not rounded: the sign stays
        TextCase{0.0, 99, "0.00000000000000"}, TextCase{0.0, -3, "0"}, TextCase{-0.0, -3, "0"},
        TextCase{1.5, -4, "1.5"}, TextCase{0.125, 1, "0.1"},  // cut without rounding
        TextCase{0.99999999999999994, -3, "1"},               // the 14-digit rounding carries over
        TextCase{99999999999999.9, -3, "100000000000000"},
        TextCase{1e20, 0, "100000000000000000000."}, TextCase{1e20, -3, "100000000000000000000"},
        TextCase{123456789012345678.0, -1, "123456789012350000"},
        TextCase{1e125, 99, "1.0000000000000e+125"}, TextCase{1e125, -3, "1e+125"},
        TextCase{-DBL_MAX, 3, "-1.797e+308"},
        TextCase{1e-111, -3, "0." + std::string(110, '0') + "1"},
        TextCase{5e-324, 200, "0." + std::string(125, '0')},  // cut at 127 characters
        TextCase{-5e-324, -3, "-0"}, TextCase{std::numeric_limits<double>::infinity(), 2, "inf"},
        TextCase{-std::numeric_limits<double>::infinity(), -3, "-inf"},
        TextCase{std::numeric_limits<double>::quiet_NaN(), -1, "nan"}),
    NumberTextName);

TEST(NumberText, NeverWritesPastTheBuffer) {
    const double values[] = {DBL_MAX,
                             -DBL_MAX,
                             DBL_MIN,
                             -DBL_MIN,
                             5e-324,
                             -5e-324,
                             1e-110,
                             -1e-110,
                             1e-111,
                             -1e-111,
                             1e-112,
                             9.99999999999999e124,
                             1e125,
                             -9.99999999999999e124,
                             1e14,
                             -1e14,
                             0.0,
                             -0.0,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // The extremes would expose a negation or addition that overflows an int, 13 to 15 surround
    // the 14 significant digits, and 127 and 200 ask for more than the buffer can hold.
    const int digitsList[] = {INT_MIN, -100, -3, -2, -1, 0, 1, 13, 14, 15, 127, 200, INT_MAX};
    for (double v : values) {
        for (int digits : digitsList) {
            char buf[256];
            // The array is twice the permitted 128 bytes and filled with a pattern, so an overrun
            // lands in memory the test owns and shows up as a changed byte.
            std::memset(buf, 0x55, sizeof buf);
            DoubleToString(v, buf, digits);
            const void* nul = std::memchr(buf, '\0', 128);
            ASSERT_NE(nul, nullptr) << v << " digits " << digits;
            for (std::size_t i = 128; i < sizeof buf; ++i)
                ASSERT_EQ(buf[i], 0x55) << v << " digits " << digits;
            // Whatever fits is the number itself: reading it back gives the 14 digits.
            if (std::isfinite(v) && std::fabs(v) >= 1e-110 && digits == INT_MAX) {
                // Down to 1e-110 nothing is cut, since sign, 0., 109 zeros and 14 digits make 126
                // characters. Both texts go through strtod so that only the value counts, not the
                // layout.
                char sci[32];
                std::snprintf(sci, sizeof sci, "%.13e", v);
                EXPECT_EQ(std::strtod(buf, nullptr), std::strtod(sci, nullptr)) << buf;
            }
        }
    }
}

// Independent reference: the C library's "%.13e" gives the 14 rounded digits and the
// exponent, laid out here as decimal text.
std::string ReferenceText(double v) {
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.13e", v);
    std::string s = sci;
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    // In a text such as 1.2345000000000e+03 the point is at index 1, the 13 decimals start at 2,
    // the e is at 15 and the exponent starts at 16.
    const std::string digits = s.substr(0, 1) + s.substr(2, 13);
    // The number of digits before the point: e+03 gives 4, and e-03 gives -2, which puts two zeros
    // after the point. At 14 nothing follows the point; beyond that substr throws, so the function
    // suits only magnitudes below 1e14.
    const int dec = std::atoi(s.c_str() + 16) + 1;
    std::string text;
    if (dec <= 0)
        text = "0." + std::string(-dec, '0') + digits;
    else
        text = digits.substr(0, dec) + "." + digits.substr(dec);
    return negative ? "-" + text : text;
}

TEST(NumberText, AgreesWithTheCLibraryOnRandomValues) {
    std::mt19937_64 rng(314159);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 13);
    for (int n = 0; n < 200000; ++n) {
        double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (rng() & 1) v = -v;
        ASSERT_EQ(Text(v, 99), ReferenceText(v)) << std::hexfloat << v;
    }
    // Values of 14 digits and a half, where the rounding direction matters.
    for (int n = 0; n < 20000; ++n) {
        // A 14-digit integer plus a half is exact in a double, but its quotient by 1e6 usually is
        // not. It falls slightly above or below the midpoint and must be rounded by its true
        // binary value.
        const double v = static_cast<double>(rng() % 90000000000000 + 10000000000000) + 0.5;
        ASSERT_EQ(Text(v / 1e6, 99), ReferenceText(v / 1e6)) << std::hexfloat << v / 1e6;
    }
}

// ---- GetVal -------------------------------------------------------------------------------

struct FieldsCase {
    const char* text;
    int count;
    int written;  // entries expected to change
    double values[4];
};

void PrintTo(const FieldsCase& c, std::ostream* os) {
    *os << case_names::Quoted(c.text) << ' ' << c.count;
}

std::string FieldsName(const ::testing::TestParamInfo<FieldsCase>& info) {
    return case_names::Text(info.param.text) + "_count_" + case_names::Number(info.param.count);
}

class Fields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(Fields, ReadsAndStops) {
    const auto& c = GetParam();
    // One entry more than the largest count in the table, so a write past count is seen too. The
    // filler must not be an expected value.
    double values[5] = {-99, -99, -99, -99, -99};
    GetVal(c.text, values, c.count);
    for (int i = 0; i < 5; ++i) {
        if (i < c.written)
            EXPECT_EQ(values[i], c.values[i]) << '"' << c.text << "\" field " << i;
        else
            EXPECT_EQ(values[i], -99) << '"' << c.text << "\" entry " << i << " was written";
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, Fields,
    ::testing::Values(
        FieldsCase{"1.5,,3", 3, 3, {1.5, 0, 3}}, FieldsCase{"1.5,,3", 2, 2, {1.5, 0}},
        FieldsCase{"1,2", 4, 2, {1, 2}}, FieldsCase{"", 3, 1, {0}}, FieldsCase{"7", 0, 0, {}},
        FieldsCase{"7", -1, 0, {}}, FieldsCase{"  -2.5e2xyz, +.5 ,abc", 4, 3, {-250, 0.5, 0}},
        FieldsCase{"\t\n8,3.,.,-", 4, 4, {8, 3, 0, 0}},
        FieldsCase{"1.5e,2e+,1E-2", 3, 3, {1.5, 2, 0.01}},
        FieldsCase{"0x10,inf,nan,1e", 4, 4, {0, 0, 0, 1}},
        FieldsCase{"1e400,-1e400,1e-400", 3, 3, {kInf, -kInf, 0}},
        FieldsCase{"4.9e-324,1e-310", 2, 2, {4.9e-324, 1e-310}},
        FieldsCase{"0.1,123456789012345678901234567890", 2, 2, {0.1, 1.2345678901234568e29}}),
    FieldsName);

TEST(Fields, NegativeUnderflowKeepsItsSign) {
    double v = 5;
    GetVal("-1e-400", &v, 1);
    // This holds for -0.0 as well, hence the separate look at the sign bit. The initial 5 shows
    // that the entry was written.
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(std::signbit(v));
}

TEST(Fields, NullArgumentsWriteNothing) {
    double v = 5;
    GetVal(nullptr, &v, 1);
    EXPECT_EQ(v, 5);
    GetVal("1", nullptr, 1);
}

// ---- Microsoft Binary Format --------------------------------------------------------------

using Quad = std::array<unsigned char, 4>;

Quad ToIeee(Quad mbf) {
    Quad out{9, 9, 9, 9};
    MSBinToIEEE(mbf.data(), out.data());
    return out;
}
Quad ToMbf(Quad ieee) {
    Quad out{9, 9, 9, 9};
    IEEEToMSBin(ieee.data(), out.data());
    return out;
}
Quad Bytes(float f) {
    Quad q;
    std::memcpy(q.data(), &f, 4);
    return q;
}
float Float(Quad q) {
    float f;
    std::memcpy(&f, q.data(), 4);
    return f;
}

// The MBF value from its definition: 1.fraction x 2^(exponent - 129), sign in byte 2.
double MbfValue(Quad m) {
    if (m[3] == 0) return 0.0;
    // 8388608 is 2^23, the size of the fraction field. For 00 00 C0 83 the fraction is 0x400000 /
    // 2^23 = 0.5, the power is 131 - 129 = 2 and the sign bit is set, giving -6.
    const double fraction = ((m[2] & 0x7F) << 16 | m[1] << 8 | m[0]) / 8388608.0;
    const double v = std::ldexp(1.0 + fraction, m[3] - 129);
    return (m[2] & 0x80) ? -v : v;
}

TEST(BinaryFloat, DocumentedBytes) {
    EXPECT_EQ(ToIeee({0x00, 0x00, 0x00, 0x81}), (Quad{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(ToMbf({0x00, 0x00, 0x80, 0x3F}), (Quad{0x00, 0x00, 0x00, 0x81}));
    EXPECT_EQ(ToIeee({0x12, 0x34, 0x56, 0x00}), (Quad{0, 0, 0, 0})) << "exponent 0 is zero";
    EXPECT_EQ(ToMbf({0, 0, 0, 0}), (Quad{0, 0, 0, 0}));
    EXPECT_EQ(Float(ToIeee({0x00, 0x00, 0xC0, 0x83})), -6.0f);  // -1.5 x 2^2
}

TEST(BinaryFloat, EveryMbfValueConvertsToTheNearestSingle) {
    std::mt19937 rng(2718);
    for (unsigned e = 1; e <= 255; ++e) {
        for (int n = 0; n < 200; ++n) {
            const std::uint32_t r = rng();
            const Quad m{static_cast<unsigned char>(r), static_cast<unsigned char>(r >> 8),
                         static_cast<unsigned char>(r >> 16), static_cast<unsigned char>(e)};
            // The cast supplies the rounding to nearest. It matters only for exponents 1 and 2,
            // whose values are subnormal singles with 2 and 1 fraction bits fewer than MBF;
            // exponent 3 is 2^-126, the smallest normal single.
            const float expected = static_cast<float>(MbfValue(m));
            const float got = Float(ToIeee(m));
            ASSERT_EQ(got, expected) << "exponent " << e;
            ASSERT_EQ(std::signbit(got), std::signbit(expected));
            if (e >= 3) {
                ASSERT_EQ(ToMbf(ToIeee(m)), m) << "exact both ways from exponent 3";
            }
        }
    }
}

TEST(BinaryFloat, SinglesRoundTripWhereMbfHoldsThem) {
    std::mt19937 rng(1618);
    for (int n = 0; n < 200000; ++n) {
        std::uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, 4);
        const float a = std::fabs(f);
        // MBF spans 2^-128 to just under 2^127, plus zero. NaN needs its own test because the
        // range comparisons are false for it.
        if (std::isnan(f) || a >= 0x1p127f || (a < 0x1p-128f && a != 0)) continue;
        const Quad m = ToMbf(Bytes(f));
        ASSERT_EQ(MbfValue(m), static_cast<double>(f == 0 ? 0.0f : f)) << std::hexfloat << f;
        if (f != 0) {
            ASSERT_EQ(ToIeee(m), Bytes(f)) << std::hexfloat << f;
        }
    }
}

// Values too large are held at the largest MBF magnitude with their sign, starting at 2^127.
// Values too small, NaN and negative zero become four zero bytes.
TEST(BinaryFloat, SinglesOutsideTheMbfRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const Quad maxMbf{0xFF, 0xFF, 0x7F, 0xFF}, minusMaxMbf{0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ToMbf(Bytes(inf)), maxMbf);
    EXPECT_EQ(ToMbf(Bytes(-inf)), minusMaxMbf);
    EXPECT_EQ(ToMbf(Bytes(FLT_MAX)), maxMbf);
    EXPECT_EQ(ToMbf(Bytes(0x1p127f)), maxMbf);
    EXPECT_EQ(ToMbf(Bytes(std::numeric_limits<float>::quiet_NaN())), (Quad{0, 0, 0, 0}));
    EXPECT_EQ(ToMbf(Bytes(-0.0f)), (Quad{0, 0, 0, 0}));
    EXPECT_EQ(ToMbf(Bytes(0x1p-129f)), (Quad{0, 0, 0, 0})) << "below the smallest MBF value";
    EXPECT_EQ(ToMbf(Bytes(-0x1p-128f)), (Quad{0, 0, 0x80, 0x01}));
    EXPECT_EQ(MbfValue(maxMbf), static_cast<double>(0x1.fffffep126f));
}

TEST(BinaryFloat, ConvertsInPlace) {
    Quad q{0x00, 0x00, 0x00, 0x81};
    // Input and output are the same bytes, so a converter has to read each input byte before it
    // overwrites it.
    MSBinToIEEE(q.data(), q.data());
    EXPECT_EQ(Float(q), 1.0f);
    IEEEToMSBin(q.data(), q.data());
    EXPECT_EQ(q, (Quad{0x00, 0x00, 0x00, 0x81}));
}

// ---- Line types and colours ---------------------------------------------------------------

TEST(LineType, SumsSegmentsBeforeTheEnd) {
    const unsigned short dashes[] = {1000, 500, 0, 700};
    EXPECT_DOUBLE_EQ(GetLTypeDefLength(dashes), 15.0);
    // The sum, 65536, also needs more than 16 bits; a signed read would give -1 + 1 = 0 instead.
    const unsigned short wide[] = {65535, 1, 0};  // read unsigned
    EXPECT_DOUBLE_EQ(GetLTypeDefLength(wide), 655.36);
    const unsigned short empty[] = {0, 100};
    EXPECT_EQ(GetLTypeDefLength(empty), 0.0);
    EXPECT_EQ(GetLTypeDefLength(nullptr), 0.0);
}

struct GreyCase {
    unsigned colour, grey;
};

void PrintTo(const GreyCase& c, std::ostream* os) {
    *os << std::hex << "0x" << c.colour;
}

std::string GreyName(const ::testing::TestParamInfo<GreyCase>& info) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "x%06X", info.param.colour);
    return hex;
}

class Grey : public ::testing::TestWithParam<GreyCase> {};

TEST_P(Grey, WeightsGreenBlueRed) {
    EXPECT_EQ(static_cast<unsigned>(GrayScaleRGB(static_cast<int>(GetParam().colour))),
              GetParam().grey)
        << std::hex << GetParam().colour;
}

// Red is the low byte. The weighted sum is cut to an integer and repeated in three bytes: pure red
// gives 0.299 * 255 = 76.245, thus 76 or 0x4C. A top byte such as 0x02 has no influence and does
// not appear in the result.
INSTANTIATE_TEST_SUITE_P(Cases, Grey,
                         ::testing::Values(GreyCase{0xFFFFFF, 0xFFFFFF},
                                           GreyCase{0x0000FF, 0x4C4C4C},
                                           GreyCase{0x171717, 0x161616},  // sum just below 23
                                           GreyCase{0x000000, 0x000000},
                                           GreyCase{0x00FF00, 0x959595},  // 149.685
                                           GreyCase{0xFF0000, 0x1D1D1D},  // 29.07
                                           GreyCase{0x02FFFFFF, 0xFFFFFF}),
                         GreyName);

// The top byte of the result is 0x02 whatever the inputs had there, and only the low 24 bits are
// combined: FF00FF xor 0F0F0F is F00FF0. A plain xor of that pair would leave 0x01 on top.
TEST(Palette, FlagsAndExclusiveOr) {
    EXPECT_EQ(MakePALETTERGB(static_cast<int>(0xFF123456u)), 0x02123456);
    EXPECT_EQ(MakePALETTERGB(0), 0x02000000);
    EXPECT_EQ(XorPALETTERGB(0x00FF00FF, 0x010F0F0F), 0x02F00FF0);
    EXPECT_EQ(XorPALETTERGB(static_cast<int>(0xFFFFFFFFu), 0x02123456), 0x02EDCBA9);
}

}  // namespace
