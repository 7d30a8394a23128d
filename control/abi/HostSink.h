// The host's C event sink behind the control's EventSink: every event goes to the host as
// one call with its number and an array of tagged references. The control's references
// already have the ABI's layout and a string handle is the string itself, so nothing is
// converted per event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "control/ArgRef.h"
#include "control/EventSink.h"
#include "control/abi/HostCallbacks.h"
#include "pelmora/host_abi.h"

namespace pelmora {

// A string handle (PelmoraString*, opaque to the host) is the address of the std::string it
// names: one of the control's variables while an event runs, or one the host made with
// pelmora_string_new.
inline std::string* StringOf(PelmoraString* s) {
    return reinterpret_cast<std::string*>(s);
}
inline const std::string* StringOf(const PelmoraString* s) {
    return reinterpret_cast<const std::string*>(s);
}
inline PelmoraString* HandleOf(std::string* s) {
    return reinterpret_cast<PelmoraString*>(s);
}

// Forwards the control's events to the host's C sink.
class HostSink : public EventSink {
  public:
    // At most one of the two is bound. The raise path calls an in-place one itself
    // (EventSink::Deliver); OnEvent takes the copying one.
    PelmoraEventSink sink = nullptr;
    using EventSink::context;
    using EventSink::inPlace;

    HostSink() = default;
    HostSink(const HostSink&) = delete;
    HostSink& operator=(const HostSink&) = delete;

    // True while one of this control's events runs the host's sink.
    bool Raising() const { return running_ > 0; }

    void OnEvent(int32_t number, std::span<const ArgRef> args) override {
        if (inPlace != nullptr)
            CallInPlace(number, args);
        else if (sink != nullptr)
            CallWithCopy(number, args);
    }

  private:
    static constexpr std::size_t kInlineArgs = 32;

    // The sink may write its array as well as the variables: it gets a copy of the
    // references. Events of the catalogue fit on the stack; a longer one allocates. Kept
    // apart so that the in-place call needs no frame for the copy.
    [[gnu::noinline]] void CallWithCopy(int32_t number, std::span<const ArgRef> args) {
        if (args.size() <= kInlineArgs) {
            PelmoraArg out[kInlineArgs];
            std::memcpy(out, AsHostArgs(args), args.size() * sizeof(PelmoraArg));
            Call(number, out, args.size());
        } else {
            std::vector<PelmoraArg> out(AsHostArgs(args), AsHostArgs(args) + args.size());
            Call(number, out.data(), args.size());
        }
    }

    void Call(int32_t number, PelmoraArg* args, std::size_t count) {
        const Running running(running_);
        sink(context, number, args, static_cast<int32_t>(count));
    }

    // The events counted where HostCallbacksRunning() finds them.
    const HostCallbackCounter counted_{running_};
};

}  // namespace pelmora
