// `zelora-sim screenshots DIR`: a demonstration measurement of the example site in the
// desktop window, every form and the drawing window rendered to PNG files on the way.
#pragma once

#include <string>
#include <vector>

#include "MainWindow.h"

namespace zelsim::gui {

// Runs the demonstration in the window (which shows the example site) and writes the PNG
// files into dir; returns their names. Throws HostError when a window did not open as
// expected or a file cannot be written.
std::vector<std::string> TakeScreenshots(MainWindow& window, const std::string& dir);

}  // namespace zelsim::gui
