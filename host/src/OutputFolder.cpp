/*
 * Keeps the process inside a fresh temporary folder for the life of the object, so relative file
 * names land there until Commit moves the files to the target. The constructor resolves the target
 * before it changes the working directory, since a relative path would mean something else
 * afterwards. The destructor goes back to the earlier directory and deletes whatever is left in
 * staging.
 */
#include "OutputFolder.h"

#include <stdlib.h>

#include <algorithm>

#include "AbiLibrary.h"

namespace zelsim {

namespace fs = std::filesystem;

OutputFolder::OutputFolder(const std::string& outDir) {
    std::error_code ec;
    target_ = fs::absolute(outDir, ec);
    if (ec || outDir.empty()) throw HostError("cannot use the output folder '" + outDir + "'");
    target_ = target_.lexically_normal();
    // A path ending in a slash has an empty last part: "/a/out/" becomes "/a/out", so the parent
    // below is "/a" and not the target itself.
    if (target_.has_filename() == false) target_ = target_.parent_path();
    if (fs::exists(target_, ec) && !fs::is_directory(target_, ec))
        throw HostError("the output folder " + target_.string() + " is a file");
    const fs::path parent = target_.parent_path();
    fs::create_directories(parent, ec);
    std::string pattern = (parent / ".zelora-sim-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw HostError("cannot make a working folder in " + parent.string());
    staging_ = pattern;
    previousCwd_ = fs::current_path(ec);
    fs::current_path(staging_, ec);
    if (ec) {
        fs::remove_all(staging_, ec);
        throw HostError("cannot work in " + staging_.string());
    }
}

OutputFolder::~OutputFolder() {
    std::error_code ec;
    // Leaves the staging folder first, so the process is not standing in a directory that is being
    // deleted.
    if (!previousCwd_.empty()) fs::current_path(previousCwd_, ec);
    fs::remove_all(staging_, ec);
}

std::vector<std::string> OutputFolder::Commit() {
    std::error_code ec;
    fs::create_directories(target_, ec);
    if (ec)
        throw HostError("cannot make the output folder " + target_.string() + ": " + ec.message());
    std::vector<std::string> names;
    // Only regular files directly in staging are taken; subfolders are not moved.
    for (const auto& entry : fs::directory_iterator(staging_, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        fs::rename(staging_ / name, target_ / name, ec);
        if (ec)
            throw HostError("cannot move " + name + " into " + target_.string() + ": " +
                            ec.message());
    }
    committed_ = true;
    return names;
}

}  // namespace zelsim
