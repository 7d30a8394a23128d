#include "platform/beep.h"

#include <unistd.h>

namespace zelgeo::platform {
namespace {

BeepSound replacement = nullptr;

}  // namespace

void TerminalBell(UINT /*type*/) {
    if (isatty(STDERR_FILENO) != 1) return;
    const char bell = '\a';
    // A bell that cannot be written is simply not heard.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, &bell, 1);
}

BOOL MessageBeep(UINT uType) {
    (replacement ? replacement : TerminalBell)(uType);
    return TRUE;
}

BeepSound SetBeepSound(BeepSound sound) {
    const BeepSound previous = replacement;
    replacement = sound;
    return previous;
}

}  // namespace zelgeo::platform
