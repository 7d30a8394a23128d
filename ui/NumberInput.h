// Numbers the user types (coordinates, angles, edited table cells), read the same way
// wherever they are typed and whatever the process locale.
#pragma once

#include <optional>
#include <string_view>

namespace pelmora::ui {

// The value of a text that is a number: blanks (spaces, tabs) around it allowed, an
// optional sign, digits with at most one full stop ("12", "-0.5", ".5", "5."), an optional
// exponent ("1e3", "2.5E-2"). Anything else, an empty text and a value beyond the double
// range are not numbers.
std::optional<double> ParseUserNumber(std::string_view text);

}  // namespace pelmora::ui
