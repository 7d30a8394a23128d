// The option parser's messages in the program's own style: lower case, as every other line
// the program prints ("zelora-sim: " and the reason), and in the same words throughout.
#pragma once

#include <string>
#include <string_view>

namespace zelsim {

// A parse error's text as the program says it.
std::string ParserMessage(std::string_view text);

// The usage line of a (sub)command as the parser writes it ("Usage: NAME ..."), and the
// line that says where its options are listed.
std::string UsageLines(std::string_view usage, std::string_view name);

}  // namespace zelsim
