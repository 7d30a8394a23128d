// Writes the drawing as SVG to look at: the underlay in thin grey lines, what the session
// drew (point markers and their labels) in the colours it was written with, on top.
#pragma once

#include <string>

#include "Drawing.h"

namespace zelsim {

std::string SvgText(const Drawing& drawing);

}  // namespace zelsim
