// Writing a file so that a failure never destroys what was there: the bytes go to a new
// temporary file in the target's folder, which reaches the disk and is renamed over the
// target only once it is complete. The file replaced stays the same file to its user: it
// keeps its mode and its owner. Where a renamed file could not keep its identity (a folder
// the user may not write, other names linked to the file, an owner the process may not
// give away), the file is rewritten in place instead: the new bytes are gathered first,
// then a complete copy of the old ones is taken, and the file is restored from it if the
// rewrite fails. A read-only file is refused. A target that exists and is not a regular
// file (a device, a pipe) is written in place, since renaming over it would replace the
// device itself. A symbolic link to a file is followed, so the file it points to is the
// one replaced.
#pragma once

#include <sys/stat.h>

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
    // Replace: a temporary file renamed over the target. Rewrite: the existing file written
    // again. Device: not a regular file, written as it comes.
    enum class Way { Replace, Rewrite, Device };

    bool Fail(FileFailure::Step step, int error);
    bool OpenTemporary(const struct stat* existing);
    bool OpenRewrite();
    bool CommitRewrite();

    std::string target_;  // as named
    std::string final_;   // what is replaced: the target, or the file its link points to
    std::string temp_;
    std::string rewrite_;  // Rewrite: the whole new content, gathered until Commit
    int fd_ = -1;
    Way way_ = Way::Replace;
    bool committed_ = false;
    std::optional<FileFailure> failure_;
};

}  // namespace pelmora
