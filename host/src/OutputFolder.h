// Where a session's files are made: a staging folder beside the output folder that is the
// working directory while the session runs (so the command's save dialog answers are plain
// file names), moved into the output folder only when the whole session has succeeded.
// A session that fails leaves no file behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelsim {

class OutputFolder {
  public:
    // Creates the staging folder and makes it the working directory; throws HostError.
    explicit OutputFolder(const std::string& outDir);
    // Without Commit: removes the staging folder. Always restores the working directory.
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& staging() const { return staging_; }
    const std::filesystem::path& target() const { return target_; }

    // Moves every file made into the output folder (created if needed), replacing files of
    // the same names; returns their names, sorted. Throws HostError.
    std::vector<std::string> Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    std::filesystem::path previousCwd_;
    bool committed_ = false;
};

}  // namespace zelsim
