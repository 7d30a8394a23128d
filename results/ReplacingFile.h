// Writing a file so that a failure never destroys what was there: the bytes go to a new
// temporary file in the target's folder, which is renamed over the target only once it is
// complete and closed. A target that exists and is not a regular file (a device, a pipe) is
// written in place, since renaming over it would replace the device itself. A symbolic
// link to a file is followed, so the file it points to is the one replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

struct FileFailure {
    enum class Step { Create, Write, Replace, Encode };
    Step step;
    std::string path;    // the target as the user named it
    int error = 0;       // errno; 0 for Encode
    std::string detail;  // Encode: the character that could not be converted
};

// What failed, where and why, for a message box: three lines joined by CR LF.
std::string FailureMessage(const FileFailure& failure);

// Why a file operation failed, in words, for an errno value.
std::string FileErrorReason(int error);

class ReplacingFile {
  public:
    explicit ReplacingFile(std::string target);
    // Without a successful Commit the temporary file is removed; the target is untouched.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool Open();
    bool Write(std::string_view bytes);
    // Closes the file and puts it in the target's place; false (and failure()) on any error.
    bool Commit();

    const std::optional<FileFailure>& failure() const { return failure_; }

  private:
    bool Fail(FileFailure::Step step, int error);

    std::string target_;  // as named
    std::string final_;   // what is replaced: the target, or the file its link points to
    std::string temp_;
    int fd_ = -1;
    bool inPlace_ = false;
    bool committed_ = false;
    std::optional<FileFailure> failure_;
};

}  // namespace pelmora
