// The windowed user interface of the host ABI: a host with windows of its own answers the
// ui port through a table of callbacks and shows each form itself, reading the form's
// state and passing the user's actions on through the pelmora_form_ functions.
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "control/abi/HostCallbacks.h"
#include "pelmora/host_abi.h"
#include "text/Unicode.h"
#include "ui/FormModel.h"
#include "ui/UiError.h"
#include "ui/UiPort.h"

// A form lent to the host while run_form runs; what the host was handed last stays here.
struct PelmoraForm {
    // Borrowed from the caller of RunModal, never owned.
    pelmora::ui::FormModel* model = nullptr;
    // Parked here because an exception must not unwind through the host's run_form; RunModal
    // rethrows it once the host has returned.
    std::exception_ptr failure;  // the form's own handling of an action failed
    // Backing store for the arrays pelmora_form_control hands out. The next grid asked about
    // refills both vectors, so the earlier pointers are then no longer valid.
    std::vector<const char*> cells;
    std::vector<int32_t> widths;
};

namespace {

using pelmora::ui::ControlKind;
using pelmora::ui::FormModel;
using pelmora::ui::MsgAnswer;
using pelmora::ui::MsgButtons;
using pelmora::ui::MsgIcon;

int32_t ButtonsCode(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK:
            return PELMORA_MB_OK;
        case MsgButtons::OKCancel:
            return PELMORA_MB_OKCANCEL;
        case MsgButtons::AbortRetryIgnore:
            return PELMORA_MB_ABORTRETRYIGNORE;
        case MsgButtons::YesNoCancel:
            return PELMORA_MB_YESNOCANCEL;
        case MsgButtons::YesNo:
            return PELMORA_MB_YESNO;
        case MsgButtons::RetryCancel:
            return PELMORA_MB_RETRYCANCEL;
    }
    // Reached only by a value outside the enumerators.
    return PELMORA_MB_OK;
}

int32_t IconCode(MsgIcon i) {
    switch (i) {
        case MsgIcon::None:
            return PELMORA_MB_ICONNONE;
        case MsgIcon::Critical:
            return PELMORA_MB_ICONCRITICAL;
        case MsgIcon::Question:
            return PELMORA_MB_ICONQUESTION;
        case MsgIcon::Exclamation:
            return PELMORA_MB_ICONEXCLAMATION;
        case MsgIcon::Information:
            return PELMORA_MB_ICONINFORMATION;
    }
    return PELMORA_MB_ICONNONE;
}

// Whether an answer is one of the buttons of the set.
bool Offers(MsgButtons b, int32_t answer) {
    // Relies on MsgAnswer having the numbers of the PELMORA_MSG_ values. For YesNo, 6 and 7 pass,
    // while 2 (Cancel) is a real button but not one of this set and gives false.
    const auto a = static_cast<MsgAnswer>(answer);
    switch (b) {
        case MsgButtons::OK:
            return a == MsgAnswer::OK;
        case MsgButtons::OKCancel:
            return a == MsgAnswer::OK || a == MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return a == MsgAnswer::Abort || a == MsgAnswer::Retry || a == MsgAnswer::Ignore;
        case MsgButtons::YesNoCancel:
            return a == MsgAnswer::Yes || a == MsgAnswer::No || a == MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return a == MsgAnswer::Yes || a == MsgAnswer::No;
        case MsgButtons::RetryCancel:
            return a == MsgAnswer::Retry || a == MsgAnswer::Cancel;
    }
    return false;
}

// A text the host returned: copied at once; text that is not UTF-8 counts as cancelled.
std::optional<std::string> Answer(const char* text) {
    // NULL means cancelled, but "" is a valid answer: the user confirmed an empty text. The copy
    // below is needed because the host may reuse its buffer at the next call of the same callback.
    if (text == nullptr || !pelmora::IsValidUtf8(text)) return std::nullopt;
    return std::string(text);
}

// Turns each request of the ui layer into one call of the host's table. Every override holds a
// HostCallbackScope during that call, so the host cannot replace the interface, and with it this
// object, from inside a callback.
class WindowedPort final : public pelmora::ui::UiPort {
  public:
    WindowedPort(const PelmoraUiHost& host, void* context) : host_(host), context_(context) {}

    MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                         MsgIcon icon, MsgButtons buttons) override {
        const pelmora::HostCallbackScope running;
        const int32_t answer =
            host_.message_box(context_, text.c_str(), title ? title->c_str() : nullptr,
                              ButtonsCode(buttons), IconCode(icon));
        // An answer outside the set never reaches the command, which therefore sees only buttons
        // it offered. If the host returns 2 (Cancel) for a YesNo box, the set's default answer is
        // used instead.
        return Offers(buttons, answer) ? static_cast<MsgAnswer>(answer)
                                       : pelmora::ui::DefaultAnswer(buttons);
    }

    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        const pelmora::HostCallbackScope running;
        return Answer(
            host_.input_box(context_, prompt.c_str(), title.c_str(), defaultText.c_str()));
    }

    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultName) override {
        const pelmora::HostCallbackScope running;
        return Answer(
            host_.save_dialog(context_, title.c_str(), filter.c_str(), defaultName.c_str()));
    }

    pelmora::ui::CursorPos GetCursorPos() override {
        const pelmora::HostCallbackScope running;
        int32_t x = 0, y = 0;
        const bool read = host_.cursor_pos(context_, &x, &y) != 0;
        // Drops whatever the host may have written before it reported failure; the third member
        // tells the caller that the position is not real.
        if (!read) x = y = 0;
        return {x, y, read};
    }

    pelmora::ui::ScreenMetrics GetScreenMetrics() override {
        const pelmora::HostCallbackScope running;
        pelmora::ui::ScreenMetrics m;
        // The variables start from the defaults of ScreenMetrics, so a value the host does not
        // write keeps its default.
        int32_t w = m.fullScreenWidth, h = m.fullScreenHeight;
        int32_t tx = m.twipsPerPixelX, ty = m.twipsPerPixelY;
        host_.screen_metrics(context_, &w, &h, &tx, &ty);
        // A host that answers nonsense must not make the placement divide by zero.
        return {w, h, tx > 0 ? tx : 15, ty > 0 ? ty : 15};
    }

    void RunModal(FormModel& form) override {
        // Lives on this stack frame: the handle is good only until run_form returns, and the host
        // must not keep it. A form opened from an action of this one gets a PelmoraForm of its
        // own, so neither disturbs the other's failure or arrays.
        PelmoraForm lent;
        lent.model = &form;
        {
            // The inner braces end the scope before the rethrow below, so the exception leaves
            // with this callback no longer counted as running.
            const pelmora::HostCallbackScope running;
            host_.run_form(context_, &lent);
        }
        // To the command it looks as if the form's own handling had thrown straight out of
        // RunModal.
        if (lent.failure) std::rethrow_exception(lent.failure);
    }

  private:
    // A copy, so the host's table need not outlive pelmora_ui_use_host; the context is kept as a
    // bare pointer and must stay usable while this port is in use.
    PelmoraUiHost host_;
    void* context_;
};

// Owns the port that SetCurrentUiPort only points to; deregister before resetting.
std::unique_ptr<WindowedPort> windowed;

// Tested once when the table is bound, which is why WindowedPort calls the members without looking
// for NULL. A callback added to PelmoraUiHost has to be added here too.
bool Complete(const PelmoraUiHost& h) {
    return h.message_box && h.input_box && h.save_dialog && h.cursor_pos && h.screen_metrics &&
           h.run_form;
}

int32_t KindCode(ControlKind k) {
    switch (k) {
        case ControlKind::TextBox:
            return PELMORA_CONTROL_TEXTBOX;
        case ControlKind::OptionButton:
            return PELMORA_CONTROL_OPTION;
        case ControlKind::CommandButton:
            return PELMORA_CONTROL_BUTTON;
        case ControlKind::Label:
            return PELMORA_CONTROL_LABEL;
        case ControlKind::GroupBox:
            return PELMORA_CONTROL_GROUP;
        case ControlKind::Grid:
            return PELMORA_CONTROL_GRID;
    }
    // 0 is none of the PELMORA_CONTROL_ kinds, so a host can recognise a control it has no name
    // for.
    return 0;
}

std::string Text(const char* s) {
    return s ? std::string(s) : std::string();
}

// Carries the action out; a misfit throws UiError.
void Act(FormModel& form, const PelmoraUiAction& a) {
    // The kinds that answer a message box, the input box or the save dialog (7 to 11) have no
    // place here, since the host shows those boxes itself; they fall to the default case and are
    // refused.
    switch (a.kind) {
        case PELMORA_UI_TYPE:
            form.TypeText(Text(a.control), Text(a.text));
            return;
        case PELMORA_UI_KEY:
            form.PressKey(Text(a.control), a.key);
            return;
        case PELMORA_UI_CLICK:
            form.Click(Text(a.control));
            return;
        case PELMORA_UI_CLICK_CELL:
            form.ClickCell(Text(a.control), a.row, a.col);
            return;
        case PELMORA_UI_RESIZE:
            form.ResizeClient(a.width, a.height);
            return;
        case PELMORA_UI_CLOSE_BOX:
            form.CloseBox();
            return;
        case PELMORA_UI_FOCUS:
            form.Focus(Text(a.control));
            return;
        case PELMORA_UI_EDIT:
            // Tested before EditText is called, so a late edit from the host's text box cannot
            // alter a form that has already closed.
            if (form.closed()) throw pelmora::ui::UiError(form.name() + " is closed");
            form.EditText(Text(a.control), Text(a.text));
            return;
        default:
            throw pelmora::ui::UiError("unknown action");
    }
}

}  // namespace

extern "C" {

PELMORA_API int pelmora_ui_use_host(const PelmoraUiHost* host, void* context) {
    if (pelmora::HostCallbacksRunning() > 0) return PELMORA_E_BUSY;  // a form may run on it
    // Comes before anything is torn down: an incomplete table leaves the interface in use
    // untouched.
    if (host != nullptr && !Complete(*host)) return PELMORA_E_INVALIDARG;
    // Deregistering comes first, since the reset below frees the object the ui layer would still
    // point to.
    pelmora::ui::SetCurrentUiPort(nullptr);
    windowed.reset();
    if (host == nullptr) return PELMORA_OK;
    windowed.reset(new (std::nothrow) WindowedPort(*host, context));
    // The default interface is in place by now, so running out of memory leaves nobody to answer
    // but no dangling port.
    if (!windowed) return PELMORA_E_OUTOFMEMORY;
    pelmora::ui::SetCurrentUiPort(windowed.get());
    return PELMORA_OK;
}

PELMORA_API int pelmora_form_get(PelmoraForm* form, PelmoraFormInfo* info) {
    if (form == nullptr || form->model == nullptr || info == nullptr) return PELMORA_E_INVALIDARG;
    const FormModel& m = *form->model;
    *info = PelmoraFormInfo{};
    info->name = m.name().c_str();
    info->caption = m.caption().c_str();
    // Any style other than Sizable is reported as fixed.
    info->border = m.border() == pelmora::ui::BorderStyle::Sizable ? PELMORA_BORDER_SIZABLE
                                                                   : PELMORA_BORDER_FIXED;
    info->left = m.left();
    info->top = m.top();
    info->clientWidth = m.clientWidth();
    info->clientHeight = m.clientHeight();
    info->controlCount = static_cast<int32_t>(m.controls().size());
    info->focus = m.focus().c_str();
    info->closed = m.closed() ? 1 : 0;
    // A host can compare this with the value it last drew and skip the redraw when they are equal.
    info->revision = m.revision();
    return PELMORA_OK;
}

PELMORA_API int pelmora_form_control(PelmoraForm* form, int32_t index, PelmoraControlInfo* info) {
    if (form == nullptr || form->model == nullptr || info == nullptr) return PELMORA_E_INVALIDARG;
    const auto& controls = form->model->controls();
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size())
        return PELMORA_E_INVALIDARG;
    const pelmora::ui::Control& c = controls[static_cast<std::size_t>(index)];
    *info = PelmoraControlInfo{};
    // The texts are lent from the model, not copied, so the host must take what it needs before
    // its next call on the form.
    info->name = c.name.c_str();
    info->kind = KindCode(c.kind);
    info->caption = c.caption.c_str();
    info->container = c.container.c_str();
    info->left = c.left;
    info->top = c.top;
    info->width = c.width;
    info->height = c.height;
    info->tabIndex = c.tabIndex;
    // One bit for each property: a visible, enabled default button gives 1 + 2 + 4 = 7. SELECTED
    // mirrors the control's value and so says whether an option button is chosen.
    info->flags =
        (c.visible ? PELMORA_CONTROL_VISIBLE : 0) | (c.enabled ? PELMORA_CONTROL_ENABLED : 0) |
        (c.isDefault ? PELMORA_CONTROL_DEFAULT : 0) | (c.isCancel ? PELMORA_CONTROL_CANCEL : 0) |
        (c.value ? PELMORA_CONTROL_SELECTED : 0) | (c.multiLine ? PELMORA_CONTROL_MULTILINE : 0) |
        (c.scrollBars ? PELMORA_CONTROL_SCROLLBARS : 0);
    info->fontName = c.font.name.c_str();
    info->fontPoints = c.font.points;
    info->fontCharset = c.font.charset;
    info->text = c.text.c_str();
    info->selStart = c.selStart;
    info->selLength = c.selLength;
    // For other kinds the grid members keep the 0 and NULL set above, and the arrays of a grid
    // asked about earlier are left alone.
    if (c.kind != ControlKind::Grid) return PELMORA_OK;
    const pelmora::ui::GridState& g = c.grid;
    // The arrays are built in the form rather than on the stack because the host reads them after
    // this function returns. The grid members of info are filled only when both are complete, so
    // after an allocation failure they still read 0 and NULL.
    try {
        form->cells.clear();
        for (const std::string& cell : g.cells)
            form->cells.push_back(cell.c_str());
        form->widths.assign(g.colWidths.begin(), g.colWidths.end());
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
    info->gridRows = g.rows;
    info->gridCols = g.cols;
    info->fixedRows = g.fixedRows;
    info->fixedCols = g.fixedCols;
    info->currentRow = g.row;
    info->currentCol = g.col;
    // Taken only after the last push_back, since a growing vector moves its storage. An empty grid
    // is reported as NULL rather than by whatever data() gives for no elements.
    info->cells = form->cells.empty() ? nullptr : form->cells.data();
    info->colWidths = form->widths.empty() ? nullptr : form->widths.data();
    return PELMORA_OK;
}

PELMORA_API int pelmora_form_act(PelmoraForm* form, const PelmoraUiAction* action) {
    if (form == nullptr || form->model == nullptr || action == nullptr) return PELMORA_E_INVALIDARG;
    // After a failure the form takes no further action: its handling stopped part way, and a
    // second failure would overwrite the one RunModal has to rethrow.
    if (form->failure) return PELMORA_E_EXCEPTION;  // the host should have returned already
    if (!pelmora::IsValidUtf8(Text(action->control)) || !pelmora::IsValidUtf8(Text(action->text)))
        return PELMORA_E_INVALIDARG;
    // UiError means that the action did not fit; it is reported and the host may go on. Anything
    // else is a failure of the command and is stored for RunModal. If a nested form fails, its
    // RunModal rethrows inside Act here, so unless the form's handling catches it, the failure
    // moves outwards one form at a time.
    try {
        Act(*form->model, *action);
        return PELMORA_OK;
    } catch (const pelmora::ui::UiError&) {
        return PELMORA_E_INVALIDARG;
    } catch (...) {
        form->failure = std::current_exception();
        return PELMORA_E_EXCEPTION;
    }
}

}  // extern "C"
