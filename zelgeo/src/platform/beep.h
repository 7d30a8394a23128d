// The beep the library sounds, in place of the Windows MessageBeep. Internal to the library.
#pragma once

#include "platform/win_types.h"

namespace zelgeo::platform {

using BeepSound = void (*)(UINT type);

// Sounds the current beep sound with the given sound type; always succeeds.
BOOL MessageBeep(UINT uType);

// The default sound, one per platform: on Windows the system's message beep, or the
// speaker's tone when no sound can be played; elsewhere the terminal bell on standard error
// when it is a terminal, and nothing otherwise (a bell written into a log file or a pipe
// would only be noise there).
void DefaultBeep(UINT type);

// Replaces the beep sound (tests record beeps this way); nullptr restores the default.
// Returns the sound replaced, nullptr when it was the default.
BeepSound SetBeepSound(BeepSound sound);

}  // namespace zelgeo::platform
