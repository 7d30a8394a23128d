// Loading a library by the name an add-on command declares, with the platform's rule for a
// name without a path, and looking up its exports by name.
#pragma once

#include <string>

namespace zelgeo_binding {

// The loaded library, or null with LastLoadError() telling why.
void* LoadAddonLibrary(const std::string& name);
void* FindExport(void* library, const char* name);
void CloseAddonLibrary(void* library);
std::string LastLoadError();

}  // namespace zelgeo_binding
