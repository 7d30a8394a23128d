#include "session/ProgressLine.h"

#include <unistd.h>

#include <chrono>

namespace zelsim {

ProgressLine::ProgressLine(const LoadProgress& progress, std::string name, int fd)
    : progress_(progress), name_(std::move(name)), fd_(fd) {
    if (isatty(fd_) == 1) thread_ = std::thread([this] { Run(); });
}

ProgressLine::~ProgressLine() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::string ProgressLine::Line() const {
    return "zelora-sim: " + name_ + ": " + progress_.Text();
}

void ProgressLine::Write(const std::string& text) const {
    // One write a redraw; a terminal that takes less loses no more than the line.
    [[maybe_unused]] const auto n = ::write(fd_, text.data(), text.size());
}

void ProgressLine::Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
        if (!progress_.Shown()) continue;
        shown_ = true;
        // Back to the line's start, the text, the rest of the line cleared.
        Write("\r" + Line() + "\x1b[K");
    }
    if (shown_) Write("\r\x1b[K");
}

}  // namespace zelsim
