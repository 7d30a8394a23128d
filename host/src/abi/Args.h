// Reading and answering the arguments of one event: typed access by position, checked
// against the type the catalogue declares, and their text for the transcript.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "abi/AbiLibrary.h"

namespace zelsim {

class Args {
  public:
    Args(const AbiLibrary& lib, std::span<const PelmoraArg> args) : lib_(lib), args_(args) {}

    std::size_t size() const { return args_.size(); }
    int32_t type(std::size_t i) const { return args_[i].type; }
    bool byValue(std::size_t i) const { return (args_[i].flags & PELMORA_ARG_BYVALUE) != 0; }

    // Numbers of any numeric type, converted; 0 for a string.
    double Number(std::size_t i) const;
    int32_t Int(std::size_t i) const { return static_cast<int32_t>(Number(i)); }
    std::string Str(std::size_t i) const;
    // The same without a copy, valid while the event lasts.
    std::string_view View(std::size_t i) const;

    // Answers: a number is converted to the argument's type (16-bit values saturate); a
    // by-value argument is never written. Writing a string into a number does nothing.
    void SetNumber(std::size_t i, double value) const;
    void SetStr(std::size_t i, std::string_view text) const;

    // The value as the transcript shows it: numbers in their shortest exact form, strings
    // quoted with \" and \\ escaped.
    std::string Text(std::size_t i) const;

  private:
    const AbiLibrary& lib_;
    std::span<const PelmoraArg> args_;
};

// Inline: handlers read and answer several numbers on each of the many events per point.
inline double Args::Number(std::size_t i) const {
    const PelmoraArg& a = args_[i];
    switch (a.type) {
        case PELMORA_VT_I2:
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

inline void Args::SetNumber(std::size_t i, double value) const {
    const PelmoraArg& a = args_[i];
    if (byValue(i)) return;
    if (std::isnan(value) && a.type != PELMORA_VT_R8) return;  // no whole number for it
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

// Shortest text that reads back as the same double, independent of the locale: as
// std::to_chars writes it (fixed or scientific, whichever is shorter), but "0" for -0.
std::string NumberText(double value);
// The most characters NumberText gives ("-1.2345678901234567e-308" and less).
inline constexpr std::size_t kNumberTextMax = 32;
// The same written at out, which has room for kNumberTextMax characters; returns the end.
char* WriteNumberText(char* out, double value);
// NumberText(thousandths / 1000) for a whole number of thousandths (a page coordinate),
// without the work of finding the decimals.
char* WriteThousandths(char* out, double thousandths);

// The type names of the catalogue's printed form: i2, i4, r8, str, bool, i4-byval.
std::string TypeName(int32_t type, bool byValue);

}  // namespace zelsim
