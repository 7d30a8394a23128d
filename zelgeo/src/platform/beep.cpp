#include "platform/beep.h"

namespace zelgeo::platform {
namespace {

BeepSound replacement = nullptr;

}  // namespace

BOOL MessageBeep(UINT uType) {
    (replacement ? replacement : DefaultBeep)(uType);
    return TRUE;
}

BeepSound SetBeepSound(BeepSound sound) {
    const BeepSound previous = replacement;
    replacement = sound;
    return previous;
}

}  // namespace zelgeo::platform
