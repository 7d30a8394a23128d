// The snap modes for the documentation: the window zoomed in on a place where each mode
// snaps, the cursor there with the mode's marker, side by side with the modes' captions.
#pragma once

#include <string>

#include "MainWindow.h"

namespace zelsim::gui {

// Needs the window waiting for a pick on the example site. Writes snap-modes.png into dir
// and returns its name; throws HostError when it cannot be written.
std::string ShootSnapModes(MainWindow& window, const std::string& dir);

}  // namespace zelsim::gui
