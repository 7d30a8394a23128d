// currentEntity: the library's one shared entity record. The text-style and data
// transfer wrappers create it when they first need it; EndCommand releases it.
#pragma once

#include <memory>

#include "control/MPZ_Class.h"

namespace pelmora {

// The shared record; empty until a wrapper creates it.
std::unique_ptr<MPZ_Class>& currentEntity();
// The shared record, created with the initial values when missing.
MPZ_Class& EnsureCurrentEntity();
// Releases the record (what EndCommand does).
void ReleaseCurrentEntity();

}  // namespace pelmora
