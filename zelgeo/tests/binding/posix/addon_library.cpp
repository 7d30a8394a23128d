#include <dlfcn.h>

#include "addon_library.h"

namespace zelgeo_binding {

// lib<name>.so, here in the folder the build puts the library in.
void* LoadAddonLibrary(const std::string& name) {
    const std::string path = std::string(ZELGEO_LIBRARY_DIR) + "/lib" + name + ".so";
    return dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

void* FindExport(void* library, const char* name) {
    return dlsym(library, name);
}

void CloseAddonLibrary(void* library) {
    dlclose(library);
}

std::string LastLoadError() {
    const char* error = dlerror();
    return error ? error : "";
}

}  // namespace zelgeo_binding
