// A tagged reference to a caller's variable: how every event argument, entry-method
// parameter and property value travels between the control and its host.
#pragma once

#include <cstdint>
#include <string>

namespace pelmora {

// Numbered as the OLE variant types the host knows them by.
enum class VarType : int32_t {
    Empty = 0,
    I2 = 2,     // 16-bit signed integer
    I4 = 3,     // 32-bit signed integer
    R8 = 5,     // double
    Str = 8,    // string (UTF-8 inside the library)
    Bool = 11,  // 16-bit Boolean, true = -1, false = 0; properties only
};

// The 16-bit Boolean of the properties.
using VbBool = int16_t;
inline constexpr VbBool kTrue = -1;
inline constexpr VbBool kFalse = 0;

const char* VarTypeName(VarType type);

// 16 bytes: the tag first, so that an event's arguments are cheap to build and to check.
// Laid out as the host ABI's tagged reference (type, flags, variable), so that the control's
// own arguments can reach a host without being copied.
struct ArgRef {
    VarType type = VarType::Empty;
    // 1 for a by-value argument: the host reads *ref and must not write it; else 0.
    int32_t byValue = 0;
    void* ref = nullptr;

    ArgRef() = default;
    ArgRef(int16_t& v) : type(VarType::I2), ref(&v) {}
    ArgRef(int32_t& v) : type(VarType::I4), ref(&v) {}
    ArgRef(double& v) : type(VarType::R8), ref(&v) {}
    ArgRef(std::string& v) : type(VarType::Str), ref(&v) {}
    ArgRef(VarType t, void* r, bool byVal = false) : type(t), byValue(byVal ? 1 : 0), ref(r) {}

    // Typed access; the caller has checked the type.
    int16_t& i2() const { return *static_cast<int16_t*>(ref); }
    int32_t& i4() const { return *static_cast<int32_t*>(ref); }
    double& r8() const { return *static_cast<double*>(ref); }
    std::string& str() const { return *static_cast<std::string*>(ref); }
};

// A Boolean property as a reference of its own type (an int16_t alone reads as I2).
inline ArgRef BoolRef(VbBool& v) {
    return ArgRef(VarType::Bool, &v);
}

}  // namespace pelmora
