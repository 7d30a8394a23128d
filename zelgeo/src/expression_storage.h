// Working storage of ParseString for texts too long for its stack buffer. Internal.
#pragma once

#include <cstddef>

namespace zelgeo::detail {

// Allocates and releases the storage; malloc and free unless a test has put others in
// place to see how ParseString copes when none can be had.
struct ExpressionStorage {
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* block);
};

// The functions in use; tests replace them and put the previous ones back.
ExpressionStorage& ExpressionStorageFunctions();

}  // namespace zelgeo::detail
