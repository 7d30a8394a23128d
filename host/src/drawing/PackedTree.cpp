#include "drawing/PackedTree.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace zelsim {
namespace {

// The bits of x in the even places.
uint32_t Spread(uint32_t x) {
    x = (x | (x << 8)) & 0x00FF00FF;
    x = (x | (x << 4)) & 0x0F0F0F0F;
    x = (x | (x << 2)) & 0x33333333;
    x = (x | (x << 1)) & 0x55555555;
    return x;
}

// The place of a cell of a 2^16 by 2^16 grid along the Hilbert curve through it, without
// a branch (a prefix scan of the curve's states over the bits, in rounds of 1, 2, 4 and 8):
// packing a session's points computes it again at every merge, and a loop over the bits
// mispredicts every other one.
uint32_t HilbertIndex(uint32_t x, uint32_t y) {
    uint32_t A, B, C, D;
    {
        const uint32_t a = x ^ y, b = 0xFFFF ^ a, c = 0xFFFF ^ (x | y), d = x & (y ^ 0xFFFF);
        A = a | (b >> 1);
        B = (a >> 1) ^ a;
        C = ((c >> 1) ^ (b & (d >> 1))) ^ c;
        D = ((a & (c >> 1)) ^ (d >> 1)) ^ d;
    }
    for (const int shift : {2, 4}) {
        const uint32_t a = A, b = B, c = C, d = D;
        A = (a & (a >> shift)) ^ (b & (b >> shift));
        B = (a & (b >> shift)) ^ (b & ((a ^ b) >> shift));
        C ^= (a & (c >> shift)) ^ (b & (d >> shift));
        D ^= (b & (c >> shift)) ^ ((a ^ b) & (d >> shift));
    }
    {
        const uint32_t a = A, b = B, c = C, d = D;
        C ^= (a & (c >> 8)) ^ (b & (d >> 8));
        D ^= (b & (c >> 8)) ^ ((a ^ b) & (d >> 8));
    }
    const uint32_t a = C ^ (C >> 1), b = D ^ (D >> 1);
    const uint32_t i0 = x ^ y, i1 = b | (0xFFFF ^ (i0 | a));
    return (Spread(i1) << 1) | Spread(i0);
}

// Where v lies between low and high, as one of `cells`; halves first, so that no width of
// finite values overflows.
uint32_t Cell(double v, double low, double high, double cells) {
    const double width = high / 2 - low / 2;
    const double t = width > 0 ? (v / 2 - low / 2) / width : 0;
    if (!(t > 0)) return 0;
    return static_cast<uint32_t>(std::min(t, 1.0) * (cells - 1));
}

}  // namespace

float Rounded(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

FloatBox Rounded(const Box& b) {
    return {Rounded(b.minX), Rounded(b.minY), Rounded(b.maxX), Rounded(b.maxY)};
}

HilbertFrame HilbertFrame::Around(const std::vector<FloatBox>& bounds) {
    HilbertFrame f;
    f.lowX_ = f.lowY_ = std::numeric_limits<double>::infinity();
    f.highX_ = f.highY_ = -f.lowX_;
    for (const FloatBox& b : bounds) {
        const double x = CentreX(b), y = CentreY(b);
        f.lowX_ = std::min(f.lowX_, x);
        f.highX_ = std::max(f.highX_, x);
        f.lowY_ = std::min(f.lowY_, y);
        f.highY_ = std::max(f.highY_, y);
    }
    return f;
}

uint32_t HilbertFrame::Key(const FloatBox& b) const {
    // A box long beside the frame (a line across much of the drawing) groups badly by its
    // centre: the centres of long lines side by side lie in a row that the curve crosses
    // back and forth, so that their leaves' boxes overlap and a query meets many. Such
    // boxes come after the others, the wide ones in the order of their heights and the
    // tall ones in that of their abscissae, so that a leaf holds lines side by side.
    const double width = static_cast<double>(b.maxX) - b.minX;
    const double height = static_cast<double>(b.maxY) - b.minY;
    constexpr double kLong = 1.0 / 16;  // of the frame's width or height
    constexpr double kLine = 1u << 30;  // places in each group of long boxes
    if (width > (highX_ - lowX_) * kLong && width >= height)
        return (1u << 30) | Cell(CentreY(b), lowY_, highY_, kLine);
    if (height > (highY_ - lowY_) * kLong)
        return (2u << 30) | Cell(CentreX(b), lowX_, highX_, kLine);
    // The others along the curve through the first quarter of the grid's cells, which is a
    // curve of its own, so that their keys stay below the long boxes'.
    return HilbertIndex(Cell(CentreX(b), lowX_, highX_, 1u << 15),
                        Cell(CentreY(b), lowY_, highY_, 1u << 15));
}

void SortByKey(std::vector<std::pair<uint32_t, uint32_t>>& keyed) {
    // A byte at a time (stable: items of the same cell keep their order).
    std::vector<std::pair<uint32_t, uint32_t>> sorted(keyed.size());
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<uint32_t, 256> count{};
        for (const auto& k : keyed)
            ++count[(k.first >> shift) & 0xff];
        uint32_t at = 0;
        for (uint32_t& c : count)
            at += std::exchange(c, at);
        for (const auto& k : keyed)
            sorted[count[(k.first >> shift) & 0xff]++] = k;
        keyed.swap(sorted);
    }
}

}  // namespace zelsim
