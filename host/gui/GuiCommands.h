// The desktop subcommands of zelora-sim: `gui [DRAWING]` opens the window on a drawing (the
// example site when none is given) and starts the command; `screenshots DIR` renders the
// forms and the window after a demonstration measurement.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "session/Session.h"
#include "session/ZoneOption.h"

namespace zelsim::gui {

class GuiCommands {
  public:
    // Adds the subcommands; options gives the library and host settings they start from.
    GuiCommands(CLI::App& app, const SessionOptions& options);

    bool parsed() const { return gui_->parsed() || shots_->parsed(); }
    // Runs the parsed subcommand; the exit code of the program.
    int Run(int argc, char** argv);

  private:
    CLI::App* gui_;
    CLI::App* shots_;
    SessionOptions options_;
    std::string drawing_;
    std::string dir_;
    double textHeight_ = 0;  // 0: from the drawing
    ZoneOption zone_;        // none: the one chosen in the window last
};

}  // namespace zelsim::gui
