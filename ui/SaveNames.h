// What a save dialog makes of the forms' filters ("Label|*.ext|Label|*.*"), written once for
// every platform's dialog: the extension a typed name without one gets, and the name the
// dialog offers, so that a name chosen for one kind of file is not offered for another.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::ui {

// The extension of the first pattern ("sim" for "*.sim"), without its dot; empty when that
// pattern names no single extension ("*.*", "*", none).
std::string DefaultExtension(std::string_view filter);

// The name to offer: defaultName with the filter's extension in place of its own (a folder
// in it is kept; a name without an extension gets it); defaultName as it is when the filter
// has no extension or the name already ends in it (in any case).
std::string SuggestedName(std::string_view defaultName, std::string_view filter);

}  // namespace pelmora::ui
