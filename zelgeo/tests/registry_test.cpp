// The registry clean-up exports on a real tree: the in-process registry on Linux, the
// system's registry on Windows.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "test_registry.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;

class RegistryCleanup : public ::testing::Test {
  protected:
    // Made anew for each test. Handles a test opens must be closed before its end, because the
    // in-process tree counts the open ones when it is destroyed.
    test_registry::TestTree tree_;
};

// Each call goes down through first subkeys to a leaf and deletes that one: A1, A2, then A, which
// has become a leaf, then B, and T last. The result is 1 only for the call that deletes the named
// key itself.
TEST_F(RegistryCleanup, DeleteRegistrySubRemovesTheFirstLeafEachCall) {
    for (const char* path : {"T\\A\\A1", "T\\A\\A2", "T\\B"})
        ASSERT_TRUE(tree_.CreateKey(path));
    // A value is no subkey: it neither delays the deletion of T nor prevents it.
    ASSERT_TRUE(tree_.SetValue("T", "Kept", "until the end"));
    struct Step {
        // The key this call has to remove.
        const char* goneNow;
        int result;
    };
    const Step steps[] = {{"T\\A\\A1", 0}, {"T\\A\\A2", 0}, {"T\\A", 0}, {"T\\B", 0}, {"T", 1}};
    std::vector<std::string> gone;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.goneNow);
        // The lower-case name has to reach T, as registry names ignore case.
        EXPECT_EQ(DeleteRegistrySub(tree_.Root(), "t"), step.result);
        gone.push_back(step.goneNow);
        // Looks at all five keys after each call, so a call that removed too much would show as
        // well as one that removed nothing.
        for (const char* path : {"T\\A\\A1", "T\\A\\A2", "T\\A", "T\\B", "T"}) {
            const bool shouldBeGone = std::find(gone.begin(), gone.end(), path) != gone.end();
            EXPECT_EQ(tree_.KeyExists(path), !shouldBeGone) << path;
        }
    }
    EXPECT_EQ(DeleteRegistrySub(tree_.Root(), "T"), 0) << "nothing left to delete";
}

TEST_F(RegistryCleanup, DeleteRegistrySubTakesOneCallPerLevelOfAChain) {
    std::string path = "Chain";
    // Chain and L1 to L59 make 60 nested keys.
    for (int level = 1; level < 60; ++level)
        path += "\\L" + std::to_string(level);
    ASSERT_TRUE(tree_.CreateKey(path));
    // Starts at 1 because the last call, the one that returns 1, ends the loop without being
    // counted in it: 59 results of 0 and that one make 60. The limit of 100 stops the loop should
    // 1 never come.
    int calls = 1;
    while (DeleteRegistrySub(tree_.Root(), "Chain") == 0 && calls < 100)
        ++calls;
    EXPECT_EQ(calls, 60);
    EXPECT_FALSE(tree_.KeyExists("Chain"));
}

TEST_F(RegistryCleanup, DeleteRegistryRemovesATreeBelowAnyHandle) {
    for (const char* path :
         {"Software\\Tavomark\\Survey\\Recent", "Software\\Tavomark\\Survey\\Grid",
          "Software\\Tavomark\\Other", "Software\\Keep"})
        ASSERT_TRUE(tree_.CreateKey(path));
    ASSERT_TRUE(tree_.SetValue("Software\\Tavomark\\Survey", "Last", "1"));
    // The tree to be deleted holds a value as well as subkeys.
    win::HKEY software = nullptr;
    ASSERT_EQ(win::RegOpenKeyExA(tree_.Root(), "Software", 0, win::KEY_ALL_ACCESS, &software),
              win::ERROR_SUCCESS);
    // The name is relative to the handle passed in, here Software and not the tree's root, and
    // again differs in case.
    EXPECT_EQ(DeleteRegistry(software, "TAVOMARK"), 1);
    EXPECT_EQ(win::RegCloseKey(software), win::ERROR_SUCCESS);
    EXPECT_FALSE(tree_.KeyExists("Software\\Tavomark"));
    EXPECT_TRUE(tree_.KeyExists("Software\\Keep"));
    EXPECT_EQ(DeleteRegistry(tree_.Root(), "Software\\Tavomark"), 0) << "already gone";
}

// Code page 932 names: 測量 (91 AA 97 CA), and 表示 (95 5C 8E A6), whose first trail byte
// is the code of the backslash and separates nothing.
TEST_F(RegistryCleanup, JapaneseNamesAreWholeCharacters) {
    const std::string survey = "\x91\xAA\x97\xCA";
    const std::string display = "\x95\x5C\x8E\xA6";
    // Three keys deep. Split at the 5C inside the second name, it would be four, and the names
    // listed below would not match.
    ASSERT_TRUE(tree_.CreateKey(survey + "\\" + display + "\\" + survey));
    ASSERT_TRUE(tree_.CreateKey(survey + "\\Keep"));
    win::HKEY parent = nullptr;
    ASSERT_EQ(win::RegOpenKeyExA(tree_.Root(), survey.c_str(), 0, win::KEY_READ, &parent),
              win::ERROR_SUCCESS);
    std::set<std::string> names;
    char name[64];
    for (win::DWORD i = 0;; ++i) {
        // Set again for each call: it goes in as the buffer's size and comes back as the name's
        // length without the NUL.
        win::DWORD size = sizeof name;
        if (win::RegEnumKeyExA(parent, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
            win::ERROR_SUCCESS)
            break;
        names.insert(std::string(name, size));
    }
    EXPECT_EQ(win::RegCloseKey(parent), win::ERROR_SUCCESS);
    EXPECT_EQ(names, (std::set<std::string>{display, "Keep"}));
    EXPECT_EQ(DeleteRegistry(tree_.Root(), (survey + "\\" + display).c_str()), 1);
    EXPECT_FALSE(tree_.KeyExists(survey + "\\" + display));
    EXPECT_TRUE(tree_.KeyExists(survey + "\\Keep"));
    // The empty path is the root itself. One subkey means that no piece of a split name has landed
    // beside the first key.
    EXPECT_EQ(tree_.SubkeyCount(""), 1u);
    EXPECT_EQ(DeleteRegistry(tree_.Root(), survey.c_str()), 1);
    EXPECT_FALSE(tree_.KeyExists(survey));
}

TEST_F(RegistryCleanup, EmptyOrMissingNamesDeleteNothing) {
    ASSERT_TRUE(tree_.CreateKey("Software\\Tavomark"));
    // The cast gives the list one element type; a bare nullptr beside strings would not be
    // deduced.
    for (const char* name : {static_cast<const char*>(nullptr), "", "Missing", "Software\\Nope"}) {
        // An empty name must not be taken for the key behind the handle, which would empty the
        // whole tree.
        EXPECT_EQ(DeleteRegistry(tree_.Root(), name), 0);
        EXPECT_EQ(DeleteRegistrySub(tree_.Root(), name), 0);
    }
    // A handle value that nothing here has opened.
    EXPECT_EQ(DeleteRegistry(reinterpret_cast<ZELGEO_HKEY>(0x4444), "Software"), 0);
    EXPECT_TRUE(tree_.KeyExists("Software\\Tavomark"));
}

// Adds a parameter to the existing fixture, hence WithParamInterface and not TestWithParam, which
// would bring in a second Test base.
class WideTree : public RegistryCleanup, public ::testing::WithParamInterface<int> {};

// One call deletes one leaf, and the last call the key itself: 10000 leaves need all
// 10001 calls, one more leaf is left with the key.
TEST_P(WideTree, AtMost10001Calls) {
    const int leaves = GetParam();
    for (int i = 0; i < leaves; ++i)
        ASSERT_TRUE(tree_.CreateKey("Wide\\k" + std::to_string(i)));
    const bool fits = leaves <= 10000;
    EXPECT_EQ(DeleteRegistry(tree_.Root(), "Wide"), fits ? 1 : 0);
    EXPECT_EQ(tree_.KeyExists("Wide"), !fits);
    if (!fits) {
        // With 10001 leaves each of the 10001 calls took a leaf and none was left for Wide itself,
        // so the next DeleteRegistry finds a bare key.
        EXPECT_EQ(tree_.SubkeyCount("Wide"), 0u) << "every leaf went";
        EXPECT_EQ(DeleteRegistry(tree_.Root(), "Wide"), 1) << "a second call finishes";
    }
}

// The largest tree that goes in one DeleteRegistry, and the smallest that does not.
INSTANTIATE_TEST_SUITE_P(Limit, WideTree, ::testing::Values(10000, 10001));

}  // namespace
