// A measurement hook of the desktop window for benchmarks, off unless the environment
// variable ZELSIM_GUI_MEASURE is set: instead of starting the command on the drawing opened,
// the window measures itself and prints, one "name value" a line on stdout, the seconds from
// the process's start to the first paint of the drawing (first_paint_s), a first snap
// query under the cursor after the load (first_snap_s), the median of later ones at other
// places (later_snap_s), a repaint after zooming in (zoom_repaint_s) and the most memory
// resident so far (peak_resident_bytes); then the program ends.
#pragma once

#include "MainWindow.h"

namespace zelsim::gui {

bool MeasureHookRequested();
// Measures the window, which shows its drawing, and returns the program's exit status.
int RunMeasureHook(MainWindow& window);

}  // namespace zelsim::gui
