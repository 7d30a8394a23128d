// The registry calls on the system's registry. Names go through the "A" calls, so they are
// taken in the system's code page: code page 932 on the Japanese systems the library serves.
//
// The system's headers come after the library's: their macros would take its names.
#include "platform/registry.h"

#include <windows.h>

namespace zelgeo::platform {

static_assert(sizeof(FILETIME) == sizeof(::FILETIME));

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                   PHKEY phkResult) {
    return ::RegOpenKeyExA(hKey, lpSubKey, ulOptions, samDesired, phkResult);
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    return ::RegDeleteKeyA(hKey, lpSubKey);
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                      LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                      LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    return ::RegQueryInfoKeyA(hKey, lpClass, lpcchClass, lpReserved, lpcSubKeys, lpcbMaxSubKeyLen,
                              lpcbMaxClassLen, lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen,
                              lpcbSecurityDescriptor,
                              reinterpret_cast<::PFILETIME>(lpftLastWriteTime));
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    return ::RegEnumKeyExA(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass, lpcchClass,
                           reinterpret_cast<::PFILETIME>(lpftLastWriteTime));
}

LONG RegCloseKey(HKEY hKey) {
    return ::RegCloseKey(hKey);
}

}  // namespace zelgeo::platform
