/*
 * Reads and writes event arguments through the raw pointer in each PelmoraArg, choosing the width
 * of the access by its type code. Numbers travel as double in both directions, while strings go
 * through the library's own functions, so the AbiLibrary and the argument storage must outlive the
 * Args object. Positions are not checked: i must be below size().
 */
#include "Args.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zelsim {

double Args::Number(std::size_t i) const {
    const PelmoraArg& a = args_[i];
    switch (a.type) {
        case PELMORA_VT_I2:
        // A boolean shares the 16-bit storage of i2, so the stored number comes back as it is, not
        // reduced to 0 or 1.
        case PELMORA_VT_BOOL:
            return *static_cast<const int16_t*>(a.ref);
        case PELMORA_VT_I4:
            return *static_cast<const int32_t*>(a.ref);
        case PELMORA_VT_R8:
            return *static_cast<const double*>(a.ref);
        default:
            return 0;
    }
}

std::string Args::Str(std::size_t i) const {
    const PelmoraArg& a = args_[i];
    if (a.type != PELMORA_VT_BSTR) return {};
    std::size_t n = 0;
    // The length comes from the library, so a zero byte inside the text is kept. The returned
    // string is a copy.
    const char* s = lib_.string_get(static_cast<const PelmoraString*>(a.ref), &n);
    return s ? std::string(s, n) : std::string();
}

void Args::SetNumber(std::size_t i, double value) const {
    const PelmoraArg& a = args_[i];
    if (byValue(i)) return;
    if (std::isnan(value) && a.type != PELMORA_VT_R8) return;  // no whole number for it
    // The limits apply before the cast, because converting an out-of-range double to an integer is
    // undefined. For a 16-bit argument 40000 becomes 32767; 2.5 becomes 2 in the default rounding
    // mode, which takes ties to even.
    auto clamp = [value](double lo, double hi) {
        return value < lo ? lo : value > hi ? hi : std::nearbyint(value);
    };
    switch (a.type) {
        case PELMORA_VT_I2:
        case PELMORA_VT_BOOL:
            *static_cast<int16_t*>(a.ref) = static_cast<int16_t>(clamp(-32768, 32767));
            break;
        case PELMORA_VT_I4:
            *static_cast<int32_t*>(a.ref) =
                static_cast<int32_t>(clamp(-2147483648.0, 2147483647.0));
            break;
        case PELMORA_VT_R8:
            *static_cast<double*>(a.ref) = value;
            break;
        default:
            break;
    }
}

void Args::SetStr(std::size_t i, std::string_view text) const {
    const PelmoraArg& a = args_[i];
    if (a.type != PELMORA_VT_BSTR || byValue(i)) return;
    lib_.string_assign(static_cast<PelmoraString*>(a.ref), text.data(), text.size());
}

std::string Args::Text(std::size_t i) const {
    if (args_[i].type != PELMORA_VT_BSTR) return NumberText(Number(i));
    std::string out = "\"";
    for (char c : Str(i)) {
        // The text a"b becomes "a\"b", so a quote inside the value cannot be taken for its end.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string NumberText(double value) {
    if (value == 0) return "0";  // no "-0"
    char buf[64];
    // Without a format to_chars picks the shorter of plain and exponent notation: 0.1 stays 0.1,
    // but 100000 becomes 1e+05. The longest double fits well within 64 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string TypeName(int32_t type, bool byValue) {
    std::string name;
    switch (type) {
        case PELMORA_VT_I2:
            name = "i2";
            break;
        case PELMORA_VT_I4:
            name = "i4";
            break;
        case PELMORA_VT_R8:
            name = "r8";
            break;
        case PELMORA_VT_BSTR:
            name = "str";
            break;
        case PELMORA_VT_BOOL:
            name = "bool";
            break;
        default:
            name = "vt" + std::to_string(type);
            break;
    }
    return byValue ? name + "-byval" : name;
}

}  // namespace zelsim
