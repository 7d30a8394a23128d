// The counting beep.
#include "platform/beep.h"
#include "zelgeo.h"

namespace {

constexpr int kCycle = 5;
int beepCount = 0;  // process-wide, 0 when the library is loaded

}  // namespace

extern "C" {

ZELGEO_API int ZELGEO_CALL ZelBeep(int /*n*/) {
    zelgeo::platform::MessageBeep(0);
    const int count = ++beepCount;
    if (beepCount == kCycle) beepCount = 0;
    return count;
}

}  // extern "C"
