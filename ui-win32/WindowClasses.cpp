/*
 * Keeps two module-wide records, the names of the registered window classes and the text of the
 * last platform failure. EnsureWindowClass fills the first and UnregisterWindowClasses empties it;
 * PlatformFailure writes the second and TakePlatformFailure hands it over once. Nothing locks
 * either record.
 */
#include "ui-win32/WindowClasses.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pelmora::uiwin32 {
namespace {

// The classes this module registered and has not unregistered; the forms run on one thread.
std::vector<std::wstring> registered;
std::string noted;

}  // namespace

HINSTANCE BinderInstance() {
    // This function's own address identifies the module. The lookup leaves the module's reference
    // count unchanged, so no FreeLibrary is due.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&BinderInstance), &module);
    return module;
}

void EnsureWindowClass(WNDCLASSEXW wc) {
    const std::wstring name = wc.lpszClassName;
    if (std::find(registered.begin(), registered.end(), name) != registered.end()) return;
    wc.cbSize = sizeof wc;
    wc.hInstance = BinderInstance();
    if (wc.hInstance == nullptr || ::RegisterClassExW(&wc) == 0) {
        // Read before the message is built, as later calls could change the last error.
        const DWORD error = ::GetLastError();
        std::string ascii(name.begin(), name.end());
        throw PlatformFailure("the window class " + ascii + " cannot be registered (error " +
                              std::to_string(error) + ")");
    }
    registered.push_back(name);
}

void UnregisterWindowClasses() {
    const HINSTANCE instance = BinderInstance();
    for (const std::wstring& name : std::exchange(registered, {}))
        ::UnregisterClassW(name.c_str(), instance);
}

ui::UiError PlatformFailure(const std::string& detail) {
    // A newer failure replaces one not yet taken.
    noted = detail;
    return ui::UiError(detail);
}

std::string TakePlatformFailure() {
    return std::exchange(noted, {});
}

}  // namespace pelmora::uiwin32
