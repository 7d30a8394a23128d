#include "control/HostCallbacks.h"

namespace pelmora {

int HostCallbacksRunning() {
    return detail::hostCallbacksRunning;
}

}  // namespace pelmora
