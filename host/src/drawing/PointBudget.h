// The points one drawing's reading may make: every vertex, every point of an arc, a curve or
// a hatch boundary, every entity at least one, and all of them again for each copy a block
// reference places. Counted as they are made, so that memory and the outputs stay bounded
// by what is drawn however few the entities that make them: at the budget, some 160 MB of
// store and at most about 700 MB of DXF and 150 MB of SVG written (full-precision numbers).
// A drawing file of the largest size read holds about as many vertices.
#pragma once

#include <cstddef>
#include <string>

#include "abi/AbiLibrary.h"

namespace zelsim {

inline constexpr std::size_t kPointBudget = 10'000'000;

class PointBudget {
  public:
    explicit PointBudget(const std::string& drawingName) : drawingName_(drawingName) {}

    // n more points. Throws HostError naming the drawing when they would pass the budget:
    // called before (or, for a step of at most a few thousand, right after) they are made.
    void Spend(std::size_t n) {
        if (n > kPointBudget - spent_)
            throw HostError("cannot read the drawing " + drawingName_ + ": it draws more than " +
                            std::to_string(kPointBudget) +
                            " points (vertices, points of arcs and curves, placed copies)");
        spent_ += n;
    }
    std::size_t spent() const { return spent_; }

  private:
    const std::string& drawingName_;
    std::size_t spent_ = 0;
};

}  // namespace zelsim
