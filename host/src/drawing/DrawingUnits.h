// The length unit a drawing file states ($INSUNITS) and its conversion to millimetres, the
// unit every coordinate of the store and of the command is in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "drawing/Drawing.h"

namespace zelsim {

struct DrawingUnit {
    int code;          // the $INSUNITS value
    const char* name;  // as the status bar shows it
    double mm;         // millimetres in one unit
};

// The unit of a $INSUNITS value; nullopt for 0 (unitless) and values no unit has, which
// are taken as millimetres.
std::optional<DrawingUnit> UnitOf(int insUnits);

// Converts the entities from index `first` on, and the header's lengths, from the header's
// unit to millimetres. Nothing changes for millimetres or no unit. Throws HostError naming
// the drawing and the entity, and changes nothing, when a coordinate or height (in
// millimetres) lies beyond kDrawingReach.
void ConvertToMillimetres(Drawing& drawing, std::size_t first, const std::string& name);

// What the window tells of the conversion: empty when the drawing was in millimetres.
std::string UnitsNote(const DrawingHeader& header);

}  // namespace zelsim
