// Line-type definitions: dash lengths in units of 0.01, ended by a 0 entry.
#include "zelgeo.h"

extern "C" {

ZELGEO_API double ZELGEO_CALL GetLTypeDefLength(const unsigned short* def) {
    double length = 0.0;
    if (def == nullptr) return length;
    for (; *def != 0; ++def)
        length += *def * 0.01;
    return length;
}

}  // extern "C"
