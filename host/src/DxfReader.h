// Reads a DXF drawing into the drawing store as the underlay: points, lines, polylines
// (light-weight and classic, bulges drawn), circles, arcs and texts, each with its layer and
// colour; block references placed (Blocks.h), ellipses, splines and hatch boundaries as
// polylines (Curves.h), multi-line texts as their lines (MText.h); in millimetres
// (DrawingUnits.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Drawing.h"
#include "DxfCheck.h"

namespace zelsim {

// The largest drawing file read: a drawing and its store are held in memory together.
inline constexpr std::uintmax_t kDrawingSizeLimit = std::uintmax_t{256} << 20;

// Throws HostError naming the file when it cannot be read or is not a DXF drawing; only
// regular files up to kDrawingSizeLimit bytes are read.
void ReadDxfFile(const std::string& path, Drawing& drawing);
// The same from the drawing's text; name is used in messages. The text is handed on in
// pieces of piece bytes, as a file is.
void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing,
                 std::size_t piece = kDxfPiece);

}  // namespace zelsim
