#include "control/HostCallbacks.h"

#include <mutex>

namespace pelmora {

namespace {

// The counters alive, most recent first. Constant-initialised: a counter may be made during
// static initialisation.
std::mutex countersLock;
HostCallbackCounter* counters = nullptr;

}  // namespace

HostCallbackCounter::HostCallbackCounter(const int& running) : running_(running) {
    const std::lock_guard<std::mutex> hold(countersLock);
    next_ = counters;
    if (next_ != nullptr) next_->prev_ = this;
    counters = this;
}

HostCallbackCounter::~HostCallbackCounter() {
    const std::lock_guard<std::mutex> hold(countersLock);
    if (prev_ != nullptr)
        prev_->next_ = next_;
    else
        counters = next_;
    if (next_ != nullptr) next_->prev_ = prev_;
}

int HostCallbacksRunning() {
    const std::lock_guard<std::mutex> hold(countersLock);
    int running = detail::hostCallbacksRunning;
    for (const HostCallbackCounter* c = counters; c != nullptr; c = c->next_)
        running += c->running_;
    return running;
}

}  // namespace pelmora
