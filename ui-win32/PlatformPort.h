// The Windows control's forms and boxes as real windows: what the control shows unless a
// host chooses the scripted user interface.
#pragma once

namespace pelmora::uiwin32 {

// Makes the Win32 port the platform's port of the process (ui::SetPlatformUiPort); calling
// it again changes nothing. Its windows are owned by the host's active window.
void UseWindowsForms();

}  // namespace pelmora::uiwin32
