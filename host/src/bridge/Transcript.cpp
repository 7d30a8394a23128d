/*
 * Opens the transcript's file and closes it with a check that everything was written.
 */
#include "bridge/Transcript.h"

#include "abi/AbiLibrary.h"

namespace zelsim {

void Transcript::Open(const std::filesystem::path& path, const std::string& name) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) throw HostError("cannot write the transcript " + name);
    // Replaced only once the new file has opened, so a failed Open leaves the earlier recording
    // going.
    file_ = std::move(file);
    out_ = file_.get();
    name_ = name;
}

void Transcript::Finish() {
    if (out_ == nullptr) return;
    out_->flush();
    if (file_) file_->close();
    const bool failed = file_ ? file_->fail() : out_->fail();
    // Cleared before the throw, so a second Finish does nothing.
    out_ = nullptr;
    if (failed) throw HostError("cannot write the transcript " + name_);
}

}  // namespace zelsim
