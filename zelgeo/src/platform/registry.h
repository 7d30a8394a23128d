// The registry calls the clean-up exports stand on, with the Windows calls' semantics: on
// Windows the system's registry (windows/registry.cpp), elsewhere the library's in-process
// registry (posix/registry_store.h). Internal to the library.
//
// What follows describes the in-process registry, which keeps the rules of the Windows one.
// Key names compare case-insensitively (ASCII letters, never the trail byte of a two-byte
// code page 932 character) and paths separate keys by backslashes; an empty path component
// gives ERROR_BAD_PATHNAME. Names and their lengths are code page 932 bytes. Subkeys
// enumerate in the order of their upper-cased names, as the Windows registry keeps them.
#pragma once

#include <cstdint>

#include "platform/win_types.h"
#include "zelgeo.h"

namespace zelgeo::platform {

using HKEY = ZELGEO_HKEY;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#if defined(_WIN32)
// The system's predefined keys: the 32-bit value sign-extended to a pointer, as its headers
// define them.
inline HKEY PredefinedKey(LONG value) {
    return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(value));
}
inline const HKEY HKEY_CLASSES_ROOT = PredefinedKey(static_cast<LONG>(0x80000000));
inline const HKEY HKEY_CURRENT_USER = PredefinedKey(static_cast<LONG>(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = PredefinedKey(static_cast<LONG>(0x80000002));
inline const HKEY HKEY_USERS = PredefinedKey(static_cast<LONG>(0x80000003));
inline const HKEY HKEY_CURRENT_CONFIG = PredefinedKey(static_cast<LONG>(0x80000005));
#else
inline const HKEY HKEY_CLASSES_ROOT = ZELGEO_HKEY_CLASSES_ROOT;
inline const HKEY HKEY_CURRENT_USER = ZELGEO_HKEY_CURRENT_USER;
inline const HKEY HKEY_LOCAL_MACHINE = ZELGEO_HKEY_LOCAL_MACHINE;
inline const HKEY HKEY_USERS = ZELGEO_HKEY_USERS;
inline const HKEY HKEY_CURRENT_CONFIG = ZELGEO_HKEY_CURRENT_CONFIG;
#endif

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM DELETE = 0x00010000;
constexpr REGSAM READ_CONTROL = 0x00020000;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_WRITE = 0x00020006;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_SZ = 1;

// Opens lpSubKey under hKey (NULL or "" opens hKey anew) with the rights samDesired (the
// WOW64 view bits are accepted and ignored). *phkResult receives the handle, or NULL on
// failure. ERROR_FILE_NOT_FOUND when a key of the path is missing, ERROR_ACCESS_DENIED when
// the key refuses a requested right.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);

// Deletes lpSubKey under hKey with its values. A key that still has subkeys, or refuses
// deletion, gives ERROR_ACCESS_DENIED and stays; NULL or "" gives ERROR_INVALID_PARAMETER
// (a predefined key is never deleted). Open handles to the deleted key then answer
// ERROR_KEY_DELETED.
LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);

// Writes whichever of the outputs are not NULL: the class (always empty), the subkey
// count, the longest subkey name in bytes without the NUL, the longest class (0), the value
// count, the longest value name and value data in bytes, the security descriptor size (0:
// the store keeps none) and the last write time. Needs KEY_QUERY_VALUE.
LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                      LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                      LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);

// Name of the subkey number dwIndex. *lpcchName gives the buffer size including the NUL
// and receives the name length without it; a buffer too small gives ERROR_MORE_DATA and
// leaves the buffer and *lpcchName as they were; an index past the last subkey gives
// ERROR_NO_MORE_ITEMS. Needs KEY_ENUMERATE_SUB_KEYS.
LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);

// Closes a handle from RegOpenKeyExA; closing a predefined key succeeds and does nothing.
LONG RegCloseKey(HKEY hKey);

}  // namespace zelgeo::platform
