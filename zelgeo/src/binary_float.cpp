// Microsoft Binary Format singles to and from IEEE singles, byte by byte as stored (least
// significant byte first). Both hold a 23-bit fraction after an implicit leading 1; MBF has
// its exponent in byte 3 with bias 129, IEEE with bias 127 and the sign in the top bit, so
// the exponents differ by 2 and the bytes 0 and 1 pass unchanged.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "zelgeo.h"

namespace {

using Bytes = unsigned char[4];

constexpr unsigned kMbfBias = 129;
constexpr unsigned kFractionBits = 23;

std::uint32_t Fraction(const Bytes b) {
    return (static_cast<std::uint32_t>(b[2] & 0x7F) << 16) |
           (static_cast<std::uint32_t>(b[1]) << 8) | b[0];
}

void PutWord(std::uint32_t w, unsigned char* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(w >> (8 * i));
}

// MBF exponents 1 and 2 lie below the smallest normal IEEE single: they become the nearest
// subnormal single (rounded to even), keeping the sign.
void SubnormalFromMbf(const Bytes in, unsigned char* out) {
    const double mantissa = static_cast<double>((1u << kFractionBits) | Fraction(in));
    const float f = static_cast<float>(
        std::ldexp(mantissa, static_cast<int>(in[3]) - static_cast<int>(kMbfBias + kFractionBits)));
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    if (in[2] & 0x80) bits |= 0x80000000u;
    PutWord(bits, out);
}

// IEEE exponent field 0 (zero of either sign, subnormals): exact in MBF down to 2^-128 (MBF
// exponent 1); smaller magnitudes become MBF zero.
void MbfFromSubnormal(const Bytes in, unsigned char* out) {
    std::uint32_t fraction = Fraction(in);
    int exponent = 3;  // fraction x 2^-149 = (fraction << s) x 2^(3 - s - 152)
    while (fraction != 0 && !(fraction & (1u << kFractionBits))) {
        fraction <<= 1;
        --exponent;
    }
    if (fraction == 0 || exponent < 1) {
        std::memset(out, 0, 4);
        return;
    }
    PutWord((static_cast<std::uint32_t>(exponent) << 24) |
                (static_cast<std::uint32_t>(in[3] & 0x80) << 16) | (fraction & 0x7FFFFF),
            out);
}

}  // namespace

extern "C" {

ZELGEO_API void ZELGEO_CALL MSBinToIEEE(const void* mbf, void* ieee) {
    if (mbf == nullptr || ieee == nullptr) return;
    Bytes in;
    std::memcpy(in, mbf, 4);  // read first: mbf and ieee may be the same four bytes
    auto* out = static_cast<unsigned char*>(ieee);
    if (in[3] == 0) {
        std::memset(out, 0, 4);
        return;
    }
    if (in[3] < 3) {
        SubnormalFromMbf(in, out);
        return;
    }
    const unsigned e = (in[3] - 2u) & 0xFFu;
    out[0] = in[0];
    out[1] = in[1];
    out[2] = static_cast<unsigned char>(((e & 1u) << 7) | (in[2] & 0x7Fu));
    out[3] = static_cast<unsigned char>(((e >> 1) & 0x7Fu) | (in[2] & 0x80u));
}

ZELGEO_API void ZELGEO_CALL IEEEToMSBin(const void* ieee, void* mbf) {
    if (ieee == nullptr || mbf == nullptr) return;
    Bytes in;
    std::memcpy(in, ieee, 4);
    auto* out = static_cast<unsigned char*>(mbf);
    const unsigned e = ((static_cast<unsigned>(in[3]) << 1) | (in[2] >> 7)) & 0xFFu;
    if (e == 0) {
        MbfFromSubnormal(in, out);
        return;
    }
    if (e >= 254) {
        // 2^127 and more, infinities: the largest MBF magnitude with the sign; NaN: zero.
        const bool nan = e == 255 && Fraction(in) != 0;
        if (nan) {
            std::memset(out, 0, 4);
        } else {
            PutWord(0xFF7FFFFFu | (static_cast<std::uint32_t>(in[3] & 0x80) << 16), out);
        }
        return;
    }
    out[0] = in[0];
    out[1] = in[1];
    out[2] = static_cast<unsigned char>((in[3] & 0x80u) | (in[2] & 0x7Fu));
    out[3] = static_cast<unsigned char>((e + 2u) & 0xFFu);
}

}  // extern "C"
