#include "platform/posix/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zelgeo::platform {

bool ByteSource::U16(std::uint64_t offset, std::uint16_t* value) const {
    unsigned char b[2];
    if (!Read(offset, b, sizeof b)) return false;
    *value = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool ByteSource::U32(std::uint64_t offset, std::uint32_t* value) const {
    unsigned char b[4];
    if (!Read(offset, b, sizeof b)) return false;
    *value = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
             static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
}

bool MemorySource::Read(std::uint64_t offset, void* dst, std::size_t n) const {
    if (!InRange(offset, n)) return false;
    if (n != 0) std::memcpy(dst, data_ + offset, n);
    return true;
}

FileSource::FileSource(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
}

FileSource::~FileSource() {
    if (fd_ >= 0) close(fd_);
}

bool FileSource::Read(std::uint64_t offset, void* dst, std::size_t n) const {
    if (fd_ < 0 || !InRange(offset, n)) return false;
    auto* out = static_cast<unsigned char*>(dst);
    while (n > 0) {
        const ssize_t got = pread(fd_, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // an error, or the file shrank under us
        out += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace zelgeo::platform
