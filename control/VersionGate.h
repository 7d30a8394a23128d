// The host's version and the version gate. hostVersion is library-level: every control
// instance shares it; ZelInitCommand fills it with the host's "a, b, c, d" text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// The host's version text, empty until the first ZelInitCommand.
std::string& hostVersion();
void ResetHostVersionForTests();

// "a, b, c, d" as a * 1000000 + b * 10000 + c * 100 + d in 32-bit arithmetic; 0 for a
// text of three characters or fewer. Throws RuntimeError 13 when a comma is missing or a
// part is not a number, 6 when a part or the result leaves the 32-bit range.
int32_t VersionNumber(std::string_view text);

// The gate's message for a required version text.
std::string VersionGateMessage(const std::string& required);

}  // namespace pelmora
