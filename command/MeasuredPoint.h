// One measured point of the current series.
#pragma once

#include <string>

namespace pelmora {

struct MeasuredPoint {
    std::string name;      // may be empty
    double surveyX = 0.0;  // northing, metres
    double surveyY = 0.0;  // easting, metres
    double drawX = 0.0;    // drawing X of the pick, millimetres
    double drawY = 0.0;    // drawing Y of the pick, millimetres
};

}  // namespace pelmora
