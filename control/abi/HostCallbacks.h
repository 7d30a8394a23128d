// The host's own code that the library is running now: an event sink, the scripted user
// interface's observer or a callback of the host's windows. Whatever the host calls from
// there must leave alive what that code runs inside; the calls that would free it (the
// user interface replaced under an open dialog) check HostCallbacksRunning() and refuse.
#pragma once

namespace pelmora {

namespace detail {
// Calls of host code counted by HostCallbackScope.
inline int hostCallbacksRunning = 0;
}  // namespace detail

// Calls of host code now running, nested ones counted each: those of every scope below and
// of every counter alive.
int HostCallbacksRunning();

// Counts one call of host code for the lifetime of the scope.
class HostCallbackScope {
  public:
    HostCallbackScope() { ++detail::hostCallbacksRunning; }
    ~HostCallbackScope() { --detail::hostCallbacksRunning; }
    HostCallbackScope(const HostCallbackScope&) = delete;
    HostCallbackScope& operator=(const HostCallbackScope&) = delete;
};

// Calls of host code that one owner counts for itself in a variable of its own (a host's
// event sink its events), so that counting touches nothing shared: HostCallbacksRunning()
// adds up the variable of every counter alive, asked seldom where the count changes on
// every event. Made, destroyed, counted and asked on the host's one thread, as every call
// of the host.
class HostCallbackCounter {
  public:
    explicit HostCallbackCounter(const int& running);
    ~HostCallbackCounter();
    HostCallbackCounter(const HostCallbackCounter&) = delete;
    HostCallbackCounter& operator=(const HostCallbackCounter&) = delete;

  private:
    friend int HostCallbacksRunning();
    const int& running_;
    HostCallbackCounter* prev_ = nullptr;
    HostCallbackCounter* next_ = nullptr;
};

}  // namespace pelmora
