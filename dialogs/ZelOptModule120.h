// Placement of the command's windows next to the mouse cursor, clamped to the screen. The
// cursor and the screen come from the ui port; all values are twips.
#pragma once

#include <cstdint>

#include "ui/FormModel.h"

namespace pelmora::ZelOptModule120 {

// The cursor position in twips; the success flag of reading it (non-zero on success). A
// failed read gives (0, 0).
int32_t CursorPosTwips(double& x, double& y);

// Where the window's left and top go so that it sits at the cursor as `anchor` says:
// anchor mod 3 is the horizontal part (0 left edge, 1 centre, 2 right edge at the cursor),
// anchor / 3 the vertical part (0 top, 1 middle, 2 bottom). Then the window is kept on the
// screen: first not beyond the left (top) edge, then not beyond the right (bottom) edge, so
// a window larger than the screen ends on its right (bottom) edge. Uses the outer size.
void PlaceFormAtCursor(const ui::FormModel& form, double& x, double& y, int32_t anchor);

}  // namespace pelmora::ZelOptModule120
