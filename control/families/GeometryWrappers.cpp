// Family 9, plane geometry: the host computes, the wrappers only carry the caller's values
// and the result. Generated from their table.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

// Defines one wrapper method for each row of the geometry table, which is included inside the
// namespace after the macros are ready. A row's result word picks the body, and that body raises
// the event of the same name and returns the answer.
#define PELMORA_GEOMETRY_DEF_R8(event, params, args)         \
    double ZelOptCmd120::event params {                      \
        double result = 0;                                   \
        Raise(Event::event, {PELMORA_UNPAREN args, result}); \
        return result;                                       \
    }
#define PELMORA_GEOMETRY_DEF_I4(event, params, args)         \
    int32_t ZelOptCmd120::event params {                     \
        int32_t result = 0;                                  \
        Raise(Event::event, {PELMORA_UNPAREN args, result}); \
        return result;                                       \
    }
// The host answers in 16 bits and exactly 1 means true; 2 or -1 would give false.
#define PELMORA_GEOMETRY_DEF_IsOne(event, params, args)      \
    bool ZelOptCmd120::event params {                        \
        int16_t result = 0;                                  \
        Raise(Event::event, {PELMORA_UNPAREN args, result}); \
        return result == 1;                                  \
    }
#define PELMORA_GEOMETRY_DEF_None(event, params, args) \
    void ZelOptCmd120::event params {                  \
        Raise(Event::event, {PELMORA_UNPAREN args});   \
    }
// Pasting builds the macro name: a row whose result is R8 expands PELMORA_GEOMETRY_DEF_R8. A new
// result word therefore needs its own DEF macro.
#define PELMORA_GEOMETRY(event, result, params, args) \
    PELMORA_GEOMETRY_DEF_##result(event, params, args)
#include "control/families/GeometryTable.inc"
#undef PELMORA_GEOMETRY

}  // namespace pelmora
