// Writes the drawing as an ASCII DXF (release 12 layout, which CAD programs generally
// open): the layer table (with the layers' colours) and every entity, the underlay and what the
// session drew. Texts are in code page 932 ($DWGCODEPAGE ANSI_932); characters it lacks, and
// control characters, are \U+XXXX escapes; a text too long for one line is an MTEXT in parts
// of 250 bytes. Every number written is finite, and no line is longer than our own reader
// takes.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "drawing/Drawing.h"
#include "dxf/DxfCheck.h"

namespace zelsim {

// The longest value written on a line: what the reader takes, less the carriage return the
// writer adds.
inline constexpr std::size_t kDxfValueLimit = kDxfLineLimit - 1;

// A text as a DXF value: control characters (which would break the line structure) and
// characters code page 932 lacks become \U+XXXX escapes, which readers resolve.
std::string DxfValue(std::string_view utf8);

// Writes the drawing to out as it goes; throws HostError naming the layer whose name is too
// long for a line (and out then holds a part of the drawing).
void WriteDxf(const Drawing& drawing, std::ostream& out);
// The same as one text.
std::string DxfText(const Drawing& drawing);

}  // namespace zelsim
