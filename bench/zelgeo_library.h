// zelgeo as an add-on command reaches it: the shared library opened by name at run time and
// each export looked up by name, called through the pointer.
#pragma once

#include "zelgeo.h"

namespace zelgeo_bench {

// The looked-up symbol of an export, or a message on standard error and exit when the
// library or the name is missing (a benchmark without its subject means nothing).
void* LookUp(const char* name);

template <class Pointer>
Pointer Bind(const char* name) {
    return reinterpret_cast<Pointer>(LookUp(name));
}

}  // namespace zelgeo_bench

// ZEL_BIND(GetIntersection) is the export as a pointer of the header's exact type.
#define ZEL_BIND(name) ::zelgeo_bench::Bind<decltype(&::name)>(#name)
