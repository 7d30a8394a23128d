// The live run of the measurement command behind the desktop window: the control library
// loaded by path, the host answering its events from the drawing store, the control's
// forms and boxes shown as Qt windows, and the user's pointing handed to the control as
// the pointing input's end (a pick, the secondary completion, a key).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "abi/AbiLibrary.h"
#include "bridge/Catalogue.h"
#include "bridge/Host.h"

namespace pelmora::uiqt {
class AbiUiHost;
}

namespace zelsim::gui {

// The host's own dialogs the command asks for (layer and colour pickers, the text-style
// dialog): nullopt when the user cancelled.
struct HostDialogs {
    std::function<std::optional<int32_t>(const Drawing&)> layer;
    std::function<std::optional<int32_t>(const Drawing&)> colour;
    std::function<std::optional<double>(const Drawing&)> textHeight;
};

class GuiSession {
  public:
    // Loads the library and makes the Qt windows its user interface; throws HostError.
    GuiSession(const std::string& libraryPath, HostSettings settings, HostDialogs dialogs);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // A new, empty drawing store (the command, if running, is ended first), then the
    // drawing read into it. Throws HostError naming the file.
    void OpenFile(const std::string& path);
    void OpenText(std::string_view dxf, const std::string& name);
    // A drawing loaded elsewhere (on a loading thread) replaces the store, as OpenFile's.
    void Adopt(Drawing drawing, const std::string& name);
    const std::string& drawingName() const { return drawingName_; }

    // Creates the control and starts the command (the start dialog opens inside); a
    // command still running is ended first.
    void Start();
    // Ends the command, as the host does when it closes the view.
    void End();
    bool running() const;

    // The pointing input the command waits for, if any, and its prompt.
    bool inputPending() const { return host_->inputPending; }
    const std::string& prompt() const { return host_->prompt; }
    bool snapRequested() const { return host_->snap; }

    // The input's end: a point indicated, the secondary completion, a key (27: Escape).
    void Pick(double x, double y);
    void Secondary();
    void Key(int32_t code);

    const Drawing& drawing() const { return host_->drawing(); }
    Host& host() { return *host_; }
    // The failure of the last entry call or a broken host contract; empty when none.
    const std::string& lastError() const { return lastError_; }

    // Told after every event that changed what the drawing shows or what is pending.
    std::function<void()> onChange;

  private:
    static void Sink(void* context, int32_t number, PelmoraArg* args, int32_t count);
    void AskHostDialog(const std::string& event);
    int Call(const std::string& method, const std::map<std::string, double>& values);
    void Destroy();
    void Fresh();

    AbiLibrary lib_;
    Catalogue catalogue_;
    HostSettings settings_;
    HostDialogs dialogs_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<pelmora::uiqt::AbiUiHost> ui_;
    PelmoraControl* control_ = nullptr;
    std::string drawingName_ = "drawing";
    std::string lastError_;
};

}  // namespace zelsim::gui
