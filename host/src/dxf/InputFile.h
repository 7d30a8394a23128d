// An input file read safely: only a regular file (a FIFO would block, a device never end)
// and only up to a size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelsim {

class InputFile {
  public:
    // Opens the file. Throws HostError "cannot read the <what> <path>: <reason>" when the
    // path is a folder, not a regular file, larger than limit bytes or unreadable.
    InputFile(std::string path, std::uintmax_t limit, std::string what);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to size bytes into buffer, 0 at the end; throws as above, also when the file has
    // grown past the limit.
    std::size_t Read(char* buffer, std::size_t size);
    // Back to the start.
    void Rewind();
    // The size the file had when it was opened.
    std::uintmax_t size() const { return size_; }

  private:
    [[noreturn]] void Fail(const std::string& reason) const;

    std::string path_;
    std::uintmax_t limit_;
    std::string what_;
    int fd_ = -1;
    std::uintmax_t read_ = 0;
    std::uintmax_t size_ = 0;
};

}  // namespace zelsim
