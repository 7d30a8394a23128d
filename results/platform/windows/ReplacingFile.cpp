// Windows counterpart of the replacing file: wide paths through the C library's file
// descriptors, and the temporary file moved over the target by the system (which, unlike
// the C library's rename, replaces a file that exists).
#include "results/ReplacingFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>

#include "text/platform/windows/WideText.h"

namespace pelmora {
namespace {

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), final_(target_) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::_close(fd_);
    if (!committed_ && !temp_.empty()) ::_wunlink(windows::Widen(temp_).c_str());
}

bool ReplacingFile::Fail(FileFailure::Step step, int error) {
    if (!failure_) failure_ = FileFailure{step, target_, error, {}};
    return false;
}

bool ReplacingFile::Open() {
    if (target_.empty()) return Fail(FileFailure::Step::Create, ENOENT);
    const DWORD attributes = ::GetFileAttributesW(windows::Widen(target_).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Fail(FileFailure::Step::Create, EISDIR);
    // Read-only as the platform's attribute means it: the file is left as it is.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return Fail(FileFailure::Step::Create, EACCES);
    // A name of our own in the same folder, so that the move stays on one volume.
    const std::string stem = FolderOf(final_) + "\\." + BaseOf(final_).substr(0, 200) + ".";
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = stem + std::to_string(::_getpid()) + "-" + std::to_string(++counter) + ".tmp";
        fd_ = ::_wopen(windows::Widen(temp_).c_str(),
                       _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                       _S_IREAD | _S_IWRITE);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            const int error = errno;
            temp_.clear();
            return Fail(FileFailure::Step::Create, error);
        }
    }
    if (fd_ < 0) {
        temp_.clear();
        return Fail(FileFailure::Step::Create, EEXIST);
    }
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (failure_) return false;
    if (fd_ < 0) return Fail(FileFailure::Step::Write, EBADF);
    while (!bytes.empty()) {
        const unsigned chunk = bytes.size() > (1u << 30) ? (1u << 30) : unsigned(bytes.size());
        const int n = ::_write(fd_, bytes.data(), chunk);
        if (n < 0) return Fail(FileFailure::Step::Write, errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (failure_) return false;
    if (fd_ < 0) return Fail(FileFailure::Step::Write, EBADF);
    const int fd = fd_;
    fd_ = -1;
    if (::_commit(fd) != 0 || ::_close(fd) != 0) return Fail(FileFailure::Step::Write, errno);
    if (!::MoveFileExW(windows::Widen(temp_).c_str(), windows::Widen(final_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Fail(FileFailure::Step::Replace, windows::ErrnoOfWindowsError(::GetLastError()));
    committed_ = true;
    return true;
}

}  // namespace pelmora
