// The host's C event sink behind the control's EventSink: every event goes to the host as
// one call with its number and an array of tagged references; strings go as handles onto
// the control's own variables. Also the string handle itself, shared with the ABI calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "control/ArgRef.h"
#include "control/EventSink.h"
#include "control/HostCallbacks.h"
#include "pelmora/host_abi.h"

// A string handle: a view onto a string, one of the control's while an event runs or one of
// the host's own (pelmora_string_new). Trivial, so that an event's handles cost nothing to
// set up.
struct PelmoraString {
    std::string* target;
    bool hostOwned;
};

namespace pelmora {

// Forwards the control's events to the host's C sink.
class HostSink : public EventSink {
  public:
    PelmoraEventSink sink = nullptr;
    void* context = nullptr;
    int depth = 0;  // events of this control now running

    void OnEvent(int32_t number, std::span<const ArgRef> args) override {
        if (sink == nullptr) return;
        // Events of the catalogue fit on the stack; a longer one costs an allocation.
        if (args.size() <= kInlineArgs) {
            PelmoraArg out[kInlineArgs];
            PelmoraString strings[kInlineArgs];
            Forward(number, args, out, strings);
        } else {
            std::vector<PelmoraArg> out(args.size());
            std::vector<PelmoraString> strings(args.size());
            Forward(number, args, out.data(), strings.data());
        }
    }

  private:
    static constexpr std::size_t kInlineArgs = 32;

    // out and strings have room for every argument; a string's handle lives at its index.
    void Forward(int32_t number, std::span<const ArgRef> args, PelmoraArg* out,
                 PelmoraString* strings) {
        const PelmoraEventSink fn = sink;
        void* const ctx = context;
        for (std::size_t i = 0; i < args.size(); ++i) {
            out[i].type = static_cast<int32_t>(args[i].type);
            out[i].flags = args[i].byValue ? PELMORA_ARG_BYVALUE : 0;
            if (args[i].type == VarType::Str) {
                strings[i] = {&args[i].str(), false};
                out[i].ref = &strings[i];
            } else {
                out[i].ref = args[i].ref;
            }
        }
        const HostCallbackScope running;
        ++depth;
        fn(ctx, number, out, static_cast<int32_t>(args.size()));
        --depth;
    }
};

}  // namespace pelmora
