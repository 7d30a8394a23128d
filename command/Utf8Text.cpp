#include "command/Utf8Text.h"

namespace pelmora {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces; 1 for anything that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

}  // namespace

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
        std::size_t j = 1;
        while (j < len && i + j < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + j]))) {
            ++j;
        }
        // A truncated or broken sequence: only its lead byte is taken as a character.
        i += (j == len) ? len : 1;
        ++count;
    }
    return count;
}

}  // namespace pelmora
