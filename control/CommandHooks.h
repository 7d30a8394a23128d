// The command routines the control's entry methods hand over to. The command module
// registers its own; until then (and in tests that install their own) they do nothing.
// Keeps the control free of a link-time dependency on the command.
#pragma once

#include <cstdint>

namespace pelmora {

class ZelOptCmd120;

struct CommandHooks {
    void (*StartCommand)(ZelOptCmd120& control);       // from ZelInitCommand
    void (*OnInputEnd)();                              // from ZelGCINEnd
    void (*OnSelectEnd)(int16_t sw, int32_t nSelect);  // from ZelSelectEnd
    void (*OnDrag)();                                  // from ZelTransDrag
    void (*OnFromDrawingEnd)(int16_t sw);              // from ZelFromDrawingEnd
    void (*EndCommand)();                              // from ZelUrgentExit
    // The control is being destroyed: a command that still holds it must let go of it.
    void (*ControlDestroyed)(ZelOptCmd120& control);
};

// Every hook a no-op.
CommandHooks NoCommandHooks();

// The hooks in force; the entry methods call through these.
const CommandHooks& commandHooks();
// Replaces all hooks; a null member stands for a no-op. Safe during static
// initialisation (the storage is constant-initialised).
void SetCommandHooks(const CommandHooks& hooks);

// Registers hooks when constructed: a static object of this type in the command module
// installs the command as the library loads.
struct CommandHooksRegistrar {
    explicit CommandHooksRegistrar(const CommandHooks& hooks) { SetCommandHooks(hooks); }
};

}  // namespace pelmora
