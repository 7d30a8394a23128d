// The help text file "操作方法.txt" (code page 932, CR LF), kept in the folder of the
// control library's own file, or, installed on Linux, in the data folder of its prefix
// (share/pelmora).
#pragma once

#include <optional>
#include <string>

namespace pelmora {

// The folder of the file this code was loaded from (the shared library, or the program
// it is linked into), without a trailing slash.
std::string OwnLibraryFolder();

// The help file's path: in the folder a test has set, else beside the library when it is
// there, else in InstalledDataFolder when it is there, else beside the library (the path
// a message names).
std::string HelpFilePath();

// Whether a file (not a folder) is at the help file's path.
bool HelpFileExists();

struct HelpText {
    std::string text;                    // UTF-8, the file's CR LF line ends kept
    std::optional<std::string> problem;  // why nothing could be read, for a message
};
HelpText ReadHelpFile();

// Looks for the help file in `folder` instead; empty returns to the library's own folder.
// For tests only.
void SetHelpFolderForTests(std::string folder);

}  // namespace pelmora
