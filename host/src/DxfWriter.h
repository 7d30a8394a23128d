// Writes the drawing as an ASCII DXF (release 12 layout, which CAD programs generally
// open): the layer table (with the layers' colours) and every entity, the underlay and what the
// session drew. Texts are in code page 932 ($DWGCODEPAGE ANSI_932); characters it lacks, and
// control characters, are \U+XXXX escapes. Every number written is finite, and no line is longer
// than our own reader takes.
#pragma once

#include <ostream>
#include <string>

#include "Drawing.h"

namespace zelsim {

// Writes the drawing to out as it goes; throws HostError naming the entity or layer whose
// text or name is too long for a line (and out then holds a part of the drawing).
void WriteDxf(const Drawing& drawing, std::ostream& out);
// The same as one text.
std::string DxfText(const Drawing& drawing);

}  // namespace zelsim
