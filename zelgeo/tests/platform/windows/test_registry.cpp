// The tree is filled and read with the wide-character calls, the names converted from code
// page 932 here: so a test shows that the library's own calls, which take the names in the
// system's code page, reach the keys the code page 932 names denote.
#include <process.h>

#include <string>

#include <gtest/gtest.h>

#include "test_registry.h"

#include <windows.h>

namespace test_registry {
namespace {

// Converts in two calls, the first for the length and the second for the text. With the size
// passed explicitly, no NUL is counted. Empty input returns early because MultiByteToWideChar
// fails on a length of 0; text that is not valid code page 932 gives an empty string too.
std::wstring Wide(std::string_view cp932) {
    if (cp932.empty()) return {};
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cp932.data(),
                                      static_cast<int>(cp932.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cp932.data(), static_cast<int>(cp932.size()),
                            wide.data(), n);
    return wide;
}

}  // namespace

TestTree::TestTree() {
    static int serial = 0;
    // Process id and serial number, as in 1234-1, keep apart test programs running at once and the
    // trees of one program.
    name_ = "Software\\ZelgeoTests\\" + std::to_string(_getpid()) + "-" + std::to_string(++serial);
    HKEY key = nullptr;
    const LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, Wide(name_).c_str(), 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    EXPECT_EQ(rc, ERROR_SUCCESS) << "cannot make the test key " << name_;
    root_ = key;
}

TestTree::~TestTree() {
    // Closed first, since a deleted key goes only when its last handle is closed. The shared
    // parent ZelgeoTests stays.
    if (root_) RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(name_).c_str());
}

bool TestTree::CreateKey(std::string_view path) {
    HKEY key = nullptr;
    // Makes the missing keys along the path too, and succeeds on a key that exists already.
    if (RegCreateKeyExW(root_, Wide(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool TestTree::SetValue(std::string_view path, std::string_view name, std::string_view data) {
    const std::wstring text = Wide(data);
    // The size is in bytes and includes the NUL: "1" takes 2 * 2 = 4.
    return RegSetKeyValueW(root_, Wide(path).c_str(), Wide(name).c_str(), REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool TestTree::KeyExists(std::string_view path) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, Wide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::size_t TestTree::SubkeyCount(std::string_view path) const {
    HKEY key = nullptr;
    // A missing key also counts as 0; KeyExists tells the two apart.
    if (RegOpenKeyExW(root_, Wide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD count = 0;
    // Counts direct subkeys, not those further down.
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return count;
}

}  // namespace test_registry
