// The library's life: objects and server locks alive, so that DllCanUnloadNow can answer.
#pragma once

namespace pelmora::com {

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
bool ServerInUse();

}  // namespace pelmora::com
