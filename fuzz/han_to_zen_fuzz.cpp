// HanToZen on any text, into a buffer of exactly the documented 2 * strlen + 1 bytes: it
// stays inside it, returns the length of the NUL-terminated text it wrote, and on text whose
// every byte has a full-width form writes two bytes per character and cannot be converted
// any further.
#include <cstring>

#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

bool Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Every single-byte character of the text has a documented full-width form, and every
// two-byte character is complete.
bool FullyDefined(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (Lead(b)) {
            if (i + 1 == text.size()) return false;
            ++i;
        } else if (!((b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF))) {
            return false;
        }
    }
    return true;
}

std::size_t Characters(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++n)
        if (Lead(static_cast<unsigned char>(text[i]))) ++i;
    return n;
}

// Converts into an exact-size heap buffer; returns the text written.
std::string Convert(const std::string& src) {
    const std::size_t capacity = 2 * src.size() + 1;
    auto dst = std::make_unique<char[]>(capacity);
    const int n = HanToZen(zelgeo_fuzz::Exact(src).get(), dst.get());
    FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) < capacity);
    FUZZ_CHECK(dst[n] == '\0');
    FUZZ_CHECK(std::strlen(dst.get()) == static_cast<std::size_t>(n));
    return std::string(dst.get(), n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string src = zelgeo_fuzz::Input(data, size).Text();
    const std::string once = Convert(src);
    if (FullyDefined(src)) {
        FUZZ_CHECK(once.size() == 2 * Characters(src));
        FUZZ_CHECK(Convert(once) == once);
    }
    return 0;
}
