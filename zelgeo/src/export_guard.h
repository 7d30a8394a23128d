// The boundary of an export: callers are C code and other languages, so no C++ exception may
// leave the library. Internal.
#pragma once

#include <utility>

namespace zelgeo::detail {

// The result of body, or failure when body throws (running out of memory is what the
// utilities' working storage and platform layers can throw).
template <class Result, class Body>
Result GuardExport(Result failure, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

}  // namespace zelgeo::detail
