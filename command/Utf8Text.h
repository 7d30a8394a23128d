// Character counting on UTF-8 text: column widths count characters, not bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelmora {

// Number of code points; a byte that does not begin a well-formed sequence counts as one
// character of its own, so malformed text still gets a width and is never over-read.
std::size_t CountCodePoints(std::string_view text);

}  // namespace pelmora
