/*
 * Collects a run's files in a private folder inside the output folder and moves them out as one
 * transaction. The constructor settles the path, takes the lock and undoes stale commits; Stage
 * must follow before Commit, which journals its plan, keeps the old files, renames the new ones in
 * and removes the journal. Undo works from that journal alone, called by Commit on its own failure
 * and by RemoveStale for a folder whose run is gone. The steps of a commit or undo that change or
 * sync files pass through Call, where a hook can fail them. Release cleans up for the destructor
 * and for a constructor that fails.
 */
#include "outputs/OutputFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "abi/AbiLibrary.h"

namespace zelsim {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournal = "journal";
// Written under this name first; Undo looks only for kJournal, so a half-written one counts as no
// commit begun.
constexpr const char* kJournalNew = "journal.new";
constexpr const char* kKept = "old";  // the old files, under their own names
constexpr std::string_view kJournalHeader = "zelora-sim commit 1\n";

// The process id in a staging folder's name; 0 when the name is not one.
pid_t StagingOwner(const std::string& name) {
    // The lock file's name starts with the same prefix, so the prefix alone proves nothing:
    // ".zelora-sim-4711-Ab12Cd" gives 4711, while ".zelora-sim-lock" has no digits after the
    // prefix and gives 0.
    const std::string prefix = kStagingPrefix;
    if (name.rfind(prefix, 0) != 0) return 0;
    const char* p = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(p, &end, 10);
    if (errno != 0 || end == p || *end != '-' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

// Reads errno, so it must run before any other call that can change it; where a close or a
// clean-up comes first, the callers save the error beforehand.
std::string Why() {
    return std::strerror(errno);
}

// A descriptor closed at the end of its scope.
struct Fd {
    int fd = -1;
    // Takes a long because Call returns one; a failed open stays -1 and is not closed.
    explicit Fd(long f) : fd(static_cast<int>(f)) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice, the second time perhaps one that has been
    // reused.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// One journal record: an output's name and which of the two ways Undo has to treat it.
struct Entry {
    std::string name;
    bool kept = false;  // an old file of that name was in the output folder
};

// The journal's entries; nullopt-like empty with ok false when it is not one of ours.
bool ParseJournal(const std::string& text, std::vector<Entry>& entries) {
    if (text.rfind(kJournalHeader, 0) != 0) return false;
    // Each record is a kind letter, a name and a NUL, which no file name can contain:
    // "osite.gpkg\0" gives site.gpkg with kept true. A header with no records after it is valid.
    for (std::size_t at = kJournalHeader.size(); at < text.size();) {
        const std::size_t end = text.find('\0', at);
        // Fewer than two bytes before the NUL means the letter or the name is lacking; no NUL at
        // all means the record was cut off.
        if (end == std::string::npos || end - at < 2) return false;
        const char kind = text[at];
        if (kind != 'o' && kind != 'n') return false;
        entries.push_back({text.substr(at + 1, end - at - 1), kind == 'o'});
        at = end + 1;
    }
    return true;
}

}  // namespace

// A failure ordered by the hook looks like a real one, -1 with errno set, so callers need a single
// error path. An empty hook lets the call through.
long OutputFolder::Call(std::string_view name, const std::function<long()>& call) const {
    if (hook_)
        if (const int error = hook_(name)) {
            errno = error;
            return -1;
        }
    return call();
}

OutputFolder::OutputFolder(const std::string& outDir, bool replace, SystemCallHook hook)
    : replace_(replace), hook_(std::move(hook)) {
    std::error_code ec;
    fs::path target = fs::absolute(outDir, ec);
    if (ec || outDir.empty()) throw HostError("cannot use the output folder '" + outDir + "'");
    target = target.lexically_normal();
    // A trailing slash leaves an empty last component: "/tmp/out/" becomes "/tmp/out". Otherwise
    // the walk up through the parents below would list the same folder twice.
    if (!target.has_filename()) target = target.parent_path();
    target_ = target.string();
    auto refuse = [&](const std::string& why) {
        throw HostError("cannot use the output folder " + target_ + ": " + why);
    };
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0) {
        // A link to a folder is accepted: stat overwrites st with what the link points to, and the
        // checks below then judge that.
        if (S_ISLNK(st.st_mode) && ::stat(target_.c_str(), &st) != 0)
            refuse(errno == ENOENT ? "it is a symbolic link to nothing" : Why());
        if (S_ISREG(st.st_mode)) throw HostError("the output folder " + target_ + " is a file");
        if (!S_ISDIR(st.st_mode)) refuse("it is not a folder");
    } else {
        if (errno != ENOENT) refuse(Why());
        // The folders missing, innermost first; made outermost first.
        std::vector<fs::path> missing;
        // With only /a present, /a/b/c puts c and then b in the list. The walk ends at the first
        // name that exists, or at the root, which is its own parent.
        for (fs::path p = target; !p.empty(); p = p.parent_path()) {
            if (::lstat(p.c_str(), &st) == 0) break;
            // Any other error, such as a parent that is a regular file, is refused before a folder
            // has been made.
            if (errno != ENOENT) refuse(Why());
            missing.push_back(p);
            if (p == p.parent_path()) break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (::mkdir(it->c_str(), 0777) != 0) {
                // Saved first, since the system calls in Release may change errno.
                const std::string why = Why();
                Release();
                throw HostError("cannot make the output folder " + target_ + ": " + why);
            }
            // Inserted at the front to keep the innermost first, the order in which Release can
            // remove them.
            created_.insert(created_.begin(), it->string());
        }
    }
    // The destructor does not run for an object whose constructor throws, so the lock, the
    // descriptor and the new folders are given up here.
    try {
        targetFd_ = ::open(target_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (targetFd_ < 0) refuse(Why());
        // The lock has to come before RemoveStale, which moves and deletes files in the output
        // folder and must not meet another run doing the same.
        Lock();
        RemoveStale();
    } catch (...) {
        Release();
        throw;
    }
}

OutputFolder::~OutputFolder() {
    Release();
}

// The order matters: the working directory is left before the staging folder is deleted, and the
// staging folder and lock file are gone before rmdir tries the created folders, which must be
// empty. Members are reset, so a second call does nothing harmful to descriptors already closed.
void OutputFolder::Release() {
    std::error_code ec;
    if (!previousCwd_.empty()) fs::current_path(previousCwd_, ec);
    previousCwd_.clear();
    if (!staging_.empty() && !keepStaging_) fs::remove_all(staging_, ec);
    if (stagingLock_ >= 0) ::close(stagingLock_);
    stagingLock_ = -1;
    if (lock_ >= 0) {
        // Removed while held: a run that opened it meanwhile finds it gone and opens anew.
        ::unlinkat(targetFd_, kLockName, 0);
        ::close(lock_);
        lock_ = -1;
    }
    if (targetFd_ >= 0) ::close(targetFd_);
    targetFd_ = -1;
    // After a commit the folders hold the outputs and stay.
    if (!committed_)
        for (const std::string& p : created_)
            ::rmdir(p.c_str());  // only while empty
    created_.clear();
}

void OutputFolder::Lock() {
    for (int attempt = 0;; ++attempt) {
        const int fd =
            ::openat(targetFd_, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) throw HostError("cannot lock the output folder " + target_ + ": " + Why());
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Kept because close may overwrite errno before it is examined.
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw HostError("the output folder " + target_ + " is in use by another run");
            throw HostError("cannot lock the output folder " + target_ + ": " +
                            std::strerror(error));
        }
        // The file locked must still be the one of that name: the run that held it before
        // removes it as it ends.
        struct stat held {
        }, named{};
        // Example: this run opens the file while another holds it; the other unlinks it and ends.
        // The lock then succeeds on a file without a name, while a third run could create and lock
        // a new one. Comparing device and inode shows the difference, and the loop opens the name
        // again.
        if (::fstat(fd, &held) == 0 &&
            ::fstatat(targetFd_, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lock_ = fd;
            return;
        }
        ::close(fd);
        // Attempts count from 0, so the 101st mismatch gives up instead of looping without end.
        if (attempt == 100)
            throw HostError("cannot lock the output folder " + target_ +
                            ": its lock file keeps changing");
    }
}

void OutputFolder::RemoveStale() {
    std::error_code ec;
    // Collected first and removed afterwards, so the folder is not changed while it is being
    // iterated.
    std::vector<std::string> stale;
    for (const auto& entry : fs::directory_iterator(target_, ec)) {
        const std::string name = entry.path().filename().string();
        if (StagingOwner(name) == 0 || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        // Stale: no run holds its lock (every live run holds the lock of its own).
        const Fd fd(::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The probing lock ends with fd in each round; the lock on the output folder keeps other
        // runs out until the removal.
        if (fd.fd >= 0 && ::flock(fd.fd, LOCK_EX | LOCK_NB) == 0) stale.push_back(entry.path());
    }
    for (const std::string& p : stale) {
        // Undo must precede the removal, because the staging folder may hold the only copy of an
        // old file. If it throws, the folder and its journal stay.
        Undo(p);
        fs::remove_all(p, ec);
    }
}

void OutputFolder::Undo(const std::string& staging) {
    const std::string commit = staging + "/" + kCommitName;
    auto fail = [&](const std::string& why) {
        throw HostError("cannot put back the old files of an unfinished commit in " + target_ +
                        ": " + why);
    };
    const Fd commitFd(::open(commit.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (commitFd.fd < 0) return;  // no commit was begun
    std::string text;
    {
        // Scoped so that the journal is closed once read, before it is unlinked at the end.
        const Fd journal(Call("openat", [&] {
            return ::openat(commitFd.fd, kJournal, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        }));
        if (journal.fd < 0) {
            if (errno == ENOENT) return;  // none begun, or one undone or finished
            fail(Why());
        }
        char buffer[4096];
        for (;;) {
            const ssize_t n =
                Call("read", [&] { return ::read(journal.fd, buffer, sizeof buffer); });
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail(Why());
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    std::vector<Entry> entries;
    // Without a readable plan nothing is touched, and the exception keeps the staging folder from
    // being removed.
    if (!ParseJournal(text, entries))
        fail("its journal " + commit + "/" + kJournal + " is not one");
    const Fd stagingFd(::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (stagingFd.fd < 0) fail(Why());
    // May be missing when the commit stopped before making it; no old file had been moved then.
    const Fd keptFd(::openat(commitFd.fd, kKept, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const Entry& e : entries) {
        const char* name = e.name.c_str();
        // If the old file was linked but not yet replaced, both names are the same file and rename
        // succeeds without doing anything. If it was replaced, the rename puts the old file over
        // the new one in one step.
        if (e.kept) {
            // Back under its name; nothing to do when it was not yet kept (then it was
            // never replaced) or is back already.
            if (keptFd.fd >= 0 &&
                Call("renameat", [&] { return ::renameat(keptFd.fd, name, targetFd_, name); }) !=
                    0 &&
                errno != ENOENT)
                fail(e.name + ": " + Why());
            continue;
        }
        // A new file that has left the staging folder is in the output folder: out again.
        struct stat st {};
        if (::fstatat(stagingFd.fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        // A name already gone is fine, so an undoing that was itself cut short can be repeated
        // from the start.
        if (Call("unlinkat", [&] { return ::unlinkat(targetFd_, name, 0); }) != 0 &&
            errno != ENOENT)
            fail(e.name + ": " + Why());
    }
    // The restored names must be on disk before the journal goes; in the other order a crash could
    // lose both the restoration and the record of what to restore.
    if (Call("fsync", [&] { return ::fsync(targetFd_); }) != 0) fail(Why());
    if (Call("unlinkat", [&] { return ::unlinkat(commitFd.fd, kJournal, 0); }) != 0) fail(Why());
    // Were this lost, the next run would only undo the same again.
    Call("fsync", [&] { return ::fsync(commitFd.fd); });
}

void OutputFolder::Stage() {
    // Placed inside the output folder so that Commit can move files by rename. mkdtemp fills in
    // the X's in place, after which pattern is the real name.
    std::string pattern = target_ + "/" + kStagingPrefix + std::to_string(::getpid()) + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw HostError("cannot make a working folder in " + target_ + ": " + Why());
    // Set at once, so that Release removes the folder if a later step here throws.
    staging_ = pattern;
    // The lock tells later runs that this folder is in use, whatever becomes of the id.
    stagingLock_ = ::open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (stagingLock_ < 0 || ::flock(stagingLock_, LOCK_EX | LOCK_NB) != 0 ||
        ::mkdir((staging_ + "/" + kCommitName).c_str(), 0700) != 0)
        throw HostError("cannot make a working folder in " + target_ + ": " + Why());
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (::chdir(staging_.c_str()) != 0)
        throw HostError("cannot work in " + staging_ + ": " + Why());
    // Set only after chdir has succeeded; Release takes a non-empty value to mean there is a
    // directory to go back to.
    previousCwd_ = cwd.string();
}

void OutputFolder::RefuseExisting(const std::vector<std::string>& names) const {
    if (replace_) return;
    std::string found;
    for (const auto& name : names) {
        struct stat st {};
        // Links are not followed, so even a link to nothing counts as an existing file. All the
        // names found go into one message.
        if (::fstatat(targetFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            found += (found.empty() ? "" : ", ") + name;
    }
    if (!found.empty())
        throw HostError("the output folder " + target_ + " already holds " + found +
                        "; --force replaces existing outputs");
}

void OutputFolder::Sync(int dirfd, const std::string& name, int flags,
                        const std::string& what) const {
    // fsync acts on the file, not on the descriptor that wrote it, so opening it anew by name is
    // enough.
    const Fd fd(Call("openat", [&] { return ::openat(dirfd, name.c_str(), flags | O_CLOEXEC); }));
    if (fd.fd < 0 || Call("fsync", [&] { return ::fsync(fd.fd); }) != 0)
        throw HostError("cannot write " + what + " to disk: " + Why());
}

void OutputFolder::WriteJournal(int commitFd, const std::vector<std::string>& names,
                                const std::vector<bool>& kept) const {
    // For site.geojson (new) and site.gpkg (already there) the header is followed by
    // "nsite.geojson\0osite.gpkg\0", the form ParseJournal reads.
    std::string text(kJournalHeader);
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += kept[i] ? 'o' : 'n';
        text += names[i];
        text += '\0';
    }
    auto fail = [&] { throw HostError("cannot begin the commit in " + target_ + ": " + Why()); };
    {
        const Fd fd(Call("openat", [&] {
            return ::openat(commitFd, kJournalNew, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        }));
        if (fd.fd < 0) fail();
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n =
                Call("write", [&] { return ::write(fd.fd, text.data() + at, text.size() - at); });
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail();
            // write may take only part of the text; the next round goes on from there.
            at += static_cast<std::size_t>(n);
        }
        // The contents must reach the disk before the rename, or a crash could leave a journal
        // under its final name without its records.
        if (Call("fsync", [&] { return ::fsync(fd.fd); }) != 0) fail();
    }
    // Whole or not there: the journal appears by one rename, on disk before any output moves.
    if (Call("renameat", [&] { return ::renameat(commitFd, kJournalNew, commitFd, kJournal); }) !=
            0 ||
        Call("fsync", [&] { return ::fsync(commitFd); }) != 0)
        fail();
}

std::vector<std::string> OutputFolder::Commit() {
    std::vector<std::string> names;
    {
        std::error_code ec;
        // Only regular files count: the commit's own folder, and any other folder made during the
        // session, is passed over.
        for (const auto& entry : fs::directory_iterator(staging_, ec))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        if (ec) throw HostError("cannot read the working folder " + staging_ + ": " + ec.message());
    }
    std::sort(names.begin(), names.end());
    // Checked before the journal exists, so a refusal here needs no undoing.
    RefuseExisting(names);
    const Fd stagingFd(::open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Fd commitFd(
        ::open((staging_ + "/" + kCommitName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (stagingFd.fd < 0 || commitFd.fd < 0)
        throw HostError("cannot read the working folder " + staging_ + ": " + Why());
    // The new files on disk before the commit begins.
    for (const auto& name : names)
        Sync(stagingFd.fd, name, O_RDONLY, name);
    // Syncing the files does not cover their names; those belong to the folder, which is synced
    // separately.
    if (Call("fsync", [&] { return ::fsync(stagingFd.fd); }) != 0)
        throw HostError("cannot write the working folder " + staging_ + " to disk: " + Why());
    std::vector<bool> kept(names.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        struct stat st {};
        // A folder of the same name is not kept: the rename onto it fails later, and Undo leaves
        // it alone because the new file is still in staging.
        kept[i] = ::fstatat(targetFd_, names[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                  !S_ISDIR(st.st_mode);
    }
    WriteJournal(commitFd.fd, names, kept);

    try {
        // Each old file kept under a second name (a hard link, so that the output folder
        // never lacks it; moved there where links are not possible) until the commit ends.
        if (std::find(kept.begin(), kept.end(), true) != kept.end()) {
            if (Call("mkdirat", [&] { return ::mkdirat(commitFd.fd, kKept, 0700); }) != 0)
                throw HostError("cannot keep the old files in " + staging_ + ": " + Why() +
                                "; nothing was replaced");
            const Fd keptFd(::openat(commitFd.fd, kKept, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (!kept[i]) continue;
                const char* name = names[i].c_str();
                if (Call("linkat", [&] { return ::linkat(targetFd_, name, keptFd.fd, name, 0); }) !=
                        0 &&
                    Call("renameat",
                         [&] { return ::renameat(targetFd_, name, keptFd.fd, name); }) != 0)
                    throw HostError("cannot replace " + names[i] + " in " + target_ + ": " + Why() +
                                    "; nothing was replaced");
            }
            // The second names have to be on disk before the first new file replaces an old one.
            if (Call("fsync", [&] { return ::fsync(keptFd.fd); }) != 0)
                throw HostError("cannot keep the old files in " + staging_ + ": " + Why() +
                                "; nothing was replaced");
        }
        // Each rename also takes the file out of staging, which is how Undo tells new files
        // already moved from those that were not.
        for (const auto& name : names)
            if (Call("renameat", [&] {
                    return ::renameat(stagingFd.fd, name.c_str(), targetFd_, name.c_str());
                }) != 0)
                throw HostError("cannot move " + name + " into " + target_ + ": " + Why() +
                                "; nothing was replaced");
        if (Call("fsync", [&] { return ::fsync(targetFd_); }) != 0)
            throw HostError("cannot write the output folder " + target_ + " to disk: " + Why() +
                            "; nothing was replaced");
        // The point of no return.
        if (Call("unlinkat", [&] { return ::unlinkat(commitFd.fd, kJournal, 0); }) != 0)
            throw HostError("cannot end the commit in " + target_ + ": " + Why() +
                            "; nothing was replaced");
    } catch (const HostError& e) {
        try {
            Undo(staging_);
        } catch (const HostError& undo) {
            keepStaging_ = true;  // its journal puts the old files back with the next run
            throw HostError(std::string(e.what()) + "; " + undo.what() +
                            ", the next run into the folder does");
        }
        // Reached only when Undo succeeded; the first error is passed on unchanged.
        throw;
    }
    // From here on Release leaves the folders this run created.
    committed_ = true;
    // Only a warning, since the outputs are in place; but if the removal of the journal is lost in
    // a crash, the next run may find it and undo this commit.
    if (Call("fsync", [&] { return ::fsync(commitFd.fd); }) != 0)
        warning_ = "the outputs are in " + target_ +
                   ", but the end of their commit may not be on disk: " + Why();
    return names;
}

}  // namespace zelsim
