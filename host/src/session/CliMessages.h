// The option parser's messages in the program's own style: lower case, as every other line
// the program prints ("zelora-sim: " and the reason), and in the same words throughout.
#pragma once

#include <string>
#include <string_view>

namespace zelsim {

// The help of the options every subcommand has in the same words. The library's default
// is told, not printed: it depends on where the program is.
inline constexpr const char* kLibraryOptionHelp =
    "the control library to load (default: libpelmora.so.1 installed or built beside the "
    "program)";
inline constexpr const char* kHelpFlagHelp = "print this help and exit";

// A parse error's text as the program says it.
std::string ParserMessage(std::string_view text);

// The usage line of a (sub)command as the parser writes it ("Usage: NAME ..."), and the
// line that says where its options are listed.
std::string UsageLines(std::string_view usage, std::string_view name);

}  // namespace zelsim
