// Registry clean-up: deletion of a key tree, one leaf per step.
#include <cstdlib>

#include "platform/registry.h"
#include "zelgeo.h"

namespace {

namespace win = zelgeo::platform;

constexpr win::REGSAM kQueryAccess = 1;
constexpr win::REGSAM kFullAccess = 0xF003F;
constexpr int kMaxRepeats = 10000;  // after the first call
constexpr win::DWORD kNameSlack = 20;

bool IsEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

}  // namespace

extern "C" {

// Removes at most one key per call and returns 1 only when that key is the named one. With a\b\c,
// the first call on a deletes c and returns 0, the second deletes b, and the third deletes a and
// returns 1.
ZELGEO_API int ZELGEO_CALL DeleteRegistrySub(ZELGEO_HKEY parent, const char* name) {
    // An empty name would open the parent itself and start deleting its first subtree.
    if (IsEmpty(name)) return 0;
    if (win::RegDeleteKeyA(parent, name) == win::ERROR_SUCCESS) return 1;

    win::HKEY key = nullptr;
    if (win::RegOpenKeyExA(parent, name, 0, kFullAccess, &key) != win::ERROR_SUCCESS) return 0;
    win::DWORD subkeys = 0, longestName = 0, values = 0;
    if (win::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longestName, nullptr,
                              &values, nullptr, nullptr, nullptr, nullptr) != win::ERROR_SUCCESS ||
        (subkeys == 0 && values == 0)) {
        win::RegCloseKey(key);
        return 0;
    }
    // The longest name is counted without its NUL, so the slack also makes room for that.
    win::DWORD size = longestName + kNameSlack;
    char* first = static_cast<char*>(std::calloc(size, 1));
    if (first != nullptr) {
        // Index 0 is enough, since a deleted first subkey gives its place to the next one on a
        // later call.
        if (win::RegEnumKeyExA(key, 0, first, &size, nullptr, nullptr, nullptr, nullptr) ==
            win::ERROR_SUCCESS)
            DeleteRegistrySub(key, first);
        std::free(first);
    }
    win::RegCloseKey(key);
    return 0;
}

ZELGEO_API int ZELGEO_CALL DeleteRegistry(ZELGEO_HKEY root, const char* subkey) {
    if (IsEmpty(subkey)) return 0;
    win::HKEY probe = nullptr;
    // A key that cannot be opened ends here instead of going through all the repeats.
    if (win::RegOpenKeyExA(root, subkey, 0, kQueryAccess, &probe) != win::ERROR_SUCCESS) return 0;
    win::RegCloseKey(probe);
    // Makes up to 10001 calls, so a tree of more keys than that is left partly deleted and gives
    // 0.
    for (int call = 0; call <= kMaxRepeats; ++call) {
        if (DeleteRegistrySub(root, subkey) == 1) return 1;
    }
    return 0;
}

}  // extern "C"
