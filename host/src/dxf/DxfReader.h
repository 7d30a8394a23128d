// Reads a DXF drawing into the drawing store as the underlay, in one pass over its text: each
// group checked (DxfCheck.h) and taken into the store as it comes (DxfBuild.h), in
// millimetres (DrawingUnits.h). A refused drawing leaves the store as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/Drawing.h"
#include "dxf/DxfCheck.h"

namespace zelsim {

// The largest drawing file read: a drawing and its store are held in memory together.
inline constexpr std::uintmax_t kDrawingSizeLimit = std::uintmax_t{256} << 20;

// Throws HostError naming the file when it cannot be read or is not a DXF drawing; only
// regular files up to kDrawingSizeLimit bytes are read.
void ReadDxfFile(const std::string& path, Drawing& drawing);
// The same from the drawing's text; name is used in messages.
void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing);

}  // namespace zelsim
