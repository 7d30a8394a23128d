// The Windows control's forms and boxes as real windows: what the control shows unless a
// host chooses the scripted user interface.
#pragma once

#include <functional>

#include "ui-win32/Win32.h"

namespace pelmora::uiwin32 {

// Makes the Win32 port the platform's port of the process (ui::SetPlatformUiPort); calling
// it again changes nothing. Its windows are owned by the window of the owner source set
// last, else by the host's active window.
void UseWindowsForms();

// The window that owns the forms while `key` (a sited control) is in place: the newest
// source wins; clearing a key that is not the newest changes nothing.
void SetFormsOwnerSource(const void* key, std::function<HWND()> source);
void ClearFormsOwnerSource(const void* key);

}  // namespace pelmora::uiwin32
