#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "AbiLibrary.h"

namespace zelsim {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string LimitText(std::uintmax_t limit) {
    if (limit >= (1u << 20) && limit % (1u << 20) == 0) return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " bytes";
}

}  // namespace

std::string ReadInputFile(const std::string& path, std::uintmax_t limit, const std::string& what) {
    auto fail = [&](const std::string& reason) {
        throw HostError("cannot read the " + what + " " + path + ": " + reason);
    };
    // Not blocking: opening a FIFO would otherwise wait for a writer.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) fail(std::strerror(errno));
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) fail("it is a folder");
    if (!S_ISREG(st.st_mode)) fail("it is not a regular file");
    const std::string tooLarge = "it is larger than the limit of " + LimitText(limit);
    if (static_cast<std::uintmax_t>(st.st_size) > limit) fail(tooLarge);

    // The size may change while reading: read to the end, never past the limit.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > limit) fail(tooLarge);
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t n = read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(std::strerror(errno));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > limit) fail(tooLarge);
    bytes.resize(have);
    return bytes;
}

}  // namespace zelsim
