/*
 * Holds the one table of command routines that the library calls through. SetCommandHooks fills
 * null members from kNoHooks, so code that goes through commandHooks() may call a member without
 * testing it first.
 */
#include "control/CommandHooks.h"

namespace pelmora {

namespace {

void NoStart(ZelOptCmd120&) {}
void NoAction() {}
void NoSelectEnd(int16_t, int32_t) {}
void NoFromDrawingEnd(int16_t) {}
void NoDestroyed(ZelOptCmd120&) {}

// The order is that of the members; OnInputEnd, OnDrag and EndCommand share a signature, so
// swapping them would still compile.
constexpr CommandHooks kNoHooks{NoStart,          NoAction, NoSelectEnd, NoAction,
                                NoFromDrawingEnd, NoAction, NoDestroyed};

// Constant-initialised, so a registrar running during static initialisation finds it
// ready whatever the order of the translation units.
constinit CommandHooks hooks = kNoHooks;

template <typename Fn>
Fn OrDefault(Fn fn, Fn fallback) {
    return fn ? fn : fallback;
}

}  // namespace

CommandHooks NoCommandHooks() {
    return kNoHooks;
}

const CommandHooks& commandHooks() {
    return hooks;
}

void SetCommandHooks(const CommandHooks& h) {
    // A member added to CommandHooks needs its own line here, or it becomes null.
    hooks = CommandHooks{
        OrDefault(h.StartCommand, kNoHooks.StartCommand),
        OrDefault(h.OnInputEnd, kNoHooks.OnInputEnd),
        OrDefault(h.OnSelectEnd, kNoHooks.OnSelectEnd),
        OrDefault(h.OnDrag, kNoHooks.OnDrag),
        OrDefault(h.OnFromDrawingEnd, kNoHooks.OnFromDrawingEnd),
        OrDefault(h.EndCommand, kNoHooks.EndCommand),
        OrDefault(h.ControlDestroyed, kNoHooks.ControlDestroyed),
    };
}

}  // namespace pelmora
