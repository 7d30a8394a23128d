// Where the control's events go: the host's handler. Raising an event is one call with
// the event's number and its arguments; the handler writes its answers through the
// references before it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "control/ArgRef.h"
#include "pelmora/host_abi.h"

namespace pelmora {

// The control's references are the host ABI's tagged references, so that a host's in-place
// sink reads the control's own array (a string's ref is then its handle).
static_assert(sizeof(ArgRef) == sizeof(PelmoraArg) && alignof(ArgRef) == alignof(PelmoraArg));
static_assert(offsetof(ArgRef, type) == offsetof(PelmoraArg, type) &&
              offsetof(ArgRef, byValue) == offsetof(PelmoraArg, flags) &&
              offsetof(ArgRef, ref) == offsetof(PelmoraArg, ref));
static_assert(std::is_trivially_copyable_v<ArgRef>);
static_assert(std::is_same_v<std::underlying_type_t<VarType>, int32_t>);
static_assert(static_cast<int32_t>(VarType::I2) == PELMORA_VT_I2 &&
              static_cast<int32_t>(VarType::I4) == PELMORA_VT_I4 &&
              static_cast<int32_t>(VarType::R8) == PELMORA_VT_R8 &&
              static_cast<int32_t>(VarType::Str) == PELMORA_VT_BSTR &&
              static_cast<int32_t>(VarType::Bool) == PELMORA_VT_BOOL);
static_assert(PELMORA_ARG_BYVALUE == 1, "ArgRef::byValue holds the flag word");

// The control's arguments as the host sees them. Never NULL, even for an event without
// arguments.
inline const PelmoraArg* AsHostArgs(std::span<const ArgRef> args) {
    static const PelmoraArg kNone{};
    return args.empty() ? &kNone : reinterpret_cast<const PelmoraArg*>(args.data());
}

class EventSink {
  public:
    virtual ~EventSink() = default;
    // args match the event's declared signature (count and types); each reference is valid
    // for this call only.
    virtual void OnEvent(int32_t number, std::span<const ArgRef> args) = 0;

    // How the raise path hands over an event: straight to the host's in-place C function
    // where the sink has one bound, else to OnEvent. Inline at every raise, so that an event
    // for a host costs one indirect call and not a virtual call before it.
    void Deliver(int32_t number, std::span<const ArgRef> args) {
        if (inPlace != nullptr)
            CallInPlace(number, args);
        else
            OnEvent(number, args);
    }

  protected:
    // Bound by the host's sink (HostSink) alone; the others leave them empty.
    PelmoraInPlaceSink inPlace = nullptr;
    void* context = nullptr;
    int running_ = 0;  // this sink's calls of the host's code now running

    void CallInPlace(int32_t number, std::span<const ArgRef> args) {
        const Running running(running_);
        inPlace(context, number, AsHostArgs(args), static_cast<int32_t>(args.size()));
    }

    // One call of the host counted for its duration. The count is put back as it was, not
    // decremented: a store of a value already at hand waits on nothing.
    class Running {
      public:
        explicit Running(int& count) : count_(count), outer_(count) { count_ = outer_ + 1; }
        ~Running() { count_ = outer_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        int& count_;
        const int outer_;
    };
};

}  // namespace pelmora
