#include <string>

#include "addon_library.h"

#include <windows.h>

namespace zelgeo_binding {

// <name>.dll, found by the system's search, which starts in the program's folder.
void* LoadAddonLibrary(const std::string& name) {
    return reinterpret_cast<void*>(LoadLibraryA(name.c_str()));
}

void* FindExport(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseAddonLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

std::string LastLoadError() {
    return "error " + std::to_string(GetLastError());
}

}  // namespace zelgeo_binding
