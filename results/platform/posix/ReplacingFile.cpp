#include "results/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace pelmora {
namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// All of bytes at offset; false with errno set on failure.
bool WriteAllAt(int fd, off_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
    return true;
}

// The whole content of an open file; false with errno set on failure.
bool ReadAll(int fd, std::string& out) {
    char buffer[64 * 1024];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
}

// The folder's entry of a renamed file reaches the disk with the folder. A file system
// that cannot sync a folder (EINVAL) keeps its entries its own way.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// Read-only as the platform's attribute means it: no one may write, the superuser
// included; or this process may not.
int ReadOnlyError(const std::string& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0) return errno;
    return 0;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), final_(target_) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplacingFile::Fail(FileFailure::Step step, int error) {
    if (!failure_) failure_ = FileFailure{step, target_, error, {}};
    return false;
}

bool ReplacingFile::Open() {
    if (target_.empty()) return Fail(FileFailure::Step::Create, ENOENT);
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Fail(FileFailure::Step::Create, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        way_ = Way::Device;
        // Not waiting for a reader of a pipe: without one the open fails at once.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) return Fail(FileFailure::Step::Create, errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return true;
    }
    struct stat lst {};
    if (exists && ::lstat(target_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target_.c_str(), resolved)) final_ = resolved;
    }
    if (exists) {
        if (const int error = ReadOnlyError(final_, st))
            return Fail(FileFailure::Step::Create, error);
        // Renaming over a file with other names would part it from them.
        if (st.st_nlink > 1) return OpenRewrite();
    }
    return OpenTemporary(exists ? &st : nullptr);
}

bool ReplacingFile::OpenTemporary(const struct stat* existing) {
    // A name of our own in the same folder, so that the rename stays on one file system.
    // (The name is shortened so that the temporary one stays within the length limit.)
    const std::string stem = FolderOf(final_) + "/." + BaseOf(final_).substr(0, 200) + ".";
    static unsigned counter = 0;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = stem + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            error = errno;
            temp_.clear();
            if (error != EEXIST) break;
        }
    }
    if (fd_ < 0) {
        // A folder the user may not write still lets a writable file be rewritten.
        const bool folderRefused = error == EACCES || error == EPERM || error == EROFS;
        if (existing != nullptr && folderRefused) return OpenRewrite();
        return Fail(FileFailure::Step::Create, error);
    }
    if (existing == nullptr) return true;  // a new file: the process's umask decides
    // A replaced file keeps its owner and its permissions; an owner the process may not
    // give the new file away to means rewriting the old one.
    if ((existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
        ::fchown(fd_, existing->st_uid, existing->st_gid) != 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.c_str());
        temp_.clear();
        return OpenRewrite();
    }
    ::fchmod(fd_, existing->st_mode & 07777);
    return true;
}

bool ReplacingFile::OpenRewrite() {
    way_ = Way::Rewrite;
    // Read as well: the copy to restore from is taken from this descriptor.
    fd_ = ::open(final_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return Fail(FileFailure::Step::Create, errno);
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (failure_) return false;
    if (fd_ < 0) return Fail(FileFailure::Step::Write, EBADF);
    if (way_ == Way::Rewrite) {
        // The old file is touched only once the new content is complete.
        rewrite_.append(bytes);
        return true;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(FileFailure::Step::Write, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (failure_) return false;
    if (fd_ < 0) return Fail(FileFailure::Step::Write, EBADF);
    bool done = true;
    if (way_ == Way::Rewrite) done = CommitRewrite();
    // The data reaches the disk before the rename makes it the file.
    if (way_ == Way::Replace && ::fsync(fd_) != 0) done = Fail(FileFailure::Step::Write, errno);
    if (fd_ >= 0) {
        // Errors a file system reports late (a full disk over the network) come with close.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && done) return Fail(FileFailure::Step::Write, errno);
    }
    if (!done) return false;
    if (way_ == Way::Replace) {
        if (::rename(temp_.c_str(), final_.c_str()) != 0)
            return Fail(FileFailure::Step::Replace, errno);
        temp_.clear();
        if (const int error = SyncFolder(FolderOf(final_)))
            return Fail(FileFailure::Step::Replace, error);
    }
    committed_ = true;
    return true;
}

bool ReplacingFile::CommitRewrite() {
    std::string copy;
    if (!ReadAll(fd_, copy)) return Fail(FileFailure::Step::Replace, errno);
    if (::ftruncate(fd_, 0) == 0 && WriteAllAt(fd_, 0, rewrite_) && ::fsync(fd_) == 0) return true;
    const int error = errno;
    // Back to what the user had; nothing better can be done if even that fails.
    if (::ftruncate(fd_, 0) == 0 && WriteAllAt(fd_, 0, copy)) ::fsync(fd_);
    return Fail(FileFailure::Step::Write, error);
}

}  // namespace pelmora
