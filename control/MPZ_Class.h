// The entity record: one host entity (kind, attributes, coordinates, text) and the text
// style it carries. A new record holds 0 in every number and empty strings.
#pragma once

#include <cstdint>
#include <string>

#include "control/TextStyleFields.h"

namespace pelmora {

// The 62 fields in declaration order: X(type, name), type I2, I4, R8 or Str.
#define PELMORA_MPZ_FIELDS(X)    \
    X(I4, id)                    \
    X(I4, flag)                  \
    X(I4, layer)                 \
    X(I4, segment)               \
    X(I4, color)                 \
    X(I4, ltype)                 \
    X(I4, width)                 \
    X(I4, page)                  \
    X(I4, ndata)                 \
    X(I4, group)                 \
    X(I4, undo)                  \
    X(I4, dimension)             \
    X(R8, x1)                    \
    X(R8, y1)                    \
    X(R8, x2)                    \
    X(R8, y2)                    \
    X(R8, h)                     \
    X(R8, t)                     \
    X(R8, r)                     \
    X(R8, sdeg)                  \
    X(R8, edeg)                  \
    X(I4, fillcolor)             \
    X(I4, fillrgb)               \
    X(I2, atrid)                 \
    X(I2, atrflag)               \
    X(I2, ndivide)               \
    X(I2, refno)                 \
    X(Str, text)                 \
    PELMORA_TEXT_STYLE_FIELDS(X) \
    X(I2, style)                 \
    X(I2, genten)                \
    X(R8, cx1)                   \
    X(R8, cy1)                   \
    X(R8, cx2)                   \
    X(R8, cy2)                   \
    X(R8, kaiten)

using FieldType_I2 = int16_t;
using FieldType_I4 = int32_t;
using FieldType_R8 = double;
using FieldType_Str = std::string;

class MPZ_Class {
  public:
#define PELMORA_MPZ_MEMBER(type, name) FieldType_##type name{};
    PELMORA_MPZ_FIELDS(PELMORA_MPZ_MEMBER)
#undef PELMORA_MPZ_MEMBER

    // Every field back to 0 or the empty string.
    void Clear();
    // All 62 fields := those of other (strings copied).
    void CopyFrom(const MPZ_Class& other);

    // Calls f(name, field&) for the 62 fields in declaration order.
    template <typename F>
    void ForEachField(F&& f) {
#define PELMORA_MPZ_VISIT(type, name) f(#name, name);
        PELMORA_MPZ_FIELDS(PELMORA_MPZ_VISIT)
#undef PELMORA_MPZ_VISIT
    }
};

inline constexpr int kMpzFieldCount = 62;

}  // namespace pelmora
