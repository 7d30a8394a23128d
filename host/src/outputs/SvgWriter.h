// Writes the drawing as SVG to look at: the underlay in thin grey lines, what the session
// drew (point markers and their labels) in the colours it was written with, on top. The
// result is well-formed XML for any texts (see XmlText) with only finite numbers.
#pragma once

#include <ostream>
#include <string>

#include "drawing/Drawing.h"

namespace zelsim {

// Writes the page to out as it goes; throws HostError for a drawing that reaches too far
// from the origin to be drawn (and out then holds a part of the page).
void WriteSvg(const Drawing& drawing, std::ostream& out);
// The same as one text.
std::string SvgText(const Drawing& drawing);

}  // namespace zelsim
