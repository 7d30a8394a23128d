#include "platform/posix/cp932.h"

#include <iconv.h>

namespace zelgeo::platform {
namespace {

std::uint16_t Unit(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
bool IsSurrogate(std::uint16_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}
bool IsHighSurrogate(std::uint16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(std::uint16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Usable()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one whole character; false (with the state reset) when it has no match.
    bool One(const char* in, std::size_t inSize, char* out, std::size_t outSize,
             std::size_t* written) {
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        std::size_t inLeft = inSize, outLeft = outSize;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            return false;
        }
        *written = outSize - outLeft;
        return true;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::string Cp932FromUtf16(const std::uint8_t* utf16, std::size_t units) {
    Converter converter("CP932", "UTF-16LE");
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t u = Unit(utf16 + 2 * i);
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        if (IsSurrogate(u)) {
            // The code page has nothing outside the basic plane: a pair is one '?'.
            if (IsHighSurrogate(u) && i + 1 < units && IsLowSurrogate(Unit(utf16 + 2 * i + 2))) ++i;
            out.push_back('?');
            continue;
        }
        char buffer[4];
        std::size_t written = 0;
        if (converter.Usable() &&
            converter.One(reinterpret_cast<const char*>(utf16 + 2 * i), 2, buffer, 2, &written)) {
            out.append(buffer, written);
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::u16string Utf16FromCp932(std::string_view text) {
    Converter converter("UTF-16LE", "CP932");
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            continue;
        }
        const std::size_t width = IsLeadByte(c) && i + 1 < text.size() ? 2 : 1;
        unsigned char buffer[4];
        std::size_t written = 0;
        if (converter.Usable() &&
            converter.One(text.data() + i, width, reinterpret_cast<char*>(buffer), 4, &written) &&
            written == 2) {
            out.push_back(static_cast<char16_t>(buffer[0] | buffer[1] << 8));
        } else {
            out.push_back(u'?');
        }
        i += width - 1;
    }
    return out;
}

}  // namespace zelgeo::platform
