// Where a session's files are made: a staging folder inside the output folder that is the
// working directory while the session runs (so the command's save dialog answers are plain
// file names). Its files go into the output folder only when the whole session has
// succeeded, all of them or none, even across a crash:
// - One run at a time: the output folder is locked (flock on its file kLockName) from the
//   first thing the run does to its end; a second run is refused at once.
// - The commit is written down first (a journal in the staging folder, on disk before any
//   output is touched); the old files are kept under second names (hard links) until the
//   new ones are in and on disk. A commit that fails puts every old file back; one cut
//   short (the process killed, the machine down) is undone by the next run into the same
//   folder before it does anything else, whatever that run then does.
// - The point of no return is the removal of the journal, after the output folder is on
//   disk: a failure before it leaves the old files, a failure after it only a warning.
// Files already there are replaced only when the caller allows it. A session that fails
// leaves no file behind, and a staging folder left by a run that was killed is removed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelsim {

// Asked before each system call of a commit or of the undoing of one, with the call's
// name: 0 lets it run, an error number fails it with that error instead. Tests use it to
// fail (or end the process at) every step.
using SystemCallHook = std::function<int(std::string_view call)>;

class OutputFolder {
  public:
    // Makes the output folder when needed, locks it, undoes a commit that was cut short and
    // removes staging folders of runs that are gone. Throws HostError (one line naming the
    // folder, and the reason).
    // replace: files already in the output folder may be replaced.
    OutputFolder(const std::string& outDir, bool replace, SystemCallHook hook = {});
    // Without Commit: removes the staging folder (and the output folder when this run
    // created it). Always restores the working directory and gives the lock up.
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Makes this run's staging folder and makes it the working directory; throws HostError.
    void Stage();

    const std::string& staging() const { return staging_; }
    const std::string& target() const { return target_; }

    // Refuses (HostError) when any of the names is already in the output folder and
    // replacing was not allowed.
    void RefuseExisting(const std::vector<std::string>& names) const;

    // Moves every file made into the output folder, replacing files of the same names (each
    // by one rename, so a name never goes missing), as the header says. Returns the names,
    // sorted. Throws HostError, with the old files in place, also when replacing was not
    // allowed.
    std::vector<std::string> Commit();
    // What went wrong after the point of no return of a commit that succeeded ("" when
    // nothing did): the outputs are in place but may not all be on disk yet.
    const std::string& warning() const { return warning_; }

  private:
    // One system call of a commit or an undoing, as the hook lets it.
    long Call(std::string_view name, const std::function<long()>& call) const;
    void Release();
    void Lock();
    void RemoveStale();
    // Undoes the commit the journal in that staging folder describes, if there is one:
    // every old file back, every new one out. Throws HostError when it cannot.
    void Undo(const std::string& staging);
    void Sync(int dirfd, const std::string& name, int flags, const std::string& what) const;
    void WriteJournal(int commitFd, const std::vector<std::string>& names,
                      const std::vector<bool>& kept) const;

    std::string target_;
    std::string staging_;
    std::string previousCwd_;
    std::vector<std::string> created_;  // folders this run made, innermost first
    bool replace_ = false;
    SystemCallHook hook_;
    int targetFd_ = -1;
    int lock_ = -1;         // held on the output folder's lock file while alive
    int stagingLock_ = -1;  // held on the staging folder while alive
    bool committed_ = false;
    bool keepStaging_ = false;  // an undoing failed: its journal is for the next run
    std::string warning_;
};

// The prefix of staging folders' names; a staging folder is named
// <prefix><process id>-<random>.
inline constexpr const char* kStagingPrefix = ".zelora-sim-";
// The output folder's lock file, there while a run holds it.
inline constexpr const char* kLockName = ".zelora-sim-lock";
// In a staging folder: the commit's own folder, with the journal and the old files kept.
inline constexpr const char* kCommitName = ".zelora-sim-commit";

}  // namespace zelsim
