/*
 * Delegates to the resets of the host version, current entity and entity list, in that order.
 */
#include "control/LibraryState.h"

#include "control/CurrentEntity.h"
#include "control/EntityList.h"
#include "control/VersionGate.h"

namespace pelmora {

void ResetControlStateForTests() {
    ResetHostVersionForTests();
    ReleaseCurrentEntity();
    ResetEntityListForTests();
}

}  // namespace pelmora
