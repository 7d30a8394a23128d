#include "control/abi/HostCallbacks.h"

namespace pelmora {

namespace {

// The counters alive, most recent first. Constant-initialised: a counter may be made during
// static initialisation. No lock: like every count here, on the host's one thread (the
// Windows toolchain's threads offer no std::mutex either).
HostCallbackCounter* counters = nullptr;

}  // namespace

HostCallbackCounter::HostCallbackCounter(const int& running) : running_(running) {
    next_ = counters;
    if (next_ != nullptr) next_->prev_ = this;
    counters = this;
}

HostCallbackCounter::~HostCallbackCounter() {
    if (prev_ != nullptr)
        prev_->next_ = next_;
    else
        counters = next_;
    if (next_ != nullptr) next_->prev_ = prev_;
}

int HostCallbacksRunning() {
    int running = detail::hostCallbacksRunning;
    for (const HostCallbackCounter* c = counters; c != nullptr; c = c->next_)
        running += c->running_;
    return running;
}

}  // namespace pelmora
