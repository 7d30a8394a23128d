#include <unistd.h>

#include "platform/beep.h"

namespace zelgeo::platform {

void DefaultBeep(UINT /*type*/) {
    if (isatty(STDERR_FILENO) != 1) return;
    const char bell = '\a';
    // A bell that cannot be written is simply not heard.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, &bell, 1);
}

}  // namespace zelgeo::platform
