/*
 * Tests a path through stat, so a dangling symbolic link counts as absent.
 */
#include "results/FileExists.h"

#include <sys/stat.h>

namespace pelmora {

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace pelmora
