// Proves the full-width table against Unicode: every single-byte character of code page 932
// that HanToZen converts is decoded with iconv, its full-width form is found by
// compatibility normalisation (NFKC) with ICU, the listed exceptions are applied, and the
// form is encoded back with iconv and compared with what HanToZen writes.
//
// glibc's "CP932" is used, not its "SHIFT_JIS": the latter reads 0x5C and 0x7E as the yen
// sign and the overline and maps the full-width minus and the wave dash to other code
// points, while the library works in the code page itself.
#include <iconv.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "zelgeo.h"

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; false when iconv refuses any of it.
    bool Convert(const std::string& in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string src = in;
        char buf[64];
        char* ip = src.data();
        size_t il = src.size();
        char* op = buf;
        size_t ol = sizeof buf;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return false;
        out.assign(buf, op);
        return il == 0;
    }

  private:
    iconv_t cd_;
};

// UTF-16 code units as bytes (little-endian) and back: the form iconv and ICU share here.
std::u16string FromUtf16Bytes(const std::string& b) {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        s += static_cast<char16_t>(static_cast<unsigned char>(b[i]) |
                                   static_cast<unsigned char>(b[i + 1]) << 8);
    return s;
}
std::string ToUtf16Bytes(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) {
        b += static_cast<char>(c & 0xFF);
        b += static_cast<char>(c >> 8);
    }
    return b;
}

std::u16string Nfkc(const std::u16string& s) {
    UErrorCode err = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&err);
    UChar out[16];
    const int32_t n = unorm2_normalize(nfkc, reinterpret_cast<const UChar*>(s.data()),
                                       static_cast<int32_t>(s.size()), out, 16, &err);
    EXPECT_TRUE(U_SUCCESS(err)) << u_errorName(err);
    return U_SUCCESS(err) ? std::u16string(reinterpret_cast<const char16_t*>(out), n) : u"";
}

// The bytes whose full-width form is not the one NFKC gives, and the form taken instead.
// 0x22 and 0x27: code page 932 has the full-width quotation mark and apostrophe only among
// its vendor extensions, so the JIS X 0208 closing quotes stand for them, and 0x60, the
// opening partner of the apostrophe in typed quotes, becomes the opening quote. 0x5C and
// 0x7E are the yen sign and the overline in code page 932's Roman set: the full-width yen
// sign and macron. 0xDE and 0xDF normalise to combining sound marks, which code page 932
// lacks: their spacing forms.
const std::map<int, char16_t> kExceptions = {
    {0x22, u'\u201D'}, {0x27, u'\u2019'}, {0x5C, u'\uFFE5'}, {0x60, u'\u2018'},
    {0x7E, u'\uFFE3'}, {0xDE, u'\u309B'}, {0xDF, u'\u309C'},
};

class FullWidthTable : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(decode_.ok() && encode_.ok()) << "iconv lacks CP932";
        // Every <wide> compatibility character of the BMP, keyed by what NFKC makes of it.
        for (char32_t c = 0x20; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000) continue;
            if (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_DECOMPOSITION_TYPE) !=
                U_DT_WIDE)
                continue;
            const std::u16string wide(1, static_cast<char16_t>(c));
            const auto narrow = Nfkc(wide);
            ASSERT_FALSE(wideOf_.count(narrow)) << "two wide forms normalise alike";
            wideOf_[narrow] = static_cast<char16_t>(c);
        }
    }

    // The full-width form of one code page 932 byte, by Unicode alone; empty if none.
    std::u16string UnicodeForm(int byte) {
        std::string utf16;
        if (!decode_.Convert(std::string(1, static_cast<char>(byte)), utf16)) return u"";
        const std::u16string ch = FromUtf16Bytes(utf16);
        if (ch.size() == 1 && u_getIntPropertyValue(ch[0], UCHAR_DECOMPOSITION_TYPE) == U_DT_NARROW)
            return Nfkc(ch);  // half-width katakana and punctuation
        const auto wide = wideOf_.find(ch);
        return wide == wideOf_.end() ? u"" : std::u16string(1, wide->second);
    }

    Converter decode_{"UTF-16LE", "CP932"};
    Converter encode_{"CP932", "UTF-16LE"};
    std::map<std::u16string, char16_t> wideOf_;
};

TEST_F(FullWidthTable, EveryConvertedByteAgreesWithNfkcAndTheCodePage) {
    for (int byte = 0x20; byte <= 0xDF; ++byte) {
        if (byte > 0x7E && byte < 0xA1) continue;
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        std::u16string form = UnicodeForm(byte);
        const auto exception = kExceptions.find(byte);
        if (exception != kExceptions.end()) {
            EXPECT_NE(form, std::u16string(1, exception->second)) << "exception not needed";
            form = std::u16string(1, exception->second);
        }
        ASSERT_EQ(form.size(), 1u) << "no single full-width character";
        std::string expected;
        ASSERT_TRUE(encode_.Convert(ToUtf16Bytes(form), expected))
            << "U+" << std::hex << static_cast<int>(form[0]) << " is not in code page 932";
        ASSERT_EQ(expected.size(), 2u);

        const char src[2] = {static_cast<char>(byte), '\0'};
        char dst[3] = {'Z', 'Z', 'Z'};
        ASSERT_EQ(HanToZen(src, dst), 2);
        EXPECT_EQ(std::string(dst, 2), expected) << "U+" << std::hex << static_cast<int>(form[0]);
        EXPECT_EQ(dst[2], '\0');
    }
}

}  // namespace
