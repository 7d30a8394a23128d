// Where a session's files are made: a staging folder inside the output folder that is the
// working directory while the session runs (so the command's save dialog answers are plain
// file names). Its files go into the output folder only when the whole session has
// succeeded, all of them or none: a commit that fails half-way puts every old file back.
// Files already there are replaced only when the caller allows it.
// A session that fails leaves no file behind, and a staging folder left by a run that
// was killed is removed by the next run into the same folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelsim {

class OutputFolder {
  public:
    // Creates the output folder when needed, removes stale staging folders in it, creates
    // this run's staging folder and makes it the working directory; throws HostError.
    // replace: files already in the output folder may be replaced.
    OutputFolder(const std::string& outDir, bool replace);
    // Without Commit: removes the staging folder (and the output folder when this run
    // created it). Always restores the working directory.
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& staging() const { return staging_; }
    const std::filesystem::path& target() const { return target_; }

    // Refuses (HostError) when any of the names is already in the output folder and
    // replacing was not allowed.
    void RefuseExisting(const std::vector<std::string>& names) const;

    // Moves every file made into the output folder, replacing files of the same names (each
    // by one rename, so a name never goes missing); the files are on disk (synced) before
    // any of them is renamed. On a failure every old file is put back and no new one stays.
    // Returns the names, sorted. Throws HostError, also when replacing was not allowed.
    std::vector<std::string> Commit();

  private:
    void RemoveStale() const;

    std::filesystem::path target_;
    std::filesystem::path staging_;
    std::filesystem::path previousCwd_;
    std::vector<std::filesystem::path> created_;  // folders this run made, innermost first
    bool replace_ = false;
    int lock_ = -1;  // held on the staging folder while alive
    bool committed_ = false;
};

// The prefix of staging folders' names; a staging folder is named
// <prefix><process id>-<random>.
inline constexpr const char* kStagingPrefix = ".zelora-sim-";

}  // namespace zelsim
