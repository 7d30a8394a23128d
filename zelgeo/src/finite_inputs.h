// The plane intersection exports refuse non-finite coordinates up front: their formulas
// would otherwise report NaN points as found.
#pragma once

#include <cmath>
#include <initializer_list>

namespace zelgeo {

inline bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace zelgeo
