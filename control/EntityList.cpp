/*
 * Keeps the shared slots in a function-local static; a reset destroys their records and
 * invalidates references.
 */
#include "control/EntityList.h"

namespace pelmora {

EntityListSlots& entityList() {
    static EntityListSlots slots;
    return slots;
}

void ResetEntityList() {
    auto& slots = entityList();
    slots.clear();
    slots.resize(1);
}

void ResetEntityListForTests() {
    entityList().clear();
}

}  // namespace pelmora
