// The event catalogue as text, one event a line: its number, a tab, its name, a tab, then
// its parameters as name:type separated by single spaces, the types written i2, i4, r8,
// str and i4-byval. Lines are sorted by number and each ends in a line feed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "control/Catalogue.h"

namespace pelmora {

// The type word of a parameter; "?" for a type events do not use.
std::string_view PrintedTypeName(VarType type, bool byValue);

// One event's line, without its line feed.
std::string FormatEventLine(const MemberInfo& event);

// Any list of events (such as one read from a library's type information).
std::string FormatEventCatalogue(const std::vector<MemberInfo>& events);

// This library's own catalogue.
std::string FormatEventCatalogue();

}  // namespace pelmora
