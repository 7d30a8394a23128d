/*
 * Drives the control through its entry methods and answers the events it sends back. Start, Pick,
 * Secondary and Key go out through Call; the control's events come in through Sink, which lets the
 * user choose in a dialog where one is needed, passes the event to the Host and then tells the
 * window. A Host lasts as long as one drawing and a control as long as one run, so Destroy has to
 * come before each Fresh. The host's inputPending flag decides whether user input is passed on at
 * all.
 */
#include "GuiSession.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "dxf/DrawingLoad.h"
#include "dxf/DxfReader.h"
#include "session/Session.h"
#include "ui-qt/AbiUiHost.h"

namespace zelsim::gui {
namespace {

// Events after which the window shows something new.
bool ChangesView(const std::string& name) {
    return name == "ZelDrawObject" || name == "ZelGCINStart" || name == "ZelExitCommand" ||
           name == "ZelSetPoint" || name == "ZelSetText";
}

}  // namespace

GuiSession::GuiSession(const std::string& libraryPath, HostSettings settings, HostDialogs dialogs)
    : lib_(std::filesystem::absolute(libraryPath).string()),
      catalogue_(lib_),
      settings_(std::move(settings)),
      dialogs_(std::move(dialogs)) {
    // The Qt windows are installed before any control exists, so the first form a command opens
    // already finds them.
    const auto functions = pelmora::uiqt::AbiUiHost::Lookup(lib_.path());
    if (!functions.complete())
        throw HostError("the control library " + lib_.path() +
                        " offers no windowed user interface");
    ui_ = std::make_unique<pelmora::uiqt::AbiUiHost>(functions.useHost, functions.forms);
    if (!ui_->Install()) throw HostError("the control library refused the desktop windows");
    Fresh();
}

// The control is ended here in the body, while the library, the host and the Qt windows it calls
// on are still alive.
GuiSession::~GuiSession() {
    Destroy();
}

// Replaces the whole host, and with it the store and its state. No control may exist at this
// point, because Sink passes events to host_. References taken earlier from drawing() or host()
// end here.
void GuiSession::Fresh() {
    host_ = std::make_unique<Host>(lib_, catalogue_, settings_);
}

void GuiSession::OpenFile(const std::string& path) {
    Destroy();
    Fresh();
    LoadDrawingFile(path, host_->drawing(), {});
    drawingName_ = std::filesystem::path(path).stem().string();
}

void GuiSession::OpenText(std::string_view dxf, const std::string& name) {
    Destroy();
    Fresh();
    LoadDrawingText(dxf, name + ".dxf", host_->drawing(), {});
    drawingName_ = name;
}

void GuiSession::Adopt(Drawing drawing, const std::string& name) {
    Destroy();
    Fresh();
    host_->drawing() = std::move(drawing);
    drawingName_ = name;
}

// A command that has exited by itself leaves control_ set until the next Destroy, so the exit
// count is needed as well.
bool GuiSession::running() const {
    return control_ != nullptr && host_->exitCount == 0;
}

// Static because the library takes a plain function; context is the session given to set_sink. A
// number the catalogue does not know gets an empty name, which opens no dialog and causes no
// redraw, but still reaches the host.
void GuiSession::Sink(void* context, int32_t number, PelmoraArg* args, int32_t count) {
    auto& self = *static_cast<GuiSession*>(context);
    const EventInfo* e = self.catalogue_.Find(number);
    const std::string name = e ? e->name : std::string();
    // The host's own dialogs open before the host answers from what they chose.
    try {
        self.AskHostDialog(name);
    } catch (...) {
        // A dialog that failed answers as if nothing was chosen.
    }
    // The host answers before the window is told, so the redraw shows what this event has written.
    Host::Sink(self.host_.get(), number, args, count);
    if (ChangesView(name) && self.onChange) self.onChange();
}

// Choices are queued for the host, which is called right after. A cancelled layer or colour queues
// nothing, while the text height is queued even when it is nullopt.
void GuiSession::AskHostDialog(const std::string& event) {
    PickerAnswers& answers = host_->pickers();
    if (event == "ZelGetLayerfromDialog" && dialogs_.layer) {
        if (auto layer = dialogs_.layer(host_->drawing())) answers.layers.emplace_back(0, *layer);
    } else if (event == "ZelGetColorfromDialog" && dialogs_.colour) {
        if (auto colour = dialogs_.colour(host_->drawing()))
            answers.colours.emplace_back(0, *colour);
    } else if (event == "ZelTextAtrFromDialog" && dialogs_.textHeight) {
        answers.texts.emplace_back(0, dialogs_.textHeight(host_->drawing()));
    }
}

void GuiSession::Start() {
    Destroy();
    if (int rc = lib_.create(PELMORA_PROGID, &control_); rc != PELMORA_OK)
        throw HostError("the control library " + lib_.path() + " has no control '" +
                        PELMORA_PROGID + "' (" + ResultText(rc) + ")");
    // The host outlives a run when the same drawing is used again, so the traces of the last run
    // are cleared. A count left at 1 would make running() false for the new command.
    host_->exitCount = 0;
    host_->inputPending = false;
    // Set before the first entry call, so that the events of the start itself reach the host.
    lib_.set_sink(control_, &GuiSession::Sink, this);
    Call("ZelInitCommand", {});
    if (onChange) onChange();
}

void GuiSession::End() {
    Destroy();
    if (onChange) onChange();
}

// Does nothing without a control, so it can be called at any time. A command that has not exited
// is told to leave first; one that has is only destroyed.
void GuiSession::Destroy() {
    if (control_ == nullptr) return;
    if (host_->exitCount == 0) Call("ZelUrgentExit", {});
    lib_.destroy(control_);
    control_ = nullptr;
    host_->inputPending = false;
}

void GuiSession::Pick(double x, double y) {
    if (!running() || !host_->inputPending) return;
    // Cleared before the call, because the control may ask for its next point from inside it.
    // Clearing afterwards would wipe out that new request, and the next click would be ignored.
    host_->inputPending = false;
    host_->lastX = x;
    host_->lastY = y;
    // The point goes out as it is and also rounded to whole numbers: x = 12.6 gives 12.6 in pgcx
    // and pdcx and 13 in pmcx.
    Call("ZelGCINEnd", {{"psw", 1},
                        {"pgcx", x},
                        {"pgcy", y},
                        {"pdcx", x},
                        {"pdcy", y},
                        {"pmcx", std::round(x)},
                        {"pmcy", std::round(y)}});
    if (onChange) onChange();
}

void GuiSession::Secondary() {
    if (!running() || !host_->inputPending) return;
    host_->inputPending = false;
    Call("ZelGCINEnd", {{"psw", 2}});
    if (onChange) onChange();
}

// The wait is restored only if the command still runs, has not asked for new input itself and the
// call left no error.
void GuiSession::Key(int32_t code) {
    if (!running() || !host_->inputPending) return;
    host_->inputPending = false;
    Call("ZelGCINEnd", {{"psw", 0}, {"pkey", code}});
    // A key the command does not take leaves it waiting for the same input.
    if (running() && !host_->inputPending && lastError_.empty()) host_->inputPending = true;
    if (onChange) onChange();
}

// Each call replaces lastError_, so an empty text means that the latest one went well. A call that
// returns PELMORA_OK still leaves an error when the host has noted a breach of its contract.
int GuiSession::Call(const std::string& method, const std::map<std::string, double>& values) {
    std::string error;
    const int rc = CallEntryMethod(lib_, control_, method, values, error, nullptr);
    lastError_.clear();
    if (rc != PELMORA_OK)
        lastError_ = "the control's " + method + " failed: " + error;
    else if (!host_->protocolErrors().empty())
        lastError_ = "the control broke the host contract: " + host_->protocolErrors().front();
    return rc;
}

}  // namespace zelsim::gui
