// The beep the library sounds, in place of the Windows MessageBeep. Internal to the library.
#pragma once

#include "platform/win_types.h"

namespace zelgeo::platform {

using BeepSound = void (*)(UINT type);

// Sounds the current beep sound with the given sound type; always succeeds.
BOOL MessageBeep(UINT uType);

// The default sound: the terminal bell on standard error when it is a terminal, nothing
// otherwise (a bell written into a log file or a pipe would only be noise there).
void TerminalBell(UINT type);

// Replaces the beep sound (tests record beeps this way); nullptr restores the default.
// Returns the sound replaced, nullptr when it was the default.
BeepSound SetBeepSound(BeepSound sound);

}  // namespace zelgeo::platform
