// A registry tree for the tests of the registry clean-up: on Linux the in-process
// registry's HKEY_CURRENT_USER, emptied before and after; on Windows a key of the current
// user's registry made for the test and removed, with everything below it, at its end. Paths
// are code page 932 text below Root().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zelgeo.h"

namespace test_registry {

class TestTree {
  public:
    TestTree();
    ~TestTree();
    TestTree(const TestTree&) = delete;
    TestTree& operator=(const TestTree&) = delete;

    // The handle the tests pass to the library as root or parent.
    ZELGEO_HKEY Root() const { return root_; }

    // Creates the keys of path that are missing; false when that fails.
    bool CreateKey(std::string_view path);
    // Sets a string value of an existing key.
    bool SetValue(std::string_view path, std::string_view name, std::string_view data);
    bool KeyExists(std::string_view path) const;
    // Subkey count of an existing key, 0 for a missing one.
    std::size_t SubkeyCount(std::string_view path) const;

  private:
    ZELGEO_HKEY root_ = nullptr;
    std::string name_;  // of the tree's own key, where it has one
};

}  // namespace test_registry
