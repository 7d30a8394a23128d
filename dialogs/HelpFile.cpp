/*
 * Finds the help file beside the binary holding this code and turns it into UTF-8 text or a
 * message saying why not. The path is worked out afresh at each call, from the test folder if one
 * is set, otherwise from what the loader reports. HelpFileExists and ReadHelpFile share that path,
 * but the read handles its own failures, since the file can vanish between the two.
 */
#include "dialogs/HelpFile.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "results/Cp932.h"
#include "results/ReplacingFile.h"

namespace pelmora {
namespace {

constexpr const char* kHelpFileName = "操作方法.txt";

std::string& TestFolder() {
    static std::string folder;
    return folder;
}

// "/a/b.so" gives "/a", "/b.so" gives "/", and a name without a slash, or an empty one, gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads the whole file; false with errno's value on failure.
bool ReadAll(const std::string& path, std::string& bytes, int& error) {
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
            // A signal interrupted the call before any byte arrived; this is no failure, so the
            // read is repeated.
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

}  // namespace

std::string OwnLibraryFolder() {
    Dl_info info{};
    std::string file;
    // dladdr reports failure as 0. A name without a slash tells no folder, so it is passed over in
    // favour of the running program's path.
    if (::dladdr(reinterpret_cast<void*>(&OwnLibraryFolder), &info) != 0 && info.dli_fname &&
        std::string(info.dli_fname).find('/') != std::string::npos) {
        file = info.dli_fname;
    } else {
        // Linked into the program itself: the loader names it as it was started.
        char self[PATH_MAX];
        // readlink adds no terminating zero, hence the assignment by length.
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) file.assign(self, static_cast<size_t>(n));
    }
    char resolved[PATH_MAX];
    // Follows symbolic links, so the help file is sought beside the real file and not beside a
    // link to it. If resolving fails, the unresolved name is used.
    if (!file.empty() && ::realpath(file.c_str(), resolved)) file = resolved;
    return FolderOf(file);
}

std::string HelpFilePath() {
    const std::string& folder = TestFolder();
    return (folder.empty() ? OwnLibraryFolder() : folder) + "/" + kHelpFileName;
}

bool HelpFileExists() {
    struct stat st {};
    return ::stat(HelpFilePath().c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

HelpText ReadHelpFile() {
    const std::string path = HelpFilePath();
    std::string bytes;
    int error = 0;
    // A folder of this name can be opened for reading; it is the read that then fails, so that
    // case also ends here.
    if (!ReadAll(path, bytes, error)) {
        const std::string why = error == ENOENT ? "ファイルがありません" : FileErrorReason(error);
        return {{}, "ヘルプファイルを読み込めませんでした\r\n" + path + "\r\n" + why};
    }
    // All or nothing: a single undecodable sequence discards the whole text.
    std::optional<std::string> text = DecodeCp932(bytes);
    if (!text) {
        return {{},
                "ヘルプファイルを読み込めませんでした\r\n" + path +
                    "\r\nシフトJISの文字として読めない内容があります"};
    }
    return {std::move(*text), std::nullopt};
}

void SetHelpFolderForTests(std::string folder) {
    TestFolder() = std::move(folder);
}

}  // namespace pelmora
