// zelora-sim: the simulated host of the measurement command. It loads the control library
// by path, creates the control, answers its events from a drawing store and runs session
// scripts; `demo` runs the built-in demonstration, `events` prints the event catalogue.
#include <CLI/CLI.hpp>

#include <signal.h>

#include <filesystem>
#include <iostream>
#include <new>
#include <sstream>
#include <utility>

#include "abi/AbiLibrary.h"
#include "bridge/Catalogue.h"
#include "bridge/Versions.h"
#include "dxf/InputFile.h"
#include "dxf/TextCodec.h"
#include "outputs/OutputFolder.h"
#include "session/CliMessages.h"
#include "session/DemoData.h"
#include "session/Script.h"
#include "session/Session.h"
#include "session/ZoneOption.h"
#ifdef ZELSIM_GUI
#include "GuiCommands.h"
#endif

namespace {

using zelsim::HostError;

// Only a regular file, up to the limit: a FIFO would block, a device never end.
std::string ReadScript(const std::string& path) {
    zelsim::InputFile file(path, zelsim::kScriptSizeLimit, "session script");
    std::string text;
    // Room for the file as it was opened, once: grown piece by piece, the text would leave
    // the memory of each smaller room behind it, held for the rest of the session.
    text.reserve(static_cast<std::size_t>(file.size()));
    char piece[1 << 16];
    while (const std::size_t n = file.Read(piece, sizeof piece))
        text.append(piece, n);
    if (!zelsim::IsUtf8(text)) throw HostError("the session script " + path + " is not UTF-8 text");
    return text;
}

// A message on one line, as every refusal is printed.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A usage error: what was wrong, the usage of the (sub)command concerned, status 2.
int UsageError(const CLI::App& app, const std::string& message) {
    const CLI::App* at = &app;
    std::string name = "zelora-sim";
    for (const CLI::App* sub = &app; !sub->get_subcommands().empty();) {
        sub = sub->get_subcommands().front();
        at = sub;
        name += " " + sub->get_name();
    }
    std::cerr << "zelora-sim: " << zelsim::ParserMessage(message) << '\n'
              << zelsim::UsageLines(CLI::Formatter().make_usage(at, name), name);
    return 2;
}

// Where the demonstration's drawing and session are as files: installed beside the program
// (share/doc/zelora-sim/examples), else in the source tree it was built from.
std::filesystem::path ExamplesFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path installed =
        fs::read_symlink("/proc/self/exe", ec).parent_path() / ZELSIM_EXAMPLES_FROM_BINDIR;
    if (!ec && fs::is_regular_file(installed / "site.dxf", ec))
        return fs::weakly_canonical(installed, ec);
    return ZELSIM_SOURCE_EXAMPLES;
}

// Prints one line on stdout, the folder followed by the file names; the end-to-end test looks for
// its beginning.
void Report(const zelsim::SessionResult& r) {
    std::cout << "outputs in " << r.outDir << ":";
    for (const auto& f : r.files)
        std::cout << ' ' << f;
    std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit fails the write (EFBIG), which is reported, instead of ending the run
    // without a word.
    ::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{
        "zelora-sim: the simulated host of the Pelmora measurement command\n"
        "Exit status: 0 done, 1 the run failed (one line on stderr, no output "
        "written), 2 a usage error.",
        "zelora-sim"};
    app.require_subcommand(1);
    app.set_help_flag("-h,--help", zelsim::kHelpFlagHelp);
    zelsim::SessionOptions options;
    options.libraryPath = zelsim::DefaultLibraryPath(argv[0]);
    std::string transcript;
    bool quiet = false;
    zelsim::ZoneOption zone;

    auto common = [&](CLI::App* sub) {
        sub->add_option("--library", options.libraryPath, zelsim::kLibraryOptionHelp);
        sub->add_option("--progid", options.progId, "the program identifier to create")
            ->capture_default_str();
        sub->add_option("--host-version", options.settings.version,
                        "the version text the host answers")
            ->capture_default_str();
        sub->add_option("--view", options.settings.view,
                        "the view handle the host answers (0: no view is open)")
            ->capture_default_str();
        sub->add_option("--transcript", transcript,
                        "write every event and entry call, with arguments, to this file");
        sub->add_flag("--quiet", quiet, "do not print the results tables");
        sub->add_flag("--force", options.replace, "replace files already in the output folder");
        zone.Add(sub);
    };

    std::string scriptPath, drawingPath;
    std::string outDir = "zelora-sim-out";
    CLI::App* run = app.add_subcommand("run", "run a session script");
    run->add_option("script", scriptPath, "the session script (.zsim)")->required();
    run->add_option("--drawing", drawingPath, "the DXF drawing to work on");
    run->add_option("--out", outDir, "the folder for the outputs")->capture_default_str();
    common(run);

    std::string demoOut = "zelora-demo";
    CLI::App* demo =
        app.add_subcommand("demo", "measure the example site drawing with the built-in session");
    demo->add_option("--out", demoOut, "the folder for the outputs")->capture_default_str();
    common(demo);

    CLI::App* events = app.add_subcommand("events", "print the control's event catalogue");
    events->add_option("--library", options.libraryPath, zelsim::kLibraryOptionHelp);

    CLI::App* help = app.add_subcommand("help", "print this help, or that of a subcommand");
    std::string helpTopic;
    help->add_option("subcommand", helpTopic, "the subcommand to describe");
    std::string versionFailure;
    app.set_version_flag(
        "-v,--version",
        [&] {
            try {
                std::string text = zelsim::VersionText(ZELSIM_VERSION, options.libraryPath);
                text.pop_back();  // the last line's end comes with the printing
                return text;
            } catch (const std::exception& e) {
                versionFailure = OneLine(e.what());
                return std::string("zelora-sim ") + ZELSIM_VERSION;
            }
        },
        "print the versions of the program and of the two libraries");

#ifdef ZELSIM_GUI
    zelsim::gui::GuiCommands gui(app, options);
#endif
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {  // --help, --version
            const int status = app.exit(e);
            if (versionFailure.empty()) return status;
            std::cerr << "zelora-sim: " << versionFailure << '\n';
            return 1;
        }
        // A word where a subcommand belongs: say so rather than "a subcommand is required".
        if (app.get_subcommands().empty() && argc > 1 && argv[1][0] != '-')
            return UsageError(app, "unknown subcommand '" + std::string(argv[1]) + "'");
        return UsageError(app, e.what());
    }
    if (help->parsed()) {
        if (helpTopic.empty()) {
            std::cout << app.get_formatter()->make_help(&app, "zelora-sim",
                                                        CLI::AppFormatMode::Normal);
            return 0;
        }
        const CLI::App* topic = nullptr;
        for (const CLI::App* sub : std::as_const(app).get_subcommands(nullptr))
            if (sub->get_name() == helpTopic) topic = sub;
        if (topic == nullptr) return UsageError(app, "unknown subcommand '" + helpTopic + "'");
        std::cout << topic->help("zelora-sim");
        return 0;
    }

    try {
#ifdef ZELSIM_GUI
        if (gui.parsed()) return gui.Run(argc, argv);
#endif
        if (events->parsed()) {
            const zelsim::AbiLibrary lib(options.libraryPath);
            const zelsim::Catalogue catalogue(lib);
            std::cout << zelsim::FormatCatalogue(catalogue);
            return 0;
        }
        if (!transcript.empty()) options.transcriptPath = transcript;
        options.printTables = !quiet;
        options.zone = zone.Resolve();
        options.outDir = run->parsed() ? outDir : demoOut;
        // Before anything else: the output folder locked, a commit cut short undone.
        zelsim::OutputFolder folder(options.outDir, options.replace);
        std::string scriptText;
        if (run->parsed()) {
            scriptText = ReadScript(scriptPath);
            options.scriptName = std::filesystem::path(scriptPath).filename().string();
            if (!drawingPath.empty()) {
                options.drawingPath = drawingPath;
                options.drawingName = std::filesystem::path(drawingPath).stem().string();
            }
        } else {
            scriptText = std::string(zelsim::DemoScript());
            options.scriptName = "demo.zsim";
            options.drawingText = std::string(zelsim::DemoDrawing());
            options.drawingName = "site";
            const std::filesystem::path examples = ExamplesFolder();
            std::cout << "Measuring the example site (" << (examples / "site.dxf").string()
                      << ") with the session " << (examples / "sessions/demo.zsim").string()
                      << '\n';
        }
        const auto steps = zelsim::ParseScript(scriptText, options.scriptName);
        const auto result = zelsim::RunSession(options, folder, steps, std::cout);
        Report(result);
        if (!result.warning.empty())
            std::cerr << "zelora-sim: warning: " << OneLine(result.warning) << '\n';
        return 0;
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "zelora-sim: out of memory\n";
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "zelora-sim: " << OneLine(e.what()) << '\n';
        return 1;
    }
}
