// The event transcript: every event with its arguments before and after the host's
// handler, every entry call the host makes and everything the dialogs showed, one line
// each, in the order they happened.
#pragma once

#include <string>
#include <vector>

namespace zelsim {

class Transcript {
  public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::string Text() const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace zelsim
