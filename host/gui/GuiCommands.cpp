/*
 * Registers the two desktop subcommands with CLI11 and runs the one that was parsed. Parsing
 * writes straight into the members, and Run reads them afterwards. Run first settles what can be
 * told on the console (the zone, the drawing file, the display) and only then creates the
 * QApplication and the window. Failures on the way end in exit code 1; otherwise the code is 0,
 * the hook's result or that of the Qt event loop.
 */
#include "GuiCommands.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "MainWindow.h"
#include "MeasureHook.h"
#include "Screenshots.h"
#include "dxf/DxfReader.h"
#include "dxf/InputFile.h"
#include "session/CliMessages.h"
#include "session/DemoData.h"
#include "ui-qt/Desktop.h"

namespace zelsim::gui {
namespace {

// CLI11 keeps references to the two fields and fills them while parsing, so o must live until
// then. Both subcommands pass the same options_ member, so Run finds the values in one place
// whichever was given.
void Common(CLI::App* sub, SessionOptions& o) {
    sub->add_option("--library", o.libraryPath, kLibraryOptionHelp);
    sub->add_option("--host-version", o.settings.version, "the version text the host answers")
        ->capture_default_str();
}

}  // namespace

GuiCommands::GuiCommands(CLI::App& app, const SessionOptions& options) : options_(options) {
    gui_ = app.add_subcommand("gui",
                              "open the desktop window on a DXF drawing and start the "
                              "command (the example site when none is given)");
    gui_->add_option("drawing", drawing_, "the DXF drawing to open");
    gui_->add_option("--text-height", textHeight_,
                     "the height of the labels in drawing millimetres (default: the "
                     "drawing's text size at its scale)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // Text that does not start with a number gives 0 and fails the lower bound. The
                // bound also keeps 0 free to mean that no height was given. An empty string tells
                // CLI11 that the value is accepted.
                const double h = std::strtod(text.c_str(), nullptr);
                return h >= 0.001 && h <= 1e6 ? std::string()
                                              : "a height from 0.001 to 1000000 mm was expected";
            },
            "MM"));
    Common(gui_, options_);
    zone_.Add(gui_);
    shots_ = app.add_subcommand("screenshots",
                                "render every form and the drawing window after a demonstration "
                                "measurement to PNG files");
    shots_->add_option("dir", dir_, "the folder for the PNG files")->required();
    Common(shots_, options_);
}

int GuiCommands::Run(int argc, char** argv) {
    std::optional<geo::Zone> zone;
    try {
        zone = zone_.Resolve();
    } catch (const std::exception& e) {
        std::cerr << "zelora-sim: " << e.what() << '\n';
        return 1;
    }
    // A drawing that cannot be opened is refused with its reason, as `run` gives it, before
    // any window opens.
    if (gui_->parsed() && !drawing_.empty()) {
        try {
            // Made only for what its constructor throws; the window reads the file again from the
            // path.
            const InputFile probe(drawing_, kDrawingSizeLimit, "drawing");
        } catch (const std::exception& e) {
            std::cerr << "zelora-sim: " << e.what() << '\n';
            return 1;
        }
    }
    // Pictures need no display.
    if (shots_->parsed() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would abort without a word that a shell user understands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::cerr << "zelora-sim: no display to open the window on (DISPLAY is not set)\n";
        return 1;
    }
    // The platform plugin is chosen while this object is constructed, so QT_QPA_PLATFORM has to be
    // set by now.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelora-sim"));
    pelmora::uiqt::SetUpDesktop();
    if (!pelmora::uiqt::DesignFontsInstalled())
        std::cerr << "zelora-sim: the IPA gothic fonts are not installed; Japanese texts fall "
                     "back to other fonts\n";
    try {
        MainWindow window(options_.libraryPath, options_.settings);
        // Set before any drawing is opened: the window remembers the height and applies it again
        // to each drawing it shows.
        if (textHeight_ > 0) window.SetLabelHeight(textHeight_);
        if (zone && !window.gis().SetZone(zone, false)) return 1;
        if (shots_->parsed()) {
            window.OpenDrawingText(DemoDrawing(), "site");
            for (const std::string& f : TakeScreenshots(window, dir_))
                std::cout << f << '\n';
            return 0;
        }
        // Shown first: a large drawing loads with its progress in the window.
        window.show();
        if (drawing_.empty())
            window.OpenDrawingText(DemoDrawing(), "site");
        else if (!window.OpenDrawing(drawing_))
            return 1;
        // The hook takes the place of the normal start and event loop, and its result becomes the
        // exit code.
        if (MeasureHookRequested()) return RunMeasureHook(window);
        // Comes after the drawing, since opening one ends a running command.
        window.StartCommand();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::cerr << "zelora-sim: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zelsim::gui
