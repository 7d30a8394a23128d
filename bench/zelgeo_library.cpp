/*
 * Opens the shared library at the first lookup and keeps that handle for later ones; a failed load
 * or lookup ends the process with status 2, so callers need no null test.
 */
#include "zelgeo_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelgeo_bench {
namespace {

void* Library() {
    // The platform's rule for the library name "zelgeo" without a path: libzelgeo.so.
    static void* const lib = [] {
        // The slash makes dlopen take this as a path and skip its library search.
        const std::string path = std::string(ZELGEO_LIBRARY_DIR) + "/libzelgeo.so";
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load zelgeo: %s\n", dlerror());
            std::exit(2);
        }
        return handle;
    }();
    return lib;
}

}  // namespace

void* LookUp(const char* name) {
    void* symbol = dlsym(Library(), name);
    if (!symbol) {
        std::fprintf(stderr, "zelgeo has no export %s\n", name);
        std::exit(2);
    }
    return symbol;
}

}  // namespace zelgeo_bench
