/*
 * Backs the registry tests with the in-process store, below HKEY_CURRENT_USER. Making a tree
 * empties the store and so does destroying it, so no test sees the keys of an earlier one.
 */
#include <gtest/gtest.h>

#include "platform/posix/registry_store.h"
#include "test_registry.h"

namespace test_registry {

namespace store = zelgeo::platform::registry_store;

TestTree::TestTree() : root_(zelgeo::platform::HKEY_CURRENT_USER) {
    store::Reset();
}

TestTree::~TestTree() {
    // Read before Reset. EXPECT lets the destructor go on to the reset when a handle is still
    // open.
    EXPECT_EQ(store::OpenHandleCount(), 0u) << "a registry handle was left open";
    store::Reset();
}

bool TestTree::CreateKey(std::string_view path) {
    return store::CreateKey(root_, path);
}

bool TestTree::SetValue(std::string_view path, std::string_view name, std::string_view data) {
    return store::SetValue(root_, path, name, data);
}

bool TestTree::KeyExists(std::string_view path) const {
    return store::KeyExists(root_, path);
}

std::size_t TestTree::SubkeyCount(std::string_view path) const {
    return store::SubkeyCount(root_, path);
}

}  // namespace test_registry
