/*
 * Looks up how many millimetres a header's unit code stands for and rescales a drawing's entities
 * in place by that factor. The conversion checks the whole range before it writes, so a throw
 * leaves the drawing untouched. It does not change the header's unit code: the note for the window
 * can still be made from it afterwards, but a second conversion of the same entities would scale
 * them again.
 */
#include "drawing/DrawingUnits.h"

#include <cmath>

#include "abi/AbiLibrary.h"
#include "abi/Args.h"

namespace zelsim {
namespace {

// The units of the DXF format by their $INSUNITS codes.
constexpr DrawingUnit kUnits[] = {
    {1, "in", 25.4},
    {2, "ft", 304.8},
    {3, "mi", 1609344},
    {4, "mm", 1},
    {5, "cm", 10},
    {6, "m", 1000},
    {7, "km", 1e6},
    {8, "µin", 25.4e-6},
    {9, "mil", 25.4e-3},
    {10, "yd", 914.4},
    {11, "Å", 1e-7},
    {12, "nm", 1e-6},
    {13, "µm", 1e-3},
    {14, "dm", 100},
    {15, "dam", 1e4},
    {16, "hm", 1e5},
    {17, "Gm", 1e12},
    {18, "au", 1.495978707e14},
    {19, "ly", 9.4607304725808e18},
    {20, "pc", 3.0856775814913673e19},
    {21, "US ft", 1200000.0 / 3937},
};

// Applies f to every length of the entity.
void Scale(Entity& e, double f) {
    for (Point2& p : e.points) {
        p.x *= f;
        p.y *= f;
    }
    e.radius *= f;
    // Height counts as a length for text alone; other kinds keep theirs unscaled.
    if (e.kind == EntityKind::Text) e.height *= f;
}

}  // namespace

std::optional<DrawingUnit> UnitOf(int insUnits) {
    for (const DrawingUnit& u : kUnits)
        if (u.code == insUnits) return u;
    return std::nullopt;
}

void ConvertToMillimetres(Drawing& drawing, std::size_t first, const std::string& name) {
    const auto unit = UnitOf(drawing.header.units);
    const std::size_t count = drawing.entities().size();
    // Find takes numbers from 1, so index 0 is asked for as 1.
    auto entity = [&](std::size_t i) -> Entity& {
        return *drawing.Find(static_cast<int32_t>(i) + 1);
    };
    // No unit or a factor of 1 needs no scaling, yet the reach is still checked, so a millimetre
    // drawing can be refused too.
    if (!unit || unit->mm == 1) {
        for (std::size_t i = first; i < count; ++i)
            if (!WithinReach(entity(i)))
                throw HostError("cannot read the drawing " + name + ": entity " +
                                std::to_string(i + 1) + " lies beyond " +
                                NumberText(kDrawingReach) + " mm from the origin");
        return;
    }
    for (std::size_t i = first; i < count; ++i)
        if (!WithinReach(entity(i), unit->mm))
            throw HostError("cannot read the drawing " + name + ": entity " +
                            std::to_string(i + 1) + " reaches too far to be converted from " +
                            unit->name + " to mm");
    for (std::size_t i = first; i < count; ++i)
        Scale(entity(i), unit->mm);
    // With inches, a text size of 0.1 becomes 2.54.
    drawing.header.textSize *= unit->mm;
}

std::string UnitsNote(const DrawingHeader& header) {
    const auto unit = UnitOf(header.units);
    if (!unit || unit->mm == 1) return {};
    return std::string("図面の単位 ") + unit->name + " を mm に換算（×" + NumberText(unit->mm) +
           "）";
}

}  // namespace zelsim
