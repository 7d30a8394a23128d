// The help file's platform services on Linux: the shared library's own path from dladdr,
// files through POSIX calls.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "dialogs/HelpFile.h"
#include "dialogs/ModuleFiles.h"

namespace pelmora {
namespace {

// "/usr/lib/a.so" gives "/usr/lib", "/a.so" gives "/" rather than an empty string, and a bare name
// or an empty path gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// Appends to bytes without clearing it, so a read that fails midway leaves the earlier chunks
// there; error is set only on failure.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            error = errno;
            ::close(fd);
            return false;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string OwnLibraryFolder() {
    Dl_info info{};
    std::string file;
    // A name without a slash tells no folder, so it is passed over for /proc/self/exe.
    if (::dladdr(reinterpret_cast<void*>(&OwnLibraryFolder), &info) != 0 && info.dli_fname &&
        std::string(info.dli_fname).find('/') != std::string::npos) {
        file = info.dli_fname;
    } else {
        // Linked into the program itself: the loader names it as it was started.
        char self[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        // readlink writes no terminating null, so the length comes from n.
        if (n > 0) file.assign(self, static_cast<size_t>(n));
    }
    char resolved[PATH_MAX];
    // Follows symbolic links to the real file's folder; if realpath fails, the unresolved path
    // stays.
    if (!file.empty() && ::realpath(file.c_str(), resolved)) file = resolved;
    return FolderOf(file);
}

std::string InstalledDataFolder() {
#ifdef PELMORA_DATA_FROM_LIBDIR
    // The macro must be a string literal, as it is joined to "/" at compile time.
    return OwnLibraryFolder() + "/" PELMORA_DATA_FROM_LIBDIR;
#else
    return {};
#endif
}

}  // namespace pelmora
