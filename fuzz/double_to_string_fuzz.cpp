// DoubleToString on any double and digits, into a buffer of exactly the documented 128
// bytes: the text always ends inside it. Within the range the 14-digit rule covers, the text
// is plain decimal that reads back as the value to 14 digits (all digits kept), and every
// digits setting gives a prefix of the full text, cut as that setting says.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

constexpr std::size_t kOut = 128;

std::string Format(double value, int digits) {
    auto out = std::make_unique<char[]>(kOut);
    std::memset(out.get(), 'X', kOut);
    DoubleToString(value, out.get(), digits);
    const void* nul = std::memchr(out.get(), 0, kOut);
    FUZZ_CHECK(nul != nullptr);
    return std::string(out.get());
}

// Magnitudes whose text the 14-digit rule fixes (below 1e14 after rounding, and not so small
// that the leading zeros would overflow the buffer).
bool Covered(double v) {
    const double m = std::fabs(v);
    return m == 0.0 || (m >= 1e-110 && m < 99999999999999.0);
}

bool PlainDecimal(const std::string& s) {
    std::size_t i = s[0] == '-' ? 1 : 0;
    const std::size_t digitsBefore = s.find_first_not_of("0123456789", i);
    if (digitsBefore == i) return false;  // no integer digit
    if (digitsBefore == std::string::npos) return true;
    return s[digitsBefore] == '.' &&
           s.find_first_not_of("0123456789", digitsBefore + 1) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelgeo_fuzz::Input input(data, size);
    const double value = input.Take<double>();
    const int digits = input.Take<std::int32_t>();

    const std::string text = Format(value, digits);
    if (!Covered(value)) return 0;

    const std::string full = Format(value, 1000);  // every digit after the point
    FUZZ_CHECK(PlainDecimal(full) && full.find('.') != std::string::npos);
    FUZZ_CHECK(PlainDecimal(text));
    const std::size_t point = full.find('.');

    if (digits >= 0) {
        const std::size_t keep = std::min<std::size_t>(digits, full.size() - point - 1);
        FUZZ_CHECK(text == full.substr(0, point + 1 + keep));
    } else if (digits == -1) {
        FUZZ_CHECK(text == full.substr(0, point));
    } else {
        // Trailing zeros go; -3 also drops a point left at the end.
        std::string trimmed = full.substr(0, full.find_last_not_of('0') + 1);
        if (digits == -3 && trimmed.back() == '.') trimmed.pop_back();
        FUZZ_CHECK(text == trimmed);
        const double back = std::strtod(text.c_str(), nullptr);
        FUZZ_CHECK(std::fabs(back - value) <= 1e-13 * std::fabs(value));
    }
    return 0;
}
