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
#include <type_traits>
#include <vector>

#include "control/ArgRef.h"
#include "control/EventSink.h"
#include "control/HostCallbacks.h"
#include "pelmora/host_abi.h"

namespace pelmora {

static_assert(sizeof(ArgRef) == sizeof(PelmoraArg) && alignof(ArgRef) == alignof(PelmoraArg));
static_assert(offsetof(ArgRef, type) == offsetof(PelmoraArg, type) &&
              offsetof(ArgRef, byValue) == offsetof(PelmoraArg, flags) &&
              offsetof(ArgRef, ref) == offsetof(PelmoraArg, ref));
static_assert(std::is_same_v<std::underlying_type_t<VarType>, int32_t>);
static_assert(static_cast<int32_t>(VarType::I2) == PELMORA_VT_I2 &&
              static_cast<int32_t>(VarType::I4) == PELMORA_VT_I4 &&
              static_cast<int32_t>(VarType::R8) == PELMORA_VT_R8 &&
              static_cast<int32_t>(VarType::Str) == PELMORA_VT_BSTR &&
              static_cast<int32_t>(VarType::Bool) == PELMORA_VT_BOOL);
static_assert(PELMORA_ARG_BYVALUE == 1, "ArgRef::byValue holds the flag word");
static_assert(std::is_trivially_copyable_v<ArgRef>);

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

// The control's arguments as the host sees them; each string's ref is its handle. Never
// NULL, even for an event without arguments.
inline const PelmoraArg* AsHostArgs(std::span<const ArgRef> args) {
    static const PelmoraArg kNone{};
    return args.empty() ? &kNone : reinterpret_cast<const PelmoraArg*>(args.data());
}

// Forwards the control's events to the host's C sink.
class HostSink : public EventSink {
  public:
    // At most one of the two is bound.
    PelmoraEventSink sink = nullptr;
    PelmoraInPlaceSink inPlace = nullptr;
    void* context = nullptr;
    int depth = 0;  // events of this control now running

    void OnEvent(int32_t number, std::span<const ArgRef> args) override {
        if (inPlace != nullptr) {
            const HostCallbackScope running;
            ++depth;
            inPlace(context, number, AsHostArgs(args), static_cast<int32_t>(args.size()));
            --depth;
        } else if (sink != nullptr) {
            CallWithCopy(number, args);
        }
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
        const HostCallbackScope running;
        ++depth;
        sink(context, number, args, static_cast<int32_t>(count));
        --depth;
    }
};

}  // namespace pelmora
