/*
 * Converts text between UTF-8 and code page 932 and measures it, using a wrapper that owns one
 * iconv descriptor and a strict UTF-8 decoder that reads one code point and moves an index past
 * it. The decoder leaves the index alone on bad bytes, so a caller that wants to go on must step
 * over the byte itself. Writing code page 932 goes character by character through both, while
 * reading it hands iconv the whole text. No state outlives a call.
 */
#include "TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zelsim {
namespace {

class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nullopt at the first byte it cannot convert.
    std::optional<std::string> Convert(std::string_view in) {
        if (!ok()) return std::nullopt;
        std::string out;
        // A full buffer only means another round, but it must hold at least one converted
        // character or the loop would make no progress.
        std::vector<char> buf(256);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buf.data();
            std::size_t room = buf.size();
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            // Taken before the error check: on E2BIG the buffer holds good output, and src and
            // left already point at the rest. Input cut off inside a character reports another
            // error and gives nullopt.
            out.append(buf.data(), buf.size() - room);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
        }
        return out;
    }

  private:
    iconv_t cd_;
};

// The code point at i (advancing i), or nullopt for bytes that are not UTF-8.
std::optional<char32_t> Next(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t n = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at i + n, so a sequence cut off by the end of the text is
    // refused.
    if (i + n >= s.size()) return std::nullopt;
    for (std::size_t k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by the number of continuation bytes, this refuses overlong forms: C0 80 decodes to
    // 0, below the 0x80 that two bytes must reach.
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += n + 1;
    return cp;
}

// Inverse of Next for valid code points; it checks nothing, so callers must keep surrogates out.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size())
        if (!Next(text, i)) return false;
    return true;
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
    Iconv cd("UTF-8", "CP932");
    return cd.Convert(bytes);
}

std::string Utf8ToDxfCp932(std::string_view utf8) {
    Iconv cd("CP932", "UTF-8");
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto cp = Next(utf8, i);
        if (!cp) {  // not UTF-8: keep the byte's place visible
            out += '?';
            ++i;
            continue;
        }
        // Converting one character at a time confines a failure to that character, which then
        // becomes an escape.
        auto converted = cd.Convert(utf8.substr(start, i - start));
        // U+0000 would convert, but goes out as \U+0000 so that no zero byte enters the result.
        if (converted && *cp != 0) {
            out += *converted;
        } else if (*cp > 0xFFFF) {
            out += '?';  // an escape holds four hex digits
        } else {
            char esc[16];
            std::snprintf(esc, sizeof esc, "\\U+%04X", static_cast<unsigned>(*cp));
            out += esc;
        }
    }
    return out;
}

std::string ResolveDxfEscapes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // An escape is seven bytes, three of prefix and four digits; a shorter tail is copied as
        // it stands.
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
            // Surrogates have no UTF-8 form, so such an escape stays literal, as does one with a
            // bad digit.
            if (hex && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                out += Encode(cp);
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
        const auto cp = Next(utf8, i);
        if (!cp) {
            ++i;
            ++width;
            continue;
        }
        const char32_t c = *cp;
        // Half-width katakana lies outside these ranges: 建物ｱ gives 2 + 2 + 1 = 5.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

}  // namespace zelsim
