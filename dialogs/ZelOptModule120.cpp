/*
 * Turns the mouse position into a window position in twips. PlaceFormAtCursor takes the cursor
 * from CursorPosTwips, shifts it by the anchor and then clamps it; it ignores the success flag, so
 * after a failed read the window is placed from the point (0, 0).
 */
#include "dialogs/ZelOptModule120.h"

#include "ui/UiPort.h"

namespace pelmora::ZelOptModule120 {

int32_t CursorPosTwips(double& x, double& y) {
    ui::UiPort& port = ui::CurrentUiPort();
    ui::CursorPos pos = port.GetCursorPos();
    if (!pos.read) pos.x = pos.y = 0;
    const ui::ScreenMetrics screen = port.GetScreenMetrics();
    x = static_cast<double>(pos.x) * screen.twipsPerPixelX;
    y = static_cast<double>(pos.y) * screen.twipsPerPixelY;
    return pos.read ? 1 : 0;
}

void PlaceFormAtCursor(const ui::FormModel& form, double& x, double& y, int32_t anchor) {
    const double w = form.outerWidth();
    const double h = form.outerHeight();
    const ui::ScreenMetrics screen = ui::CurrentUiPort().GetScreenMetrics();
    const double sw = static_cast<double>(screen.twipsPerPixelX) * screen.fullScreenWidth;
    const double sh = static_cast<double>(screen.twipsPerPixelY) * screen.fullScreenHeight;
    CursorPosTwips(x, y);

    // Anchor 5 splits into 5 % 3 = 2 and 5 / 3 = 1: right edge at the cursor, vertically centred
    // on it.
    switch (anchor % 3) {
        case 1:
            x -= w / 2;
            break;
        case 2:
            x -= w;
            break;
        default:
            break;
    }
    switch (anchor / 3) {
        case 1:
            y -= h / 2;
            break;
        case 2:
            y -= h;
            break;
        default:
            break;
    }
    if (x < 0) x = 0;
    // Runs after the left clamp and so wins: a window 5000 wide on a screen of 4000 goes to 0,
    // then to -1000.
    if (x + w > sw) x = sw - w;
    if (y < 0) y = 0;
    if (y + h > sh) y = sh - h;
}

}  // namespace pelmora::ZelOptModule120
