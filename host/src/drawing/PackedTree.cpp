#include "drawing/PackedTree.h"

#include <cmath>
#include <limits>
#include <utility>

namespace zelsim {
namespace {

// The place of a cell of a 2^16 by 2^16 grid along the Hilbert curve through it.
uint32_t HilbertIndex(uint32_t x, uint32_t y) {
    constexpr uint32_t n = 1u << 16;
    uint32_t d = 0;
    for (uint32_t s = n / 2; s > 0; s /= 2) {
        const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = n - 1 - x;
                y = n - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

// Where v lies between low and high, as a cell of 2^16; halves first, so that no width of
// finite values overflows.
uint32_t Cell(double v, double low, double high) {
    const double width = high / 2 - low / 2;
    const double t = width > 0 ? (v / 2 - low / 2) / width : 0;
    if (!(t > 0)) return 0;
    return static_cast<uint32_t>(std::min(t, 1.0) * 65535);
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

std::vector<uint32_t> HilbertOrder(const std::vector<FloatBox>& bounds) {
    const std::size_t n = bounds.size();
    double lowX = std::numeric_limits<double>::infinity(), lowY = lowX, highX = -lowX,
           highY = -lowX;
    auto centreX = [&](std::size_t i) { return bounds[i].minX / 2.0 + bounds[i].maxX / 2.0; };
    auto centreY = [&](std::size_t i) { return bounds[i].minY / 2.0 + bounds[i].maxY / 2.0; };
    for (std::size_t i = 0; i < n; ++i) {
        lowX = std::min(lowX, centreX(i));
        highX = std::max(highX, centreX(i));
        lowY = std::min(lowY, centreY(i));
        highY = std::max(highY, centreY(i));
    }
    std::vector<std::pair<uint32_t, uint32_t>> keyed(n);
    for (std::size_t i = 0; i < n; ++i)
        keyed[i] = {HilbertIndex(Cell(centreX(i), lowX, highX), Cell(centreY(i), lowY, highY)),
                    static_cast<uint32_t>(i)};
    // Many keys in two passes of 16 bits (stable, so items of the same cell keep their
    // order); a few, where the counts would cost more than the keys, by comparison.
    if (n < (std::size_t{1} << 14)) {
        std::sort(keyed.begin(), keyed.end());
    } else {
        std::vector<std::pair<uint32_t, uint32_t>> sorted(n);
        std::vector<uint32_t> count(1u << 16);
        for (int shift : {0, 16}) {
            std::fill(count.begin(), count.end(), 0);
            for (const auto& k : keyed)
                ++count[(k.first >> shift) & 0xffff];
            uint32_t at = 0;
            for (uint32_t& c : count)
                at += std::exchange(c, at);
            for (const auto& k : keyed)
                sorted[count[(k.first >> shift) & 0xffff]++] = k;
            keyed.swap(sorted);
        }
    }
    std::vector<uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = keyed[i].second;
    return order;
}

}  // namespace zelsim
