// A loading's progress on one line of a terminal: redrawn in place a few times a second by a
// thread of its own while the loading runs, and cleared when it ends. Nothing is written when
// the file descriptor is no terminal or the drawing is too small to wait for.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "drawing/LoadProgress.h"

namespace zelsim {

class ProgressLine {
  public:
    ProgressLine(const LoadProgress& progress, std::string name, int fd);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The line as it stands ("zelora-sim: site.dxf: reading 45 % (...)").
    std::string Line() const;

  private:
    void Run();
    void Write(const std::string& text) const;

    const LoadProgress& progress_;
    std::string name_;
    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool shown_ = false;
    std::thread thread_;
};

}  // namespace zelsim
