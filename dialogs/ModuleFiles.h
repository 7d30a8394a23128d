// What the help file needs of the platform: how a path in a folder is written and how a
// whole file is read. The folder of the control library's own file is OwnLibraryFolder
// (HelpFile.h); each platform's source gives all three.
#pragma once

#include <string>

namespace pelmora {

// `name` in `folder`, with the platform's separator.
std::string PathInFolder(const std::string& folder, const std::string& name);

// Reads the whole file at `path` (UTF-8) into `bytes`; false with errno's value on failure.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error);

}  // namespace pelmora
