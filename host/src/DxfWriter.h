// Writes the drawing as an ASCII DXF (release 12 layout, which CAD programs generally
// open): the layer table and every entity, the underlay and what the session drew. Texts
// are in code page 932 ($DWGCODEPAGE ANSI_932); characters it lacks are \U+XXXX escapes.
#pragma once

#include <string>

#include "Drawing.h"

namespace zelsim {

std::string DxfText(const Drawing& drawing);

}  // namespace zelsim
