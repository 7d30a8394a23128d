// Checks a DXF text before the DXF library sees it. The library trusts its input: a line it
// cannot take in one piece makes it read forever, so only text that passed these checks is
// handed to it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelsim {

// The longest line the library reads in one piece (its buffer of 1024 less the terminator),
// a carriage return before the line feed counted.
inline constexpr std::size_t kDxfLineLimit = 1023;

struct CheckedDxf {
    std::string_view text;  // the part of the text to hand to the library
};

// Throws HostError naming the drawing and the line at the first fault.
CheckedDxf CheckDxf(std::string_view text, const std::string& name);

}  // namespace zelsim
