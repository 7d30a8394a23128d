// The demonstration session and its site drawing (examples/), built into the program.
#pragma once

#include <string_view>

namespace zelsim {

std::string_view DemoScript();
std::string_view DemoDrawing();

}  // namespace zelsim
