#include "results/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace pelmora {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts all of `in` with `cd`, appending to `out`; false on any failure, with the
// offset of the input where it stopped (`out` then as it was). The descriptor is reset
// either way.
bool Convert(iconv_t cd, std::string_view in, std::string& out, std::size_t* badOffset) {
    const std::size_t start = out.size();
    char* inPtr = const_cast<char*>(in.data());  // iconv does not write through it
    std::size_t inLeft = in.size();
    std::size_t used = start;
    // UTF-8 to 932 never grows the text; the other way one byte may become three.
    std::size_t room = in.size() + 16;
    bool ok = true;
    while (inLeft > 0) {
        out.resize(used + room);
        char* outPtr = out.data() + used;
        std::size_t outLeft = room;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        used = static_cast<std::size_t>(outPtr - out.data());
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
        room = 3 * inLeft + 16;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // stateless code pages: nothing to flush
    if (!ok) {
        if (badOffset) *badOffset = in.size() - inLeft;
        out.resize(start);
        return false;
    }
    out.resize(used);
    return true;
}

}  // namespace

Cp932Encoder::Cp932Encoder() : cd_(iconv_open("CP932", "UTF-8")) {}

Cp932Encoder::~Cp932Encoder() {
    if (ok()) iconv_close(static_cast<iconv_t>(cd_));
}

bool Cp932Encoder::ok() const {
    return static_cast<iconv_t>(cd_) != kNoConverter;
}

bool Cp932Encoder::Append(std::string_view utf8, std::string& out, std::size_t* badOffset) {
    if (!ok()) {
        if (badOffset) *badOffset = 0;
        return false;
    }
    return Convert(static_cast<iconv_t>(cd_), utf8, out, badOffset);
}

bool Cp932Encoder::CanEncode(std::string_view utf8) {
    std::string scratch;
    return Append(utf8, scratch);
}

std::optional<std::string> DecodeCp932(std::string_view bytes) {
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == kNoConverter) return std::nullopt;
    std::string text;
    const bool ok = Convert(cd, bytes, text, nullptr);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return text;
}

std::string CharacterAt(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) return {};
    std::size_t end = offset + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        ++end;
    return std::string(utf8.substr(offset, end - offset));
}

}  // namespace pelmora
