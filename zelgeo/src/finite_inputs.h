// The plane intersection exports refuse non-finite coordinates up front: their formulas
// would otherwise report NaN points as found.
#pragma once

#include <cmath>
#include <initializer_list>

namespace zelgeo {

// v - v is 0 for every finite v and NaN for an infinity or a NaN, so one comparison of the
// sum tests them all without a branch per value.
inline bool AllFinite(std::initializer_list<double> values) {
    double zero = 0.0;
    for (double v : values)
        zero += v - v;
    return zero == 0.0;
}

}  // namespace zelgeo
