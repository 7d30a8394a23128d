/*
 * Converts drawing texts between code page 932 and UTF-8 through iconv, writes and resolves
 * \U+XXXX escapes, and measures texts in terminal columns. Reading code page 932 is all or
 * nothing, while writing it goes character by character, so that one the code page lacks costs
 * only its own escape. Escapes are resolved into UTF-8, so a text in code page 932 has to be
 * converted first.
 */
#include "dxf/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "text/Unicode.h"

namespace zelsim {
Conversion::Conversion(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

Conversion::~Conversion() {
    if (ok()) iconv_close(static_cast<iconv_t>(cd_));
}

bool Conversion::ok() const {
    // iconv_open reports failure as -1, not as null; such a handle must be neither used nor
    // closed.
    return cd_ != reinterpret_cast<void*>(-1);
}

std::optional<std::string> Conversion::Convert(std::string_view in) {
    if (!ok()) return std::nullopt;
    const auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start after a failed text
    std::string out;
    char buf[256];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    // Each round fills buf at most once and appends what it holds. E2BIG only says that buf was
    // full, and src and left already stand at the rest; an invalid or cut-off character gives
    // nullopt, and the part converted so far is dropped.
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        const std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, sizeof buf - room);
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    return pelmora::IsValidUtf8(text);
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
    Conversion cd("UTF-8", "CP932");
    return cd.Convert(bytes);
}

std::string Utf8ToDxfCp932(std::string_view utf8) {
    Conversion cd("CP932", "UTF-8");
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const pelmora::Utf8Char ch = pelmora::DecodeUtf8(utf8, i);
        const char32_t cp = ch.codePoint;
        if (!ch.valid) {  // not UTF-8: keep the byte's place visible
            out += '?';
            ++i;
            continue;
        }
        auto converted = cd.Convert(utf8.substr(i, ch.length));
        i += ch.length;
        // A zero character would convert, but is written as \U+0000 instead.
        if (converted && cp != 0) {
            out += *converted;
        } else if (cp > 0xFFFF) {
            out += '?';  // an escape holds four hex digits
        } else {
            char esc[16];
            std::snprintf(esc, sizeof esc, "\\U+%04X", static_cast<unsigned>(cp));
            out += esc;
        }
    }
    return out;
}

std::string ResolveDxfEscapes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // All seven bytes must be there: \U+3042 becomes one character, while a text ending in
        // \U+30 keeps it as written.
        if (text.substr(i, 3) == "\\U+" && i + 7 <= text.size()) {
            char32_t cp = 0;
            bool hex = true;
            for (std::size_t k = i + 3; k < i + 7; ++k) {
                const char c = text[k];
                const int d = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
                if (d < 0) hex = false;
                cp = cp * 16 + static_cast<char32_t>(d < 0 ? 0 : d);
            }
            // Surrogate halves are no characters of their own, so \U+D83D stays as plain text, as
            // does an escape with a wrong digit.
            if (hex && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                pelmora::AppendUtf8(out, cp);
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const pelmora::Utf8Char ch = pelmora::DecodeUtf8(utf8, i);
        i += ch.length;
        if (!ch.valid) {
            ++width;
            continue;
        }
        const char32_t c = ch.codePoint;
        // The range ending at 0xFF60 leaves out the half-width katakana that follow it, which take
        // one column. Two kanji and a Latin letter give 2 + 2 + 1 = 5.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

}  // namespace zelsim
