#include "OutputFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "AbiLibrary.h"

namespace zelsim {

namespace fs = std::filesystem;

namespace {

// The process id in a staging folder's name; 0 when the name is not one.
pid_t StagingOwner(const std::string& name) {
    const std::string prefix = kStagingPrefix;
    if (name.rfind(prefix, 0) != 0) return 0;
    const char* p = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(p, &end, 10);
    if (errno != 0 || end == p || *end != '-' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

void Sync(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const std::string why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        throw HostError("cannot write " + path.filename().string() + " to disk: " + why);
    }
    ::close(fd);
}

}  // namespace

OutputFolder::OutputFolder(const std::string& outDir, bool replace) : replace_(replace) {
    std::error_code ec;
    target_ = fs::absolute(outDir, ec);
    if (ec || outDir.empty()) throw HostError("cannot use the output folder '" + outDir + "'");
    target_ = target_.lexically_normal();
    if (target_.has_filename() == false) target_ = target_.parent_path();
    if (fs::exists(target_, ec) && !fs::is_directory(target_, ec))
        throw HostError("the output folder " + target_.string() + " is a file");
    for (fs::path p = target_; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        created_.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(target_, ec);
    if (ec) {
        for (const fs::path& p : created_)
            fs::remove(p, ec);
        throw HostError("cannot make the output folder " + target_.string() + ": " + ec.message());
    }
    RemoveStale();
    std::string pattern =
        (target_ / (kStagingPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        const std::string why = std::strerror(errno);
        for (const fs::path& p : created_)
            fs::remove(p, ec);
        throw HostError("cannot make a working folder in " + target_.string() + ": " + why);
    }
    staging_ = pattern;
    // The lock tells later runs that this folder is in use, whatever becomes of the id.
    lock_ = ::open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
    previousCwd_ = fs::current_path(ec);
    fs::current_path(staging_, ec);
    if (ec) {
        fs::remove_all(staging_, ec);
        throw HostError("cannot work in " + staging_.string());
    }
}

OutputFolder::~OutputFolder() {
    std::error_code ec;
    if (!previousCwd_.empty()) fs::current_path(previousCwd_, ec);
    fs::remove_all(staging_, ec);
    if (!staging_.empty()) fs::remove_all(staging_.string() + ".old", ec);
    if (lock_ >= 0) ::close(lock_);
    if (!committed_)
        for (const fs::path& p : created_)
            fs::remove(p, ec);  // only while empty
}

void OutputFolder::RemoveStale() const {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(target_, ec)) {
        const pid_t owner = StagingOwner(entry.path().filename().string());
        if (owner == 0 || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        // Stale: its run is gone and no one holds its lock.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) stale.push_back(entry.path());
        ::close(fd);
    }
    for (const fs::path& p : stale)
        fs::remove_all(p, ec);
}

void OutputFolder::RefuseExisting(const std::vector<std::string>& names) const {
    if (replace_) return;
    std::string found;
    for (const auto& name : names) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target_ / name, ec)))
            found += (found.empty() ? "" : ", ") + name;
    }
    if (!found.empty())
        throw HostError("the output folder " + target_.string() + " already holds " + found +
                        "; --force replaces existing outputs");
}

std::vector<std::string> OutputFolder::Commit() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(staging_, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        Sync(staging_ / name, O_RDONLY);
    Sync(staging_, O_RDONLY | O_DIRECTORY);
    RefuseExisting(names);

    // Each old file is kept under a second name in a folder beside the staging folder (a
    // hard link, so that the output folder never lacks it; moved there where links are not
    // possible) until every new file is in, and put back if any move fails.
    const fs::path old = staging_.string() + ".old";
    struct Moved {
        std::string name;
        bool kept;  // an old file was kept
    };
    std::vector<Moved> moved;
    auto undo = [&] {
        std::error_code e;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            if (it->kept)
                fs::rename(old / it->name, target_ / it->name, e);
            else
                fs::rename(target_ / it->name, staging_ / it->name, e);
    };
    for (const auto& name : names) {
        const auto status = fs::symlink_status(target_ / name, ec);
        bool kept = false, movedAside = false;
        if (fs::is_regular_file(status) || fs::is_symlink(status)) {
            fs::create_directory(old, ec);
            fs::create_hard_link(target_ / name, old / name, ec);
            if (ec) {
                fs::rename(target_ / name, old / name, ec);
                movedAside = !ec;
            }
            if (ec) {
                undo();
                throw HostError("cannot replace " + name + " in " + target_.string() + ": " +
                                ec.message() + "; nothing was replaced");
            }
            kept = true;
        }
        fs::rename(staging_ / name, target_ / name, ec);
        if (ec) {
            const std::string why = ec.message();
            if (movedAside) fs::rename(old / name, target_ / name, ec);
            undo();
            throw HostError("cannot move " + name + " into " + target_.string() + ": " + why +
                            "; nothing was replaced");
        }
        moved.push_back({name, kept});
    }
    Sync(target_, O_RDONLY | O_DIRECTORY);
    committed_ = true;
    return names;
}

}  // namespace zelsim
