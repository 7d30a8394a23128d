// Reads a DXF drawing into the drawing store as the underlay: points, lines, polylines
// (light-weight and classic), circles, arcs and texts, each with its layer and colour.
#pragma once

#include <string>
#include <string_view>

#include "Drawing.h"

namespace zelsim {

// Throws HostError naming the file when it cannot be read or is not a DXF drawing.
void ReadDxfFile(const std::string& path, Drawing& drawing);
// The same from the drawing's text; name is used in messages.
void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing);

}  // namespace zelsim
