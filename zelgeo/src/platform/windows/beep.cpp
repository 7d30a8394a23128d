// The system's headers come after the library's: their macros would take its names.
#include "platform/beep.h"

#include <windows.h>

namespace zelgeo::platform {
namespace {

// The speaker's tone, for a system without a sound scheme or a sound device.
constexpr DWORD kToneHertz = 750;
constexpr DWORD kToneMilliseconds = 150;

}  // namespace

void DefaultBeep(UINT type) {
    if (!::MessageBeep(type)) ::Beep(kToneHertz, kToneMilliseconds);
}

}  // namespace zelgeo::platform
