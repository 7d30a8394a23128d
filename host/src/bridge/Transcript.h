// The event transcript: every event with its arguments before and after the host's
// handler, every entry call the host makes and everything the dialogs showed, one line
// each, in the order they happened. It is kept only when asked for, and then streamed to
// its file as it happens rather than held in memory; callers that build costly lines ask
// enabled() first.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace zelsim {

class Transcript {
  public:
    Transcript() = default;  // records nothing
    explicit Transcript(std::ostream& out) : out_(&out) {}

    // Records into the file at path from now on (created, or emptied); name is the path as
    // the user gave it, for messages. Throws HostError when it cannot be written.
    void Open(const std::filesystem::path& path, const std::string& name);
    bool enabled() const { return out_ != nullptr; }
    void Add(std::string_view line) {
        if (out_ == nullptr) return;
        out_->write(line.data(), static_cast<std::streamsize>(line.size()));
        out_->put('\n');
    }
    // Writes out what is buffered; throws HostError when some of it could not be written.
    void Finish();

  private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
    std::string name_;
};

}  // namespace zelsim
