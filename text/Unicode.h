// The one text codec of the library and of the simulated host: UTF-8 decoding and encoding,
// character counting for column widths, and UTF-16 (the platform's wide strings) both ways.
// Header-only, so that the host, which never links the library's code, uses the same rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// A code point that UTF-8 and UTF-16 may carry: at most U+10FFFF and not a surrogate.
constexpr bool IsScalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// One character decoded from UTF-8.
struct Utf8Char {
    char32_t codePoint;  // U+FFFD when the bytes are not well formed
    std::size_t length;  // bytes taken
    bool valid;
};

// The character that starts at text[at] (at < text.size()). A byte that does not begin a
// well-formed sequence (a stray continuation byte, a cut sequence, an overlong form, an
// encoded surrogate, a value beyond U+10FFFF) is taken alone as an invalid character, so
// decoding goes on at the next byte and never reads past the text.
constexpr Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const std::uint8_t b0 = byte(0);
    if (b0 < 0x80) return {b0, 1, true};
    const Utf8Char invalid{kReplacementCharacter, 1, false};
    std::size_t length = 0;
    char32_t c = 0;
    // The range the second byte must fall in excludes overlong forms, surrogates and values
    // beyond U+10FFFF at once.
    std::uint8_t low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, c = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, c = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return invalid;
    }
    if (text.size() - at < length) return invalid;
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t b = byte(k);
        if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) return invalid;
        c = (c << 6) | (b & 0x3F);
    }
    return {c, length, true};
}

inline bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char ch = DecodeUtf8(text, i);
        if (!ch.valid) return false;
        i += ch.length;
    }
    return true;
}

// Characters (code points) of UTF-8 text, as column widths count them; each byte of
// ill-formed text counts as a character of its own.
inline std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        i += DecodeUtf8(text, i).length;
    return count;
}

// Byte offset of character `index` (counted as CountCodePoints counts), clamped to the text.
inline std::size_t Utf8CharOffset(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < index; ++n)
        i += DecodeUtf8(text, i).length;
    return i;
}

// The longest prefix of at most maxBytes bytes that does not cut a character.
inline std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t next = i + DecodeUtf8(text, i).length;
        if (next > maxBytes) break;
        i = next;
    }
    return i;
}

// Appends c as UTF-8; a value that is not a scalar value becomes U+FFFD.
inline void AppendUtf8(std::string& out, char32_t c) {
    if (!IsScalarValue(c)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline std::string EncodeUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

// UTF-16 to and from UTF-8. Ill-formed input (a malformed UTF-8 byte, an unpaired
// surrogate) becomes U+FFFD, so a string from outside never stops a call; well-formed text
// converts both ways unchanged, NULs included.
inline std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char ch = DecodeUtf8(utf8, i);
        i += ch.length;
        if (ch.codePoint < 0x10000) {
            out += static_cast<char16_t>(ch.codePoint);
        } else {
            const char32_t v = ch.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

inline std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // an unpaired surrogate becomes U+FFFD
        }
    }
    return out;
}

}  // namespace pelmora
