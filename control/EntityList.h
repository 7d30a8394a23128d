// entityList: the library-level list of entity records, indexed from 0; a slot may be
// empty (no record). Shared by every control instance.
#pragma once

#include <memory>
#include <vector>

#include "control/MPZ_Class.h"

namespace pelmora {

using EntityListSlots = std::vector<std::unique_ptr<MPZ_Class>>;

// The list; it has no slots until it is first reset or filled.
EntityListSlots& entityList();
// One empty slot, index 0 (what the ZelExitCommand wrapper and destruction do).
void ResetEntityList();
void ResetEntityListForTests();

}  // namespace pelmora
