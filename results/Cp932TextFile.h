// A text file as the command writes them: lines in code page 932, each ended by CR LF,
// written through a ReplacingFile. Lines are gathered and converted in pieces of about
// 64 KiB with one conversion descriptor, so a file costs little more than one conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "results/Cp932.h"
#include "results/LineSink.h"
#include "results/ReplacingFile.h"

namespace pelmora {

class Cp932TextFile : public LineSink {
  public:
    explicit Cp932TextFile(std::string path);

    bool Open();
    // After a failure further lines are dropped; Commit then reports it.
    void Line(std::string_view text) override;
    // Writes what is left and puts the file in place; false on any failure.
    bool Commit();

    const std::optional<FileFailure>& failure() const;

  private:
    void Flush();

    std::string path_;
    ReplacingFile file_;
    Cp932Encoder encoder_;
    std::string pending_;  // UTF-8
    std::string encoded_;
    std::optional<FileFailure> encodeFailure_;
};

}  // namespace pelmora
