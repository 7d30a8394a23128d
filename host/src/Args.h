// Reading and answering the arguments of one event: typed access by position, checked
// against the type the catalogue declares, and their text for the transcript.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AbiLibrary.h"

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
