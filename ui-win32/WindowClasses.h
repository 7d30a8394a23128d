// The binder's own window classes, "PelmoraForm" and "PelmoraGrid", registered under the
// instance of the module that holds the binder (the control library when it is linked
// there, not the host's program) while forms are open: the outermost form's run registers
// them as they are needed and unregisters them when it ends. A library freed between entry
// calls thus leaves no class behind whose window procedure points into it, and the same
// library loaded again registers them afresh.
//
// A failure of the platform itself (a class that cannot be registered, a window that cannot
// be created) is also noted here, so that the control can report it to its host even where
// the command ends quietly on an error.
#pragma once

#include <string>

#include "ui-win32/Win32.h"
#include "ui/UiError.h"

namespace pelmora::uiwin32 {

// The instance of the module this code is linked into.
HINSTANCE BinderInstance();

// Registers the class (its hInstance set to BinderInstance) unless this module has
// registered it already; a class of that name that this module did not register is a
// platform failure (thrown, and noted).
void EnsureWindowClass(WNDCLASSEXW wc);

// Unregisters every class EnsureWindowClass registered (their windows must be gone).
void UnregisterWindowClasses();

// Notes a platform failure (English, for the log) and returns the error to throw.
ui::UiError PlatformFailure(const std::string& detail);

// The platform failure noted since the last call, or the empty string; clears it.
std::string TakePlatformFailure();

}  // namespace pelmora::uiwin32
