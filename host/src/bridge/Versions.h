// The versions zelora-sim --version prints: the program's, the control library's (asked
// through pelmora_version) and zelgeo's. zelgeo exports exactly its contract's functions,
// none for a version, so its version is read from the loaded file itself: its SONAME (in the
// dynamic section) and the full version the real file's name carries.
#pragma once

#include <string>

namespace zelsim {

struct FileVersion {
    std::string version;  // "3.1.0.3"; the SONAME's "3" when the file name has no more
    std::string soname;   // "libzelgeo.so.3"; empty when the file has none
    std::string path;     // the file the loader took
};

// zelgeo as the program has loaded it; an empty version when it is not a shared library.
FileVersion ZelgeoVersion();

// The lines of zelora-sim --version for the control library at libraryPath; throws
// HostError when that library cannot be loaded.
std::string VersionText(const std::string& programVersion, const std::string& libraryPath);

}  // namespace zelsim
