/*
 * Opens an input file, checks through the open descriptor that it may be read, then hands out its
 * bytes while counting them against the same limit. Read and Rewind share the file position and
 * that count, so going back to the start resets both. A failed check or system call ends in Fail,
 * which throws.
 */
#include "dxf/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "abi/AbiLibrary.h"

namespace zelsim {
namespace {

// Only whole mebibytes are shortened: 268435456 gives "256 MiB", 1572864 stays "1572864 bytes".
std::string LimitText(std::uintmax_t limit) {
    if (limit >= (1u << 20) && limit % (1u << 20) == 0) return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " bytes";
}

}  // namespace

InputFile::InputFile(std::string path, std::uintmax_t limit, std::string what)
    : path_(std::move(path)), limit_(limit), what_(std::move(what)) {
    // Not blocking: opening a FIFO would otherwise wait for a writer.
    fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) Fail(std::strerror(errno));
    struct stat st {};
    // Asks about the descriptor, not the path, so the checks hold for the very file that Read will
    // use.
    if (fstat(fd_, &st) != 0) Fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) Fail("it is a folder");
    if (!S_ISREG(st.st_mode)) Fail("it is not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > limit_)
        Fail("it is larger than the limit of " + LimitText(limit_));
    size_ = static_cast<std::uintmax_t>(st.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) close(fd_);
}

void InputFile::Fail(const std::string& reason) const {
    throw HostError("cannot read the " + what_ + " " + path_ + ": " + reason);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fd_, buffer, size);
        if (n < 0) {
            // A signal that interrupts the read before any byte came is no failure.
            if (errno == EINTR) continue;
            Fail(std::strerror(errno));
        }
        read_ += static_cast<std::uintmax_t>(n);
        // The size may have changed since it was opened.
        if (read_ > limit_) Fail("it is larger than the limit of " + LimitText(limit_));
        return static_cast<std::size_t>(n);
    }
}

void InputFile::Rewind() {
    if (lseek(fd_, 0, SEEK_SET) != 0) Fail(std::strerror(errno));
    read_ = 0;
}

}  // namespace zelsim
