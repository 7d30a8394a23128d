// The entity record: one host entity (kind, attributes, coordinates, text) and the text
// style it carries. A new record holds 0 in every number and empty strings.
#pragma once

#include <cstdint>
#include <string>

#include "control/EntityFields.h"

namespace pelmora {

// The 62 fields in declaration order: X(type, name), type I2, I4, R8 or Str.
#define PELMORA_MPZ_FIELDS(X)    \
    PELMORA_ATTRIBUTE_FIELDS(X)  \
    PELMORA_SHAPE_FIELDS(X)      \
    X(I2, atrid)                 \
    X(I2, atrflag)               \
    X(I2, ndivide)               \
    X(I2, refno)                 \
    X(Str, text)                 \
    PELMORA_TEXT_STYLE_FIELDS(X) \
    X(I2, style)                 \
    PELMORA_PLACEMENT_FIELDS(X)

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
