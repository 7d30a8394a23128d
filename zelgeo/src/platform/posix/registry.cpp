#include "platform/registry.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/posix/registry_store.h"

namespace zelgeo::platform {
namespace {

using registry_store::Key;

// Rights a locked key still grants.
constexpr REGSAM kLockedRights = KEY_READ | KEY_NOTIFY;
constexpr REGSAM kViewBits = KEY_WOW64_64KEY | KEY_WOW64_32KEY;
// A predefined key answers every request.
constexpr REGSAM kRootRights = KEY_ALL_ACCESS;

// The key behind a handle and the rights it was opened with.
LONG Resolve(HKEY handle, Key** key, REGSAM* rights) {
    if (Key* root = registry_store::RootKey(handle)) {
        *key = root;
        *rights = kRootRights;
        return ERROR_SUCCESS;
    }
    const registry_store::OpenKey* open = registry_store::FindHandle(handle);
    if (!open) return ERROR_INVALID_HANDLE;
    if (!open->key) return ERROR_KEY_DELETED;
    *key = open->key;
    *rights = open->access;
    return ERROR_SUCCESS;
}

LONG ResolveWith(HKEY handle, REGSAM needed, Key** key) {
    REGSAM rights = 0;
    const LONG rc = Resolve(handle, key, &rights);
    if (rc != ERROR_SUCCESS) return rc;
    return (rights & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The empty class every key has: written when asked for, with the Windows size rules.
LONG WriteEmptyClass(LPSTR lpClass, LPDWORD lpcchClass) {
    if (!lpClass) {
        if (lpcchClass) *lpcchClass = 0;
        return ERROR_SUCCESS;
    }
    if (!lpcchClass) return ERROR_INVALID_PARAMETER;
    if (*lpcchClass < 1) return ERROR_MORE_DATA;
    lpClass[0] = '\0';
    *lpcchClass = 0;
    return ERROR_SUCCESS;
}

DWORD Size(std::size_t n) {
    return static_cast<DWORD>(n);
}

}  // namespace

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired,
                   PHKEY phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Key* from = nullptr;
    REGSAM fromRights = 0;
    LONG rc = Resolve(hKey, &from, &fromRights);
    if (rc != ERROR_SUCCESS) return rc;
    Key* key = nullptr;
    rc = registry_store::Walk(from, lpSubKey ? lpSubKey : "", &key);
    if (rc != ERROR_SUCCESS) return rc;
    const REGSAM wanted = samDesired & ~kViewBits;
    if (key->locked && (wanted & ~kLockedRights) != 0) return ERROR_ACCESS_DENIED;
    *phkResult = registry_store::AddHandle(key, wanted);
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    Key* from = nullptr;
    REGSAM rights = 0;
    LONG rc = Resolve(hKey, &from, &rights);
    if (rc != ERROR_SUCCESS) return rc;
    if (!lpSubKey || !*lpSubKey) return ERROR_INVALID_PARAMETER;
    const std::string_view path(lpSubKey);
    std::vector<std::string_view> parts;
    if (!registry_store::SplitPath(path, &parts)) return ERROR_BAD_PATHNAME;
    const std::string_view last = parts.back();
    Key* parent = from;
    const std::size_t prefix = parts.size() > 1 ? path.size() - last.size() - 1 : 0;
    rc = registry_store::Walk(from, path.substr(0, prefix), &parent);
    if (rc != ERROR_SUCCESS) return rc;
    const auto it = parent->subkeys.find(registry_store::FoldName(last));
    if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
    const Key* victim = it->second.get();
    if (victim->locked || !victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
    registry_store::DetachHandles(victim);
    registry_store::RemoveSubkey(parent, it);
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD /*lpReserved*/,
                      LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                      LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    Key* key = nullptr;
    LONG rc = ResolveWith(hKey, KEY_QUERY_VALUE, &key);
    if (rc != ERROR_SUCCESS) return rc;
    rc = WriteEmptyClass(lpClass, lpcchClass);
    if (rc != ERROR_SUCCESS) return rc;

    const std::size_t longestSubkey = registry_store::LongestSubkeyName(*key);
    std::size_t longestValueName = 0;
    std::size_t longestData = 0;
    for (const auto& [folded, value] : key->values) {
        longestValueName = std::max(longestValueName, value.name.size());
        // String data is stored with its terminating NUL.
        longestData = std::max(longestData, value.data.size() + (value.type == REG_SZ ? 1 : 0));
    }
    if (lpcSubKeys) *lpcSubKeys = Size(key->subkeys.size());
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = Size(longestSubkey);
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcValues) *lpcValues = Size(key->values.size());
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = Size(longestValueName);
    if (lpcbMaxValueLen) *lpcbMaxValueLen = Size(longestData);
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = key->lastWrite;
    return ERROR_SUCCESS;
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                   LPDWORD /*lpReserved*/, LPSTR lpClass, LPDWORD lpcchClass,
                   PFILETIME lpftLastWriteTime) {
    Key* key = nullptr;
    const LONG rc = ResolveWith(hKey, KEY_ENUMERATE_SUB_KEYS, &key);
    if (rc != ERROR_SUCCESS) return rc;
    if (!lpName || !lpcchName || (lpClass && !lpcchClass)) return ERROR_INVALID_PARAMETER;
    if (dwIndex >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const Key* sub = std::next(key->subkeys.begin(), dwIndex)->second.get();
    if (sub->name.size() + 1 > *lpcchName) return ERROR_MORE_DATA;
    if (lpClass && *lpcchClass < 1) return ERROR_MORE_DATA;
    std::memcpy(lpName, sub->name.c_str(), sub->name.size() + 1);
    *lpcchName = Size(sub->name.size());
    WriteEmptyClass(lpClass, lpcchClass);
    if (lpftLastWriteTime) *lpftLastWriteTime = sub->lastWrite;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
    if (registry_store::RootKey(hKey)) return ERROR_SUCCESS;
    return registry_store::RemoveHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace zelgeo::platform
