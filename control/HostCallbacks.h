// The host's own code that the library is running now: an event sink, the scripted user
// interface's observer or a callback of the host's windows. Whatever the host calls from
// there must leave alive what that code runs inside; the calls that would free it (the
// user interface replaced under an open dialog) check HostCallbacksRunning() and refuse.
#pragma once

namespace pelmora {

namespace detail {
// Counted inline: every event to a host's sink passes here.
inline int hostCallbacksRunning = 0;
}  // namespace detail

// Calls of host code now running, nested ones counted each.
int HostCallbacksRunning();

// Counts one call of host code for the lifetime of the scope.
class HostCallbackScope {
  public:
    HostCallbackScope() { ++detail::hostCallbacksRunning; }
    ~HostCallbackScope() { --detail::hostCallbacksRunning; }
    HostCallbackScope(const HostCallbackScope&) = delete;
    HostCallbackScope& operator=(const HostCallbackScope&) = delete;
};

}  // namespace pelmora
