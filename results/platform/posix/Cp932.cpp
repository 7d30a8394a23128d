#include "results/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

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

bool IsAscii(char c) {
    return (static_cast<unsigned char>(c) & 0x80) == 0;
}

// Where the run of ASCII from `pos` ends: eight bytes at a time while none has its high bit
// set, since a file's text is nearly all ASCII.
std::size_t AsciiEnd(std::string_view text, std::size_t pos) {
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    for (uint64_t word = 0; pos + sizeof word <= text.size(); pos += sizeof word) {
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (word & kHighBits) break;
    }
    while (pos < text.size() && IsAscii(text[pos]))
        ++pos;
    return pos;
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
    // ASCII has the same bytes in code page 932, and no byte of a multi-byte UTF-8 sequence
    // is ASCII: only the stretches beyond it go through iconv, which is most of the cost of
    // a file that is mostly digits.
    const std::size_t start = out.size();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t end = AsciiEnd(utf8, pos);
        out.append(utf8.data() + pos, end - pos);
        if (end == utf8.size()) break;
        std::size_t stop = end;
        while (stop < utf8.size() && !IsAscii(utf8[stop]))
            ++stop;
        std::size_t bad = 0;
        if (!Convert(static_cast<iconv_t>(cd_), utf8.substr(end, stop - end), out, &bad)) {
            if (badOffset) *badOffset = end + bad;
            out.resize(start);
            return false;
        }
        pos = stop;
    }
    return true;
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

}  // namespace pelmora
