// A static R-tree packed in flat arrays: its items in the order of their keys (HilbertFrame),
// kFanout to a leaf, and above them levels of nodes of kFanout, each node a box of floats.
// Built bottom-up, so that the few upper levels are small, contiguous and the last written
// (warm after a build); a query walks it with a small fixed stack and allocates nothing.
// The float boxes are rounded to nearest, as is the query's box they are compared with:
// rounding keeps order, so a node whose box reaches the query's is never passed over.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "drawing/DrawingScale.h"

namespace zelsim {

// Four floats in a row, as a vector load reads them.
struct FloatBox {
    float minX, minY, maxX, maxY;
};
static_assert(sizeof(FloatBox) == 4 * sizeof(float));

// To the nearest float, beyond the floats' range infinite.
float Rounded(double v);
FloatBox Rounded(const Box& b);

// Four comparisons and no branch: in one vector comparison each way where there is SSE2
// (a's minima against b's maxima, a's maxima against b's minima), else with & for &&. A NaN
// meets nothing either way.
inline bool Meets(const FloatBox& a, const FloatBox& b) {
#if defined(__SSE2__)
    const __m128 va = _mm_loadu_ps(&a.minX);
    const __m128 vb = _mm_loadu_ps(&b.minX);
    const __m128 across = _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(1, 0, 3, 2));  // b's maxima, minima
    const int below = _mm_movemask_ps(_mm_cmple_ps(va, across));
    const int above = _mm_movemask_ps(_mm_cmpge_ps(va, across));
    return ((below & 0x3) | (above & 0xC)) == 0xF;
#else
    return (a.maxX >= b.minX) & (a.minX <= b.maxX) & (a.maxY >= b.minY) & (a.minY <= b.maxY);
#endif
}

inline double CentreX(const FloatBox& b) {
    return b.minX / 2.0 + b.maxX / 2.0;
}
inline double CentreY(const FloatBox& b) {
    return b.minY / 2.0 + b.maxY / 2.0;
}

// The order boxes are packed in, as keys over a frame (the extent of the first boxes'
// centres): compact boxes along a Hilbert curve through a grid of 2^15 by 2^15 cells (a
// centre outside the frame counts in the nearest cell), then boxes long beside the frame,
// side by side. Sets ordered by the keys of one frame merge into one order without being
// sorted again.
class HilbertFrame {
  public:
    HilbertFrame() = default;  // every key 0
    // Over the extent of the boxes' centres.
    static HilbertFrame Around(const std::vector<FloatBox>& bounds);
    uint32_t Key(const FloatBox& b) const;

  private:
    double lowX_ = 0, lowY_ = 0, highX_ = 0, highY_ = 0;
};

// Sorts (key, item number) pairs by key, keeping the order of equal keys.
void SortByKey(std::vector<std::pair<uint32_t, uint32_t>>& keyed);

// Item: bounds() (its FloatBox), reaches(const FloatBox&) (whether that meets the box) and
// entity (the number of the entity it belongs to).
template <class Item>
class PackedTree {
  public:
    static constexpr uint32_t kFanout = 16;

    PackedTree() = default;
    // The items in the order of their keys in the frame.
    PackedTree(const std::vector<Item>& items, const HilbertFrame& frame) {
        Sort(items, frame);
        BuildNodes();
    }

    // A tree built in a frame, with the entity number from which its items are passed over.
    using Part = std::pair<const PackedTree*, uint32_t>;

    // The items of trees built in the same frame, each below its end, and those of more:
    // the trees' orders merged, not sorted again (the smallest first, so that the large ones
    // are copied the fewest times).
    static PackedTree Merged(std::vector<Part> parts, const std::vector<Item>& more,
                             const HilbertFrame& frame) {
        std::sort(parts.begin(), parts.end(),
                  [](const Part& a, const Part& b) { return a.first->size() < b.first->size(); });
        PackedTree merged, next;
        merged.Sort(more, frame);
        for (const Part& part : parts) {
            const PackedTree* t = part.first;
            const uint32_t end = part.second;
            const auto keep = [end](const Item& item) { return item.entity < end; };
            next.items_.clear();
            next.keys_.clear();
            next.items_.reserve(merged.items_.size() + t->size());
            next.keys_.reserve(merged.items_.size() + t->size());
            std::size_t i = 0, j = 0;
            const auto take = [&](const PackedTree& from, std::size_t& k) {
                next.items_.push_back(from.items_[k]);
                next.keys_.push_back(from.keys_[k]);
                ++k;
            };
            while (i < merged.items_.size() || j < t->size()) {
                if (j < t->size() && !keep(t->items_[j])) {
                    ++j;
                } else if (j == t->size() ||
                           (i < merged.items_.size() && merged.keys_[i] <= t->keys_[j])) {
                    take(merged, i);
                } else {
                    take(*t, j);
                }
            }
            std::swap(merged, next);
        }
        merged.BuildNodes();
        return merged;
    }

    std::size_t size() const { return items_.size(); }
    const std::vector<Item>& items() const { return items_; }

    // Calls found(item) for each item that meets the box, in no particular order (and
    // maybe an item that misses it by less than a float's rounding).
    template <class Found>
    void Query(const Box& box, Found&& found) const {
        if (items_.empty()) return;
        const FloatBox around = Rounded(box);
        struct Entry {
            uint32_t level, node;
        };
        // Depth first: at most kFanout - 1 siblings wait on each level, and the root.
        std::array<Entry, kMaxLevels * kFanout> stack;
        std::size_t top = 0;
        if (!Meets(nodes_[start_[levels_ - 1]], around)) return;
        stack[top++] = {levels_ - 1, 0};
        while (top > 0) {
            const Entry e = stack[--top];
            const uint32_t first = e.node * kFanout;
            // Which of a node's 16 entries meet the box, tested without a branch each (which
            // ones do is as good as random), then taken from the bits.
            if (e.level == 0) {
                const auto end = std::min<std::size_t>(first + kFanout, items_.size());
                uint32_t hits = 0;
                for (std::size_t i = first; i < end; ++i)
                    hits |= static_cast<uint32_t>(items_[i].reaches(around)) << (i - first);
                for (; hits != 0; hits &= hits - 1)
                    found(items_[first + std::countr_zero(hits)]);
                continue;
            }
            const uint32_t below = e.level - 1;
            const uint32_t end = std::min(first + kFanout, start_[below + 1] - start_[below]);
            const FloatBox* children = nodes_.data() + start_[below];
            uint32_t hits = 0;
            for (uint32_t c = first; c < end; ++c)
                hits |= static_cast<uint32_t>(Meets(children[c], around)) << (c - first);
            for (; hits != 0; hits &= hits - 1)
                stack[top++] = {below, first + std::countr_zero(hits)};
        }
    }

  private:
    // 16^8 items would overflow the item numbers first.
    static constexpr uint32_t kMaxLevels = 9;

    // The items and their keys, in the keys' order; no nodes yet.
    void Sort(const std::vector<Item>& items, const HilbertFrame& frame) {
        std::vector<std::pair<uint32_t, uint32_t>> keyed(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            keyed[i] = {frame.Key(items[i].bounds()), static_cast<uint32_t>(i)};
        SortByKey(keyed);
        items_.clear();
        keys_.clear();
        items_.reserve(items.size());
        keys_.reserve(items.size());
        for (const auto& [key, i] : keyed) {
            items_.push_back(items[i]);
            keys_.push_back(key);
        }
    }

    void BuildNodes() {
        nodes_.clear();
        levels_ = 0;
        if (items_.empty()) return;
        // Nodes over the leaves first, the root last.
        std::size_t nodes = 0;
        for (std::size_t n = items_.size(); n > 1 || nodes == 0;) {
            n = (n + kFanout - 1) / kFanout;
            nodes += n;
        }
        nodes_.reserve(nodes);
        start_[0] = 0;
        std::size_t count = items_.size();
        for (levels_ = 0; levels_ == 0 || count > 1; ++levels_) {
            const auto from = nodes_.size();
            // The leaves' boxes from the items in their order, read as they lie.
            const auto box = [&](std::size_t k) {
                return levels_ == 0 ? items_[k].bounds() : nodes_[start_[levels_ - 1] + k];
            };
            for (std::size_t k = 0; k < count; k += kFanout) {
                const std::size_t end = std::min<std::size_t>(k + kFanout, count);
                FloatBox b = box(k);
                for (std::size_t j = k + 1; j < end; ++j) {
                    const FloatBox c = box(j);
                    b = {std::min(b.minX, c.minX), std::min(b.minY, c.minY),
                         std::max(b.maxX, c.maxX), std::max(b.maxY, c.maxY)};
                }
                nodes_.push_back(b);
            }
            count = nodes_.size() - from;
            start_[levels_ + 1] = static_cast<uint32_t>(nodes_.size());
        }
    }

    std::vector<Item> items_;
    std::vector<uint32_t> keys_;                    // the items' keys, in their order
    std::vector<FloatBox> nodes_;                   // level by level, from the leaves' up
    std::array<uint32_t, kMaxLevels + 1> start_{};  // each level's first node; then the end
    uint32_t levels_ = 0;
};

}  // namespace zelsim
