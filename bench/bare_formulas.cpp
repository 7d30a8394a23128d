// The limit of GetIntersection as a call: the same bare formula as the benchmark's inlined
// one (inline_formulas.h), in a shared library of its own, compiled as zelgeo is and looked
// up by name, so that it is called through a pointer with the export's calling convention
// and can be inlined nowhere.
#include "inline_formulas.h"
#include "zelgeo.h"

extern "C" ZELGEO_API short ZELGEO_CALL BareGetIntersection(double x1, double y1, double x2,
                                                            double y2, double x3, double y3,
                                                            double x4, double y4, double* x,
                                                            double* y) {
    return inlined::GetIntersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}
