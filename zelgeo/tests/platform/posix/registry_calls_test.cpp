/*
 * Exercises the registry calls against the in-memory style of set-up that the store offers: tests
 * build keys and values with store functions, act through handles and return codes, and then look
 * at the store again. The Registry fixture starts and ends with an empty store and compares the
 * store's count of open handles with its own tally. Open and Close keep that tally, so a test that
 * gets or loses a handle another way must settle it by hand. The final test runs DeleteRegistry
 * over the same store, with a locked key in its way.
 */
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/registry_store.h"
#include "platform/registry.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;
namespace store = zelgeo::platform::registry_store;
using win::HKEY_CURRENT_USER;

class Registry : public ::testing::Test {
  protected:
    void SetUp() override { store::Reset(); }
    // The count has to be read before Reset, which closes every handle and would hide a leak.
    void TearDown() override {
        EXPECT_EQ(store::OpenHandleCount(), opened_) << "a handle was left open";
        store::Reset();
    }
    // Returns a value, so it cannot use ASSERT: a failed open is reported, yet the test goes on
    // and the handle is still counted.
    win::HKEY Open(const char* path, win::REGSAM access = win::KEY_ALL_ACCESS) {
        win::HKEY key = nullptr;
        EXPECT_EQ(win::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, &key), win::ERROR_SUCCESS)
            << path;
        ++opened_;
        return key;
    }
    // For handles from Open only. Tests that expect the close to fail, or that opened the key
    // themselves, call RegCloseKey directly so that opened_ stays in step.
    void Close(win::HKEY key) {
        EXPECT_EQ(win::RegCloseKey(key), win::ERROR_SUCCESS);
        --opened_;
    }
    std::size_t opened_ = 0;  // handles this test keeps open on purpose
};

// ---- The registry calls -------------------------------------------------------------

struct OpenCase {
    const char* path;
    win::LONG rc;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpenCase. An empty path gets a visible word in the output.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << (*c.path ? c.path : "(empty)") << " gives " << c.rc;
}

class RegistryOpen : public Registry, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RegistryOpen, FindsKeysByPathWithoutCase) {
    ASSERT_TRUE(store::CreateKey(HKEY_CURRENT_USER, "Software\\Tavomark\\Survey"));
    // Starts non-null so that the null check after a failed open proves that the call cleared it.
    win::HKEY key = reinterpret_cast<win::HKEY>(1);
    const win::LONG rc =
        win::RegOpenKeyExA(HKEY_CURRENT_USER, GetParam().path, 0, win::KEY_READ, &key);
    EXPECT_EQ(rc, GetParam().rc);
    if (rc == win::ERROR_SUCCESS) {
        EXPECT_EQ(win::RegCloseKey(key), win::ERROR_SUCCESS);
    } else {
        EXPECT_EQ(key, nullptr);
    }
}

// An empty path opens the root itself, and "Software" opens because creating the deep key also
// made its parents. An empty component, whether leading, doubled or trailing, is a bad path and
// not merely a missing key.
INSTANTIATE_TEST_SUITE_P(
    Paths, RegistryOpen,
    ::testing::Values(OpenCase{"Software\\Tavomark\\Survey", win::ERROR_SUCCESS},
                      OpenCase{"SOFTWARE\\tavomark\\sUrVeY", win::ERROR_SUCCESS},
                      OpenCase{"Software", win::ERROR_SUCCESS}, OpenCase{"", win::ERROR_SUCCESS},
                      OpenCase{"Software\\Tavomark\\Survey\\Missing", win::ERROR_FILE_NOT_FOUND},
                      OpenCase{"Software\\Other", win::ERROR_FILE_NOT_FOUND},
                      OpenCase{"Software\\\\Tavomark", win::ERROR_BAD_PATHNAME},
                      OpenCase{"\\Software", win::ERROR_BAD_PATHNAME},
                      OpenCase{"Software\\", win::ERROR_BAD_PATHNAME}));

TEST_F(Registry, HandlesAreCheckedBeforeUse) {
    store::CreateKey(HKEY_CURRENT_USER, "A");
    win::HKEY key = Open("A");
    Close(key);
    win::HKEY again = nullptr;
    // Called directly because Close would expect success and lower the tally a second time.
    EXPECT_EQ(win::RegCloseKey(key), win::ERROR_INVALID_HANDLE) << "closed twice";
    EXPECT_EQ(win::RegOpenKeyExA(key, "", 0, win::KEY_READ, &again), win::ERROR_INVALID_HANDLE);
    const auto madeUp = reinterpret_cast<win::HKEY>(0x12345678);
    EXPECT_EQ(win::RegDeleteKeyA(madeUp, "A"), win::ERROR_INVALID_HANDLE);
    EXPECT_EQ(win::RegQueryInfoKeyA(madeUp, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_INVALID_HANDLE);
    // Refused as a root here, just as CreateKey refuses it in RootsAreSeparateTrees.
    const auto performanceData = reinterpret_cast<win::HKEY>(0x80000004ul);
    EXPECT_EQ(win::RegOpenKeyExA(performanceData, "", 0, win::KEY_READ, &again),
              win::ERROR_INVALID_HANDLE);
    // Closing a root succeeds without ending its use: the Open("A") further down still goes
    // through it.
    EXPECT_EQ(win::RegCloseKey(HKEY_CURRENT_USER), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegOpenKeyExA(HKEY_CURRENT_USER, "A", 0, win::KEY_READ, nullptr),
              win::ERROR_INVALID_PARAMETER);

    win::HKEY stale = Open("A");
    store::Reset();
    // Reset has already closed the handle, so Close would fail. Without this step TearDown would
    // compare 0 open handles with a tally of 1.
    --opened_;
    EXPECT_EQ(win::RegCloseKey(stale), win::ERROR_INVALID_HANDLE) << "reset closes every handle";
}

TEST_F(Registry, RootsAreSeparateTrees) {
    ASSERT_TRUE(store::CreateKey(win::HKEY_LOCAL_MACHINE, "Software\\Tavomark"));
    EXPECT_TRUE(store::KeyExists(win::HKEY_LOCAL_MACHINE, "software\\tavomark"));
    EXPECT_FALSE(store::KeyExists(HKEY_CURRENT_USER, "Software\\Tavomark"));
    for (win::HKEY root : {win::HKEY_CLASSES_ROOT, win::HKEY_USERS, win::HKEY_CURRENT_CONFIG})
        EXPECT_TRUE(store::CreateKey(root, "X"));
    EXPECT_FALSE(store::CreateKey(reinterpret_cast<win::HKEY>(0x80000004ul), "X"));
}

TEST_F(Registry, DeleteRemovesOnlyLeaves) {
    store::CreateKey(HKEY_CURRENT_USER, "T\\Inner\\Leaf");
    store::SetValue(HKEY_CURRENT_USER, "T\\Inner\\Leaf", "Path", "C:\\x");
    // Held open across the deletion below, to see what a handle answers once its key is gone.
    win::HKEY leaf = Open("T\\Inner\\Leaf", win::KEY_READ);

    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, "T"), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, "T\\Inner"), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, "T\\Missing"), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, ""), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, nullptr), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, "T\\\\Inner"), win::ERROR_BAD_PATHNAME);
    // None of the refused deletions above may have removed part of the tree.
    EXPECT_TRUE(store::KeyExists(HKEY_CURRENT_USER, "T\\Inner\\Leaf"));

    // A key with values but no subkeys goes, named by a path below another handle.
    win::HKEY top = Open("t");
    EXPECT_EQ(win::RegDeleteKeyA(top, "INNER\\leaf"), win::ERROR_SUCCESS);
    EXPECT_FALSE(store::KeyExists(HKEY_CURRENT_USER, "T\\Inner\\Leaf"));
    EXPECT_EQ(win::RegQueryInfoKeyA(leaf, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_KEY_DELETED);
    // Inner was refused while it held Leaf. With Leaf gone it is a leaf itself, and after it T is
    // too, so a tree has to be deleted from the bottom up.
    EXPECT_EQ(win::RegDeleteKeyA(top, "Inner"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, "T"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegEnumKeyExA(top, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_KEY_DELETED);
    Close(top);
    Close(leaf);  // a handle to a deleted key still closes
}

TEST_F(Registry, LockedKeysRefuseWritingAndDeletion) {
    store::CreateKey(HKEY_CURRENT_USER, "Policy");
    ASSERT_TRUE(store::SetLocked(HKEY_CURRENT_USER, "Policy", true));
    win::HKEY key = nullptr;
    EXPECT_EQ(win::RegOpenKeyExA(HKEY_CURRENT_USER, "Policy", 0, win::KEY_ALL_ACCESS, &key),
              win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegOpenKeyExA(HKEY_CURRENT_USER, "Policy", 0, win::DELETE, &key),
              win::ERROR_ACCESS_DENIED);
    // Policy has no subkeys, so the refusal comes from the lock.
    EXPECT_EQ(win::RegDeleteKeyA(HKEY_CURRENT_USER, "Policy"), win::ERROR_ACCESS_DENIED);
    // Reading stays allowed, and the KEY_WOW64_64KEY flag does not count as a request to write.
    Close(Open("Policy", win::KEY_READ | win::KEY_WOW64_64KEY));
    EXPECT_TRUE(store::KeyExists(HKEY_CURRENT_USER, "Policy"));
}

TEST_F(Registry, QueryInfoCountsSubkeysAndValues) {
    store::CreateKey(HKEY_CURRENT_USER, "K\\Short");
    store::CreateKey(HKEY_CURRENT_USER, "K\\A much longer name");
    // Longer than both direct subkeys, so a count that went down a level would show in the longest
    // name.
    store::CreateKey(HKEY_CURRENT_USER, "K\\Short\\Grandchild with the longest name");
    store::SetValue(HKEY_CURRENT_USER, "K", "Name", "abc");
    store::SetValue(HKEY_CURRENT_USER, "K", "name", "abcdef");  // replaces, names ignore case
    store::SetValue(HKEY_CURRENT_USER, "K", "Longer name", "");
    // SetValue does not create a missing key.
    EXPECT_FALSE(store::SetValue(HKEY_CURRENT_USER, "K\\Missing", "x", "y"));

    win::HKEY key = Open("K", win::KEY_QUERY_VALUE);
    // The outputs start at 99, and the class name at "junk", so that one the call leaves untouched
    // fails its check, even where 0 is expected.
    win::DWORD subkeys = 99, longest = 99, maxClass = 99, values = 99, maxValueName = 99,
               maxValue = 99, security = 99, classSize = 8;
    win::FILETIME written{};
    char className[8] = "junk";
    ASSERT_EQ(
        win::RegQueryInfoKeyA(key, className, &classSize, nullptr, &subkeys, &longest, &maxClass,
                              &values, &maxValueName, &maxValue, &security, &written),
        win::ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 2u);
    EXPECT_EQ(longest, std::strlen("A much longer name")) << "direct subkeys only";
    EXPECT_EQ(maxClass, 0u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(maxValueName, std::strlen("Longer name"));
    // "abcdef" is 6 bytes plus 1 for the NUL. Name lengths, in contrast, leave the NUL out.
    EXPECT_EQ(maxValue, 7u) << "string data with its NUL";
    EXPECT_EQ(security, 0u);
    EXPECT_STREQ(className, "");
    EXPECT_EQ(classSize, 0u);
    // One step of the high half is about seven minutes, so the low half can be ignored.
    EXPECT_GT(written.dwHighDateTime, 0x01D00000u) << "a time after 2015";

    // Even an empty class name needs one byte for its NUL, so a size of 0 is too small.
    classSize = 0;
    EXPECT_EQ(win::RegQueryInfoKeyA(key, className, &classSize, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_MORE_DATA);
    Close(key);

    // The right to enumerate does not include the right to query; EnumerationOrderAndBufferRules
    // checks the reverse.
    win::HKEY enumerateOnly = Open("K", win::KEY_ENUMERATE_SUB_KEYS);
    EXPECT_EQ(win::RegQueryInfoKeyA(enumerateOnly, nullptr, nullptr, nullptr, &subkeys, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_ACCESS_DENIED);
    Close(enumerateOnly);
}

TEST_F(Registry, EnumerationOrderAndBufferRules) {
    // Created out of order, so the order below cannot come from insertion. Comparing lower-cased
    // names would put "_under" first, as '_' (5F) lies between 'Z' (5A) and 'a' (61).
    for (const char* name : {"beta", "Alpha", "_under", "GAMMA"})
        store::CreateKey(HKEY_CURRENT_USER, (std::string("E\\") + name).c_str());
    win::HKEY key = Open("E", win::KEY_READ);
    std::vector<std::string> names;
    char buffer[32];
    for (win::DWORD i = 0;; ++i) {
        // Must be set again each round, because the call replaces it with the name's length.
        // Otherwise "Alpha" would leave 5, "beta" would just fit and leave 4, and "GAMMA", which
        // needs 6, would fail.
        win::DWORD size = sizeof buffer;
        const win::LONG rc =
            win::RegEnumKeyExA(key, i, buffer, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == win::ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(rc, win::ERROR_SUCCESS);
        EXPECT_EQ(size, std::strlen(buffer));
        names.push_back(buffer);
    }
    // Ordered by upper-cased name: '_' sorts after the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "GAMMA", "_under"}));

    // The filler shows that a call with too small a buffer writes nothing into it.
    std::memset(buffer, 'x', sizeof buffer);
    win::DWORD size = 5;  // "Alpha" without room for its NUL
    EXPECT_EQ(win::RegEnumKeyExA(key, 0, buffer, &size, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buffer[0], 'x');
    // Room for five letters and the NUL; the size comes back as 5, without the NUL.
    size = 6;
    EXPECT_EQ(win::RegEnumKeyExA(key, 0, buffer, &size, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(buffer, "Alpha");
    EXPECT_EQ(win::RegEnumKeyExA(key, 0, buffer, nullptr, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_INVALID_PARAMETER);
    Close(key);

    win::HKEY queryOnly = Open("E", win::KEY_QUERY_VALUE);
    size = sizeof buffer;
    EXPECT_EQ(win::RegEnumKeyExA(queryOnly, 0, buffer, &size, nullptr, nullptr, nullptr, nullptr),
              win::ERROR_ACCESS_DENIED);
    Close(queryOnly);
}

TEST_F(Registry, TwoByteNamesFoldOnlyTheirAsciiLetters) {
    // ア is 83 41: its trail byte is the code of 'A' and must not be folded to match 83 61.
    store::CreateKey(HKEY_CURRENT_USER, "\x83\x41");
    EXPECT_TRUE(store::KeyExists(HKEY_CURRENT_USER, "\x83\x41"));
    EXPECT_FALSE(store::KeyExists(HKEY_CURRENT_USER, "\x83\x61"));
    // The 'z' is a single byte after the pair, so it does fold. A letter from a to f in its place
    // would be read as part of the hex escape.
    store::CreateKey(HKEY_CURRENT_USER, "\x83\x61z");
    EXPECT_TRUE(store::KeyExists(HKEY_CURRENT_USER, "\x83\x61Z"));
    EXPECT_EQ(store::SubkeyCount(HKEY_CURRENT_USER, ""), 2u);
}

// ---- The clean-up on keys that refuse deletion -------------------------------------

TEST_F(Registry, AKeyThatRefusesDeletionStopsTheWork) {
    // Creating these also makes T and T\A. "A" sorts before "B" and "Locked" before "Z", which
    // puts the locked key first.
    for (const char* path : {"T\\A\\Locked", "T\\A\\Z", "T\\B"})
        store::CreateKey(HKEY_CURRENT_USER, path);
    store::SetLocked(HKEY_CURRENT_USER, "T\\A\\Locked", true);
    EXPECT_EQ(DeleteRegistry(HKEY_CURRENT_USER, "T"), 0);
    // The locked key is the first leaf of every attempt, so nothing at all is removed.
    for (const char* path : {"T\\A\\Locked", "T\\A\\Z", "T\\B"})
        EXPECT_TRUE(store::KeyExists(HKEY_CURRENT_USER, path)) << path;
    // Giving up halfway must still close the handles opened on the way down.
    EXPECT_EQ(store::OpenHandleCount(), 0u);
}

}  // namespace
