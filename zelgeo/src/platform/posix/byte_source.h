// Bounded reading of bytes from a file or from memory: a read that does not lie wholly
// inside the source fails instead of reading beyond it. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelgeo::platform {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads n bytes at offset into dst; false, with dst unspecified, when any of them lies
    // outside the source or cannot be read.
    virtual bool Read(std::uint64_t offset, void* dst, std::size_t n) const = 0;

    // Little-endian values at offset.
    bool U16(std::uint64_t offset, std::uint16_t* value) const;
    bool U32(std::uint64_t offset, std::uint32_t* value) const;

  protected:
    bool InRange(std::uint64_t offset, std::size_t n) const {
        return offset <= Size() && n <= Size() - offset;
    }
};

class MemorySource final : public ByteSource {
  public:
    MemorySource(const void* data, std::size_t size)
        : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, void* dst, std::size_t n) const override;

  private:
    const unsigned char* data_;
    std::size_t size_;
};

// A regular file, opened read-only; anything else (missing, a directory, unreadable)
// gives an invalid source.
class FileSource final : public ByteSource {
  public:
    explicit FileSource(const char* path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool Valid() const { return fd_ >= 0; }
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, void* dst, std::size_t n) const override;

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace zelgeo::platform
