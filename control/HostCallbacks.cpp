#include "control/HostCallbacks.h"

namespace pelmora {
namespace {

int running = 0;

}  // namespace

int HostCallbacksRunning() {
    return running;
}

HostCallbackScope::HostCallbackScope() {
    ++running;
}

HostCallbackScope::~HostCallbackScope() {
    --running;
}

}  // namespace pelmora
