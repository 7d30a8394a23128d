// What a drawing file's header says of its scale: the text size, the scale factors that
// CAD programs keep with a drawing and the unit of its lengths. Zero where the header says nothing.
#pragma once

#include <cmath>
#include <string_view>

namespace zelsim {

struct DrawingHeader {
    double textSize = 0;  // $TEXTSIZE, the height of new texts before scaling
    double dimScale = 0;  // $DIMSCALE
    double ltScale = 0;   // $LTSCALE
    int units = 0;        // $INSUNITS, the length unit (0: none stated)

    // Takes a numeric header variable; unknown names and values that are not positive
    // finite numbers are ignored.
    void Note(std::string_view name, double value) {
        if (!std::isfinite(value) || value <= 0) return;
        if (name == "$TEXTSIZE") textSize = value;
        if (name == "$DIMSCALE") dimScale = value;
        if (name == "$LTSCALE") ltScale = value;
    }
    // Takes an integer header variable.
    void NoteInt(std::string_view name, int value) {
        if (name == "$INSUNITS") units = value;
    }
};

}  // namespace zelsim
