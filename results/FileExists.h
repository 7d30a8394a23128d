// The platform's file-existence test, as the save flow asks it before it replaces a file.
#pragma once

#include <string>

namespace pelmora {

// Whether anything but a folder is at path (UTF-8).
bool FileExists(const std::string& path);

}  // namespace pelmora
