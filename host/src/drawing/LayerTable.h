// A drawing's layers: names numbered from 0 in order of first use (layer "0" is number 0),
// found by name, each with the colour the drawing file's layer table gives it. Looking up or
// adding a layer costs the same among 10^5 layers as among ten: the numbers by name are an
// open-addressed table of small slots, and names and colours are kept by number, so that a
// lookup touches a slot or two and no list of nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelsim {

class LayerTable {
  public:
    LayerTable();
    // Not copied: the numbers point into the names, which a move keeps where they are. A
    // table moved from is only destroyed or assigned to.
    LayerTable(const LayerTable&) = delete;
    LayerTable& operator=(const LayerTable&) = delete;
    LayerTable(LayerTable&&) noexcept = default;
    LayerTable& operator=(LayerTable&&) noexcept = default;

    // The layer's number, a new one after the last when the name is new.
    int32_t Number(std::string_view name);
    int32_t last() const { return static_cast<int32_t>(layers_.size()) - 1; }
    const std::map<int32_t, std::string>& names() const { return names_; }
    // nullptr where no layer has that number.
    const std::string* Name(int32_t layer) const {
        return Known(layer) ? layers_[static_cast<std::size_t>(layer)].name : nullptr;
    }
    // Of a layer the table numbered; 7 where the file gave none.
    void SetColour(int32_t layer, int32_t colour) {
        if (Known(layer)) layers_[static_cast<std::size_t>(layer)].colour = colour;
    }
    int32_t Colour(int32_t layer) const {
        return Known(layer) ? layers_[static_cast<std::size_t>(layer)].colour : 7;
    }
    // The layers after `last` go, colours and all.
    void KeepTo(int32_t last);

  private:
    struct Layer {
        const std::string* name;  // in names_
        int32_t colour = 7;
    };
    bool Known(int32_t layer) const {
        return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size();
    }
    static uint32_t HashOf(std::string_view name);
    // Slot: the name's hash in the high half, its number + 1 in the low one; 0 is empty.
    void Place(uint32_t hash, int32_t number);
    void Rehash(std::size_t slots);

    std::map<int32_t, std::string> names_;
    std::vector<Layer> layers_;  // by number
    std::vector<uint64_t> slots_;
};

}  // namespace zelsim
