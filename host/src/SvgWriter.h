// Writes the drawing as SVG to look at: the underlay in thin grey lines, what the session
// drew (point markers and their labels) in the colours it was written with, on top. The
// result is well-formed XML for any texts (see XmlText) with only finite numbers.
#pragma once

#include <string>

#include "Drawing.h"

namespace zelsim {

// Throws HostError for a drawing that reaches too far from the origin to be drawn.
std::string SvgText(const Drawing& drawing);

}  // namespace zelsim
