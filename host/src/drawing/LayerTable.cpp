/*
 * Numbers layer names through a hash table with linear probing, whose slots refer to entries in a
 * list kept by number. A lookup compares the stored hash first and the name itself only when the
 * hashes agree. Names live in a map whose nodes stay put, so the list's pointers to them survive
 * growth.
 */
#include "drawing/LayerTable.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace zelsim {

LayerTable::LayerTable() : slots_(16, 0) {
    Number("0");
}

uint32_t LayerTable::HashOf(std::string_view name) {
    const uint64_t h = std::hash<std::string_view>{}(name);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// Expects a name not yet in the table and at least one empty slot, or the loop would not end. The
// mask works because the slot count starts at 16 and only doubles.
void LayerTable::Place(uint32_t hash, int32_t number) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] != 0)
        i = (i + 1) & mask;
    slots_[i] = uint64_t{hash} << 32 | static_cast<uint32_t>(number + 1);
}

void LayerTable::Rehash(std::size_t slots) {
    std::vector<uint64_t> old(slots, 0);
    old.swap(slots_);
    for (const uint64_t slot : old)
        if (slot != 0) Place(static_cast<uint32_t>(slot >> 32), static_cast<int32_t>(slot) - 1);
}

int32_t LayerTable::Number(std::string_view name) {
    const uint32_t hash = HashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
        const uint64_t slot = slots_[i];
        if (static_cast<uint32_t>(slot >> 32) != hash) continue;
        const auto number = static_cast<int32_t>(static_cast<uint32_t>(slot) - 1);
        if (*layers_[static_cast<std::size_t>(number)].name == name) return number;
    }
    // The ninth layer is the first to grow the table: 2 * 9 exceeds 16 slots.
    const auto number = static_cast<int32_t>(layers_.size());
    // At most half full, so that a probe ends soon.
    if (2 * (layers_.size() + 1) > slots_.size()) Rehash(2 * slots_.size());
    const auto named = names_.emplace_hint(names_.end(), number, name);  // the largest
    layers_.push_back({&named->second});
    Place(hash, number);
    return number;
}

void LayerTable::KeepTo(int32_t last) {
    if (last < 0 || last >= this->last()) return;
    while (this->last() > last) {
        names_.erase(std::prev(names_.end()));
        layers_.pop_back();
    }
    // Rare (a reading taken back): the slots are made again from what is left.
    std::fill(slots_.begin(), slots_.end(), 0);
    // Emptying single slots instead would cut the probe chains that run through them.
    for (std::size_t n = 0; n < layers_.size(); ++n)
        Place(HashOf(*layers_[n].name), static_cast<int32_t>(n));
}

}  // namespace zelsim
