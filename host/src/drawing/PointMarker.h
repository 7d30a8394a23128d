// The point marker the host draws for a measured point, as its outputs ask other programs
// to show POINT entities.
#pragma once

#include "drawing/Drawing.h"

namespace zelsim {

// $PDMODE: a circle (32) with a cross (2).
inline constexpr int kPointMarkerMode = 34;

// $PDSIZE: as high as the last label the session wrote (the drawing's label height when it
// wrote none), so that a point and its name read together.
double PointMarkerSize(const Drawing& drawing);

}  // namespace zelsim
