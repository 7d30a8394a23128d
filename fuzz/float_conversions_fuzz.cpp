// MSBinToIEEE and IEEEToMSBin on any four bytes, each into exactly four bytes, against the
// values the bytes stand for: MBF to IEEE keeps every value (the two lowest MBF exponents
// round to the nearest subnormal), IEEE to MBF keeps every value MBF can hold and sends the
// rest to zero or the largest magnitude, and the round trips give back their input wherever
// both formats hold the value.
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Each conversion reads and writes heap blocks of exactly four bytes.
template <void (*Convert)(const void*, void*)>
Bytes Run(const Bytes& in) {
    const auto src = std::make_unique<std::uint8_t[]>(4);
    const auto dst = std::make_unique<std::uint8_t[]>(4);
    std::memcpy(src.get(), in.data(), 4);
    Convert(src.get(), dst.get());
    Bytes out;
    std::memcpy(out.data(), dst.get(), 4);
    return out;
}
Bytes ToIeee(const Bytes& mbf) {
    return Run<MSBinToIEEE>(mbf);
}
Bytes ToMbf(const Bytes& ieee) {
    return Run<IEEEToMSBin>(ieee);
}

float AsFloat(const Bytes& b) {
    float f;
    std::memcpy(&f, b.data(), 4);
    return f;
}

// The value of a nonzero MBF single: 1.fraction times 2 to the exponent less 129, signed.
double MbfValue(const Bytes& m) {
    const std::uint32_t fraction = (std::uint32_t{m[2] & 0x7Fu} << 16) | (m[1] << 8) | m[0];
    const double v = std::ldexp(1.0 + fraction / 8388608.0, m[3] - 129);
    return (m[2] & 0x80) ? -v : v;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

const Bytes kZero{};
const double kMbfMin = std::ldexp(1.0, -128);  // smallest MBF magnitude
const double kMbfTop = std::ldexp(1.0, 127);   // first magnitude MBF cannot hold

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelgeo_fuzz::Input input(data, size);
    Bytes in;
    for (auto& b : in)
        b = input.Take<std::uint8_t>();

    // The bytes read as MBF.
    const Bytes ieee = ToIeee(in);
    if (in[3] == 0) {
        FUZZ_CHECK(ieee == kZero);
    } else {
        const double v = MbfValue(in);
        // Exact from exponent 3 on; nearest (to even) below, as a float cast rounds.
        FUZZ_CHECK(SameBits(AsFloat(ieee), static_cast<float>(v)));
        if (in[3] >= 3) FUZZ_CHECK(ToMbf(ieee) == in);
    }

    // The bytes read as IEEE.
    const Bytes mbf = ToMbf(in);
    const float f = AsFloat(in);
    const double m = std::fabs(static_cast<double>(f));
    if (std::isnan(f) || m < kMbfMin) {
        FUZZ_CHECK(mbf == kZero);
    } else if (m >= kMbfTop) {
        const Bytes largest{0xFF, 0xFF, static_cast<std::uint8_t>(std::signbit(f) ? 0xFF : 0x7F),
                            0xFF};
        FUZZ_CHECK(mbf == largest);
    } else {
        FUZZ_CHECK(mbf[3] != 0 && MbfValue(mbf) == static_cast<double>(f));
        FUZZ_CHECK(ToIeee(mbf) == in);
    }
    return 0;
}
