/*
 * Turns the raw bytes of a drawing's texts into UTF-8, by what the header has stated so far.
 * Version and CodePage only record state, and Decode reads it afresh for each text, so a header
 * value affects just the texts decoded after it. Decode tries the cheapest route first: ASCII as
 * it is, then UTF-8 for newer releases, then the named code page or a fallback. Escapes are
 * resolved last, whichever of these routes a text took.
 */
#include "dxf/DxfDecode.h"

#include <cctype>
#include <charconv>

#include "abi/AbiLibrary.h"
#include "dxf/DxfCheck.h"

namespace zelsim {
namespace {

// The code pages a drawing may name in $DWGCODEPAGE, by the names CAD programs write, with
// the name iconv knows each by.
struct CodePageName {
    std::string_view dxf;
    const char* iconv;
};
constexpr CodePageName kCodePages[] = {
    {"ANSI_874", "CP874"},
    {"ANSI_932", "CP932"},
    {"ANSI_936", "CP936"},
    {"ANSI_949", "CP949"},
    {"ANSI_950", "CP950"},
    {"ANSI_1250", "CP1250"},
    {"ANSI_1251", "CP1251"},
    {"ANSI_1252", "CP1252"},
    {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"},
    {"ANSI_1255", "CP1255"},
    {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"},
    {"ANSI_1258", "CP1258"},
    {"ANSI_1361", "JOHAB"},
    {"DOS437", "CP437"},
    {"DOS850", "CP850"},
    {"DOS852", "CP852"},
    {"DOS855", "CP855"},
    {"DOS857", "CP857"},
    {"DOS860", "CP860"},
    {"DOS861", "CP861"},
    {"DOS863", "CP863"},
    {"DOS864", "CP864"},
    {"DOS865", "CP865"},
    {"DOS866", "CP866"},
    {"DOS869", "CP869"},
    {"DOS932", "CP932"},
    {"BIG5", "BIG5"},
    {"GB2312", "GB2312"},
    {"KSC5601", "CP949"},
    {"JOHAB", "JOHAB"},
    {"MACINTOSH", "MACINTOSH"},
    {"ISO8859-1", "ISO-8859-1"},
    {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"},
    {"ISO8859-4", "ISO-8859-4"},
    {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"},
    {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"},
    {"UTF8", "UTF-8"},
    {"UTF-8", "UTF-8"},
    // Plain ASCII names no code page: bytes beyond it are taken as Western European.
    {"ASCII", "CP1252"},
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A backslash may start an escape, so only text without one can skip ResolveDxfEscapes as well as
// the conversion.
bool Plain(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') return false;
    return true;
}

bool Ascii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

void DxfDecoder::Version(std::string_view acadver) {
    // AC1021 is release 2007, the first whose texts are UTF-8.
    acadver = Trimmed(acadver);
    // Stays 0 when the prefix or the digits are missing, which counts as an old release. "AC1015"
    // gives 1015 and false, "ac1027" gives 1027 and true.
    int release = 0;
    if (acadver.size() > 2 && SameLetters(acadver.substr(0, 2), "AC"))
        std::from_chars(acadver.data() + 2, acadver.data() + acadver.size(), release);
    utf8Release_ = release >= 1021;
}

void DxfDecoder::CodePage(std::string_view name, int line) {
    codePage_ = Trimmed(name);
    codePageLine_ = line;
    iconvName_ = nullptr;
    // Decode opens a conversion only when there is none, so one kept from an earlier name would go
    // on converting from the old code page.
    conversion_.reset();
    for (const CodePageName& c : kCodePages)
        if (SameLetters(c.dxf, codePage_)) iconvName_ = c.iconv;
}

std::string DxfDecoder::Decode(std::string_view raw) {
    if (Plain(raw)) return std::string(raw);
    std::string text;
    if (Ascii(raw)) {
        text = raw;
    } else if (utf8Release_ && IsUtf8(raw)) {
        text = raw;
    } else if (codePage_.empty() || (utf8Release_ && !iconvName_)) {
        // No code page to go by: UTF-8 where the bytes are, else the host's own code page.
        std::optional<std::string> converted;
        if (!IsUtf8(raw)) converted = Cp932ToUtf8(raw);
        text = converted ? *converted : std::string(raw);
    } else {
        // An unknown code page is refused here and not in CodePage, so a drawing whose texts are
        // all ASCII still reads. Newer releases never get here without a name for iconv.
        if (!iconvName_)
            throw HostError("cannot read the drawing " + drawingName_ + " line " +
                            std::to_string(codePageLine_) + ": its texts are in the code page " +
                            Shown(codePage_) + " ($DWGCODEPAGE), which cannot be read");
        if (!conversion_) conversion_ = std::make_unique<Conversion>("UTF-8", iconvName_);
        const std::optional<std::string> converted = conversion_->Convert(raw);
        // Bytes that do not convert go on unchanged, and the last check decides whether they can
        // stand.
        text = converted ? *converted : std::string(raw);
    }
    // This has to follow the conversion: in code pages such as 932 the second byte of a character
    // can be 0x5C, which in the raw bytes would look like a backslash.
    text = ResolveDxfEscapes(text);
    // One bad sequence replaces the whole text, so callers get valid UTF-8 in every case.
    return IsUtf8(text) ? text : "?";
}

}  // namespace zelsim
