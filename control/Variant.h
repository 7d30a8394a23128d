// An untyped result or out-argument of a wrapper, as the platform's variants carry it:
// empty, a Boolean, or a value of one of the argument types.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "control/ArgRef.h"

namespace pelmora {

// A Boolean held by a variant: true = -1, false = 0.
struct VariantBool {
    VbBool value = kFalse;
    bool operator==(const VariantBool&) const = default;
};

using Variant = std::variant<std::monostate, VariantBool, int16_t, int32_t, double, std::string>;

inline Variant BoolVariant(bool b) {
    return VariantBool{b ? kTrue : kFalse};
}

}  // namespace pelmora
