#include "GuiCommands.h"

#include <QApplication>
#include <filesystem>
#include <iostream>

#include "DemoData.h"
#include "MainWindow.h"
#include "MeasureHook.h"
#include "Screenshots.h"
#include "ui-qt/Desktop.h"

namespace zelsim::gui {
namespace {

void Common(CLI::App* sub, SessionOptions& o) {
    sub->add_option("--library", o.libraryPath, "the control library to load")
        ->capture_default_str();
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
        ->check(CLI::Range(0.001, 1e6));
    Common(gui_, options_);
    shots_ = app.add_subcommand("screenshots",
                                "render every form and the drawing window after a demonstration "
                                "measurement to PNG files");
    shots_->add_option("dir", dir_, "the folder for the PNG files")->required();
    Common(shots_, options_);
}

int GuiCommands::Run(int argc, char** argv) {
    if (gui_->parsed() && !drawing_.empty() && !std::filesystem::is_regular_file(drawing_)) {
        std::cerr << "zelora-sim: cannot read the drawing " << drawing_ << '\n';
        return 1;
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelora-sim"));
    pelmora::uiqt::SetUpDesktop();
    if (!pelmora::uiqt::DesignFontsInstalled())
        std::cerr << "zelora-sim: the IPA gothic fonts are not installed; Japanese texts fall "
                     "back to other fonts\n";
    try {
        MainWindow window(options_.libraryPath, options_.settings);
        if (textHeight_ > 0) window.SetLabelHeight(textHeight_);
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
        if (MeasureHookRequested()) return RunMeasureHook(window);
        window.StartCommand();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::cerr << "zelora-sim: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zelsim::gui
