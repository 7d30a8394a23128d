// What the help file needs of the platform: how a path in a folder is written and how a
// whole file is read. The folder of the control library's own file is OwnLibraryFolder
// (HelpFile.h); each platform's source gives all four.
#pragma once

#include <string>

namespace pelmora {

// `name` in `folder`, with the platform's separator.
std::string PathInFolder(const std::string& folder, const std::string& name);

// Reads the whole file at `path` (UTF-8) into `bytes`; false with errno's value on failure.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error);

// The folder a system install keeps the library's data files in (on Linux the data folder
// of the prefix the library is installed in, found from the library's own folder, so a
// moved tree still finds it); empty where they are kept beside the library only.
std::string InstalledDataFolder();

}  // namespace pelmora
