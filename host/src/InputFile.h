// Reading an input file whole, safely: only a regular file (a FIFO would block, a device
// never end) and only up to a size limit.
#pragma once

#include <cstdint>
#include <string>

namespace zelsim {

// The bytes of the file. Throws HostError "cannot read the <what> <path>: <reason>" when the
// path is a folder, not a regular file, larger than limit bytes or unreadable.
std::string ReadInputFile(const std::string& path, std::uintmax_t limit, const std::string& what);

}  // namespace zelsim
