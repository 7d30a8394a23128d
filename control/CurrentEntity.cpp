/*
 * Keeps one entity record in a function-local static, created on demand; releasing it invalidates
 * references to it.
 */
#include "control/CurrentEntity.h"

namespace pelmora {

std::unique_ptr<MPZ_Class>& currentEntity() {
    static std::unique_ptr<MPZ_Class> entity;
    return entity;
}

MPZ_Class& EnsureCurrentEntity() {
    auto& entity = currentEntity();
    if (!entity) entity = std::make_unique<MPZ_Class>();
    return *entity;
}

void ReleaseCurrentEntity() {
    currentEntity().reset();
}

}  // namespace pelmora
