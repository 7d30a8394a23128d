// Registry of one call per export, filled by the family files of this folder and
// replayed by the binding test through symbols looked up by name.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "zelgeo.h"

namespace zelgeo_binding {

using Caller = void (*)(void* symbol);

std::map<std::string, Caller>& ExportCalls();

inline int Register(std::initializer_list<std::pair<const char*, Caller>> calls) {
    for (const auto& [name, call] : calls)
        ExportCalls()[name] = call;
    return 0;
}

// The looked-up symbol as a pointer of the header's exact type.
template <auto Export>
auto As(void* symbol) {
    return reinterpret_cast<decltype(Export)>(symbol);
}

}  // namespace zelgeo_binding
