#include "results/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace pelmora {
namespace {

// "a.sim" gives ".", "/a.sim" gives "/" and "/d/a.sim" gives "/d", so a file name can be added
// after a slash in each case.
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

}  // namespace

// The second member copies the first, so target_ has to stay declared before final_ in the class.
ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), final_(target_) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    // A rename that failed also ends here: the descriptor is already closed by then, but the
    // temporary file still has to go.
    if (!committed_ && !inPlace_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplacingFile::Fail(FileFailure::Step step, int error) {
    // Only the first error is stored, because later ones tend to be its consequences. Returning
    // false lets callers fail and leave in one statement.
    if (!failure_) failure_ = FileFailure{step, target_, error, {}};
    return false;
}

bool ReplacingFile::Open() {
    if (target_.empty()) return Fail(FileFailure::Step::Create, ENOENT);
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Fail(FileFailure::Step::Create, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // From here temp_ stays empty, so Commit only closes the descriptor and the destructor
        // removes no name.
        inPlace_ = true;
        // Not waiting for a reader of a pipe: without one the open fails at once.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) return Fail(FileFailure::Step::Create, errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return true;
    }
    struct stat lst {};
    // stat has followed the link, so lstat is needed to see that the name itself is one. Renaming
    // over the unresolved name would replace the link and leave its file unchanged.
    if (exists && ::lstat(target_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target_.c_str(), resolved)) final_ = resolved;
    }
    // A name of our own in the same folder, so that the rename stays on one file system.
    // (The name is shortened so that the temporary one stays within the length limit.)
    const std::string stem = FolderOf(final_) + "/." + BaseOf(final_).substr(0, 200) + ".";
    // The process id keeps names of different processes apart, and the counter those of several
    // files within one process.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = stem + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        // O_EXCL refuses a name that already exists, so a leftover or another writer's file is
        // never opened. Only that refusal leads to another attempt; other errors end the loop at
        // once.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            const int error = errno;
            temp_.clear();
            return Fail(FileFailure::Step::Create, error);
        }
    }
    if (fd_ < 0) {
        // An empty name keeps the destructor from deleting a file that this object did not create.
        temp_.clear();
        return Fail(FileFailure::Step::Create, EEXIST);
    }
    // A replaced file keeps its permissions; a new one gets those of the process's umask.
    if (exists) ::fchmod(fd_, st.st_mode & 07777);
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (failure_) return false;
    if (fd_ < 0) return Fail(FileFailure::Step::Write, EBADF);
    // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round offers
    // the remaining 5904. An interrupted call is repeated with the same bytes.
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
    const int fd = fd_;
    // Cleared before closing, so that the destructor does not close the same number again, even
    // when close reports an error.
    fd_ = -1;
    // Errors a file system reports late (a full disk over the network) come with close.
    if (::close(fd) != 0) return Fail(FileFailure::Step::Write, errno);
    if (!inPlace_ && ::rename(temp_.c_str(), final_.c_str()) != 0)
        return Fail(FileFailure::Step::Replace, errno);
    committed_ = true;
    return true;
}

}  // namespace pelmora
