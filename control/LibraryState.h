// Puts every library-level state of the control back as when the library was loaded:
// hostVersion, currentEntity and entityList. For tests only; the command hooks are
// installed by each test that needs them.
#pragma once

namespace pelmora {

void ResetControlStateForTests();

}  // namespace pelmora
