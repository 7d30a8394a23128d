// The scripted user interface of the host ABI: a host without windows of its own hands the
// user's actions to the ui layer's scripted runner and is told what the runner showed.
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "control/abi/HostCallbacks.h"
#include "pelmora/host_abi.h"
#include "text/Unicode.h"
#include "ui/FormModel.h"
#include "ui/ScriptedUiPort.h"
#include "ui/UiPort.h"

namespace {

using pelmora::ui::FormModel;
using pelmora::ui::MsgAnswer;
using pelmora::ui::MsgButtons;
using pelmora::ui::MsgIcon;
using pelmora::ui::UiAction;

// The scripted runner, with the host's observer told of everything it shows.
class ObservedScript final : public pelmora::ui::UiPort {
  public:
    ObservedScript(PelmoraUiObserver observer, void* context)
        : observer_(observer), context_(context) {}

    // Public so that pelmora_ui_queue, pelmora_ui_pending and pelmora_ui_failure reach it
    // directly; what the library shows goes through the overrides below, which add the notices.
    pelmora::ui::ScriptedUiPort runner;

    MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                         MsgIcon icon, MsgButtons buttons) override {
        // The runner answers first, so the notice can carry the answer; the observer learns of it
        // but has no way to change it.
        const MsgAnswer answer = runner.MessageBox(text, title, icon, buttons);
        PelmoraUiNotice n = Notice(PELMORA_UI_MESSAGE, text);
        // A missing title becomes NULL, which the observer can tell from an empty title, passed as
        // "".
        n.title = title ? title->c_str() : nullptr;
        n.answer = static_cast<int32_t>(answer);
        Tell(n);
        return answer;
    }

    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        std::optional<std::string> answer = runner.InputBox(prompt, title, defaultText);
        PelmoraUiNotice n = Notice(PELMORA_UI_INPUT, prompt);
        n.title = title.c_str();
        // Points into the local answer, which outlives Tell, so the pointer holds for as long as
        // the observer runs. Empty text that was entered arrives as "", a cancelled box as NULL.
        n.answerText = answer ? answer->c_str() : nullptr;
        Tell(n);
        return answer;
    }

    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultName) override {
        std::optional<std::string> answer = runner.SaveFileDialog(title, filter, defaultName);
        // The notice's text is the filter here, as this dialog has no prompt; defaultName goes to
        // the runner only.
        PelmoraUiNotice n = Notice(PELMORA_UI_SAVE, filter);
        n.title = title.c_str();
        n.answerText = answer ? answer->c_str() : nullptr;
        Tell(n);
        return answer;
    }

    // The two queries show nothing, so they pass straight to the runner without a notice.
    pelmora::ui::CursorPos GetCursorPos() override { return runner.GetCursorPos(); }
    pelmora::ui::ScreenMetrics GetScreenMetrics() override { return runner.GetScreenMetrics(); }

    void RunModal(FormModel& form) override {
        // The first notice goes out before the runner takes any action for this form, the second
        // once the form is done. If the runner throws, the second is never sent.
        PelmoraUiNotice shown = Notice(PELMORA_UI_FORM_SHOWN, form.caption());
        shown.name = form.name().c_str();
        Tell(shown);
        runner.RunModal(form);
        // Built afresh rather than reused, so that it carries the caption as it stands after the
        // run.
        PelmoraUiNotice closed = Notice(PELMORA_UI_FORM_CLOSED, form.caption());
        closed.name = form.name().c_str();
        // Declared outside the loop because closed.gridCells points into this array, which must
        // live until Tell has returned. The entries point at the form's own strings; no text is
        // copied.
        std::vector<const char*> cells;
        for (const auto& c : form.controls()) {
            // Only the first grid is reported, hence the break below. With 2 rows of 3 columns the
            // array has 6 entries, and the cell at row 1, column 2 is entry 1 * 3 + 2 = 5.
            if (c.kind != pelmora::ui::ControlKind::Grid) continue;
            for (const auto& cell : c.grid.cells)
                cells.push_back(cell.c_str());
            closed.gridRows = c.grid.rows;
            closed.gridCols = c.grid.cols;
            closed.gridCells = cells.empty() ? nullptr : cells.data();
            break;
        }
        Tell(closed);
    }

  private:
    // The braces zero every member, so a caller sets only what its kind uses and the rest reads as
    // 0 or NULL. The text is borrowed: the string must outlive the notice.
    static PelmoraUiNotice Notice(int32_t kind, const std::string& text) {
        PelmoraUiNotice n{};
        n.kind = kind;
        n.text = text.c_str();
        return n;
    }
    void Tell(const PelmoraUiNotice& n) const {
        // While this scope lives, pelmora_ui_use_script and pelmora_ui_use_host refuse, so the
        // observer cannot free the object it is being called from.
        const pelmora::HostCallbackScope running;
        if (observer_ != nullptr) observer_(context_, &n);
    }

    PelmoraUiObserver observer_;
    void* context_;
};

// Owns the port; SetCurrentUiPort is given only a plain pointer to it, so the port must be
// deregistered before this is reset. Also tells the functions below whether there is a runner to
// queue to.
std::unique_ptr<ObservedScript> script;

// Building a std::string from a null pointer is undefined, so NULL is turned into "" here.
std::string Text(const char* s) {
    return s ? std::string(s) : std::string();
}

// The action as the runner's value, or nullopt for an unknown kind or answer.
std::optional<UiAction> ToUiAction(const PelmoraUiAction& a) {
    // Only the kind and the answer's range are judged here; whether a control exists or fits shows
    // when the runner takes the action. PELMORA_UI_EDIT and PELMORA_UI_FOCUS exist for lent forms
    // only and end in the default case.
    switch (a.kind) {
        case PELMORA_UI_TYPE:
            return UiAction::Type(Text(a.control), Text(a.text));
        case PELMORA_UI_KEY:
            return UiAction::Key(Text(a.control), a.key);
        case PELMORA_UI_CLICK:
            return UiAction::Click(Text(a.control));
        case PELMORA_UI_CLICK_CELL:
            return UiAction::ClickCell(a.row, a.col, Text(a.control));
        case PELMORA_UI_RESIZE:
            return UiAction::Resize(a.width, a.height);
        case PELMORA_UI_CLOSE_BOX:
            return UiAction::CloseBox();
        case PELMORA_UI_ANSWER:
            if (a.answer == 0) return UiAction::Answer();
            // Lets 1 to 7 through, so -1 and 8 are refused. The cast below relies on MsgAnswer
            // being numbered like the PELMORA_MSG_ values.
            if (a.answer < PELMORA_MSG_OK || a.answer > PELMORA_MSG_NO) return std::nullopt;
            return UiAction::Answer(static_cast<MsgAnswer>(a.answer));
        case PELMORA_UI_INPUT_TEXT:
            return UiAction::InputText(Text(a.text));
        case PELMORA_UI_INPUT_CANCEL:
            return UiAction::InputCancel();
        case PELMORA_UI_SAVE_AS:
            return UiAction::SaveAs(Text(a.text));
        case PELMORA_UI_SAVE_CANCEL:
            return UiAction::SaveCancel();
        default:
            return std::nullopt;
    }
}

}  // namespace

extern "C" {

PELMORA_API int pelmora_ui_use_script(int32_t on, PelmoraUiObserver observer, void* context) {
    if (pelmora::HostCallbacksRunning() > 0) return PELMORA_E_BUSY;  // a dialog may run on it
    // The port is deregistered before its object is freed, so the ui layer is never left with a
    // dangling pointer. Switching on again also passes here, which is how a new script starts with
    // an empty queue and no failure.
    pelmora::ui::SetCurrentUiPort(nullptr);
    script.reset();
    if (on == 0) return PELMORA_OK;
    script.reset(new (std::nothrow) ObservedScript(observer, context));
    // The default interface is already back in place at this point, so a failed allocation leaves
    // the process without a script but usable.
    if (!script) return PELMORA_E_OUTOFMEMORY;
    pelmora::ui::SetCurrentUiPort(script.get());
    return PELMORA_OK;
}

PELMORA_API int pelmora_ui_queue(const PelmoraUiAction* action) {
    if (action == nullptr) return PELMORA_E_INVALIDARG;
    if (!script) return PELMORA_E_BUSY;
    if (!pelmora::IsValidUtf8(Text(action->control)) || !pelmora::IsValidUtf8(Text(action->text)))
        return PELMORA_E_INVALIDARG;
    // Copying the strings and growing the queue can throw, and no exception may cross the C
    // boundary.
    try {
        std::optional<UiAction> a = ToUiAction(*action);
        if (!a) return PELMORA_E_INVALIDARG;
        script->runner.Queue(std::move(*a));
        return PELMORA_OK;
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
}

PELMORA_API int pelmora_ui_pending(int32_t* count) {
    if (count == nullptr) return PELMORA_E_INVALIDARG;
    *count = script ? static_cast<int32_t>(script->runner.pending()) : 0;
    return PELMORA_OK;
}

PELMORA_API int pelmora_ui_failure(char* buffer, size_t size, size_t* length) {
    if (buffer == nullptr && size != 0) return PELMORA_E_INVALIDARG;
    const std::string none;
    // With no runner or no failure the text is the empty string, so the host gets length 0 and an
    // empty buffer.
    const std::string& text = script && script->runner.failure() ? *script->runner.failure() : none;
    // The full length, even when the copy is cut: a host can ask with size 0 first and then
    // allocate length + 1 bytes.
    if (length != nullptr) *length = text.size();
    // Must come before size - 1 below, which would wrap round for 0.
    if (size == 0) return PELMORA_OK;
    // One byte is kept for the NUL. With size 5 and a text of three-byte characters, 4 bytes are
    // available and 3 are copied, so no character is split.
    const std::size_t n = pelmora::Utf8PrefixLength(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return PELMORA_OK;
}

}  // extern "C"
