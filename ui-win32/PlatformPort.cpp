#include "ui-win32/PlatformPort.h"

#include "ui-win32/Win32UiPort.h"

namespace pelmora::uiwin32 {

void UseWindowsForms() {
    static Win32UiPort port;
    ui::SetPlatformUiPort(&port);
}

}  // namespace pelmora::uiwin32
