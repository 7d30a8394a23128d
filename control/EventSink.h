// Where the control's events go: the host's handler. Raising an event is one call with
// the event's number and its arguments; the handler writes its answers through the
// references before it returns.
#pragma once

#include <cstdint>
#include <span>

#include "control/ArgRef.h"

namespace pelmora {

class EventSink {
  public:
    virtual ~EventSink() = default;
    // args match the event's declared signature (count and types); each reference is valid
    // for this call only.
    virtual void OnEvent(int32_t number, std::span<const ArgRef> args) = 0;
};

}  // namespace pelmora
