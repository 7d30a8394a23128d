/*
 * Both operations assign a whole record, so a new field needs no change here.
 */
#include "control/MPZ_Class.h"

namespace pelmora {

void MPZ_Class::Clear() {
    *this = MPZ_Class{};
}

void MPZ_Class::CopyFrom(const MPZ_Class& other) {
    if (this != &other) *this = other;
}

}  // namespace pelmora
