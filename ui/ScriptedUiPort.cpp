/*
 * Plays a list of user actions against the boxes and forms a program opens. All of them draw from
 * one queue, so the actions must stand in the order in which the windows ask for them, including
 * boxes opened by a form's handler. An action that does not fit the open window, or a queue that
 * runs dry, ends in Fail, which throws ScriptError.
 */
#include "ui/ScriptedUiPort.h"

#include <algorithm>
#include <utility>

#include "ui/ButtonSets.h"
#include "ui/FormModel.h"

namespace pelmora::ui {
namespace {

// Must stay in step with the switch in Deliver: a kind accepted here but not handled there would
// be taken from the queue and do nothing.
bool IsFormAction(UiAction::Kind kind) {
    switch (kind) {
        case UiAction::Kind::Type:
        case UiAction::Kind::Key:
        case UiAction::Kind::Click:
        case UiAction::Kind::ClickCell:
        case UiAction::Kind::Resize:
        case UiAction::Kind::CloseBox:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Appends, so a script can be queued in several pieces and actions still waiting keep their place.
void ScriptedUiPort::Queue(const std::vector<UiAction>& actions) {
    actions_.insert(actions_.end(), actions.begin(), actions.end());
}

void ScriptedUiPort::Fail(const std::string& message) {
    // Only the first failure is kept, and it stays recorded even if a caller catches the
    // exception; later ones still throw their own message.
    if (!failure_) failure_ = message;
    throw ScriptError(message);
}

// Removes the action before checking its kind, so a misfit is gone from the queue when Fail
// throws.
UiAction ScriptedUiPort::Take(const std::string& what,
                              std::initializer_list<UiAction::Kind> kinds) {
    if (actions_.empty()) Fail("no action left while " + what + " is open");
    UiAction action = std::move(actions_.front());
    actions_.pop_front();
    if (std::find(kinds.begin(), kinds.end(), action.kind) == kinds.end())
        Fail("cannot " + Describe(action) + ": " + what + " is open");
    return action;
}

MsgAnswer ScriptedUiPort::MessageBox(const std::string& text,
                                     const std::optional<std::string>& title, MsgIcon icon,
                                     MsgButtons buttons) {
    // Recorded before an action is taken, so a box the script has no answer for still shows up in
    // the list, with the default answer standing in until the real one is known.
    shownMessages_.push_back({text, title, icon, buttons, DefaultAnswer(buttons)});
    const std::string what = "the message box \"" + text + "\"";
    const UiAction action = Take(what, {UiAction::Kind::Answer});
    // An Answer action without a button of its own presses the default one.
    const MsgAnswer answer = action.answer.value_or(DefaultAnswer(buttons));
    if (!Offers(buttons, answer))
        Fail("cannot " + Describe(action) + ": " + what + " has no such button");
    shownMessages_.back().answer = answer;
    return answer;
}

std::optional<std::string> ScriptedUiPort::InputBox(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::string& defaultText) {
    shownInputs_.push_back({prompt, title, defaultText, std::nullopt});
    const UiAction action = Take("the input box \"" + title + "\"",
                                 {UiAction::Kind::InputText, UiAction::Kind::InputCancel});
    // A cancel leaves the recorded nullopt in place, which keeps it distinct from an empty text
    // that was entered.
    if (action.kind == UiAction::Kind::InputText) shownInputs_.back().answer = action.text;
    return shownInputs_.back().answer;
}

std::optional<std::string> ScriptedUiPort::SaveFileDialog(const std::string& title,
                                                          const std::string& filter,
                                                          const std::string& defaultName) {
    shownSaves_.push_back({title, filter, defaultName, std::nullopt});
    const UiAction action = Take("the save dialog (" + filter + ")",
                                 {UiAction::Kind::SaveAs, UiAction::Kind::SaveCancel});
    if (action.kind == UiAction::Kind::SaveAs) shownSaves_.back().answer = action.text;
    return shownSaves_.back().answer;
}

void ScriptedUiPort::RunModal(FormModel& form) {
    formsShown_.push_back(form.name());
    // Checked before each action, so a form closed by its last action leaves the rest of the queue
    // to whatever opens next, and a form already closed takes none.
    while (!form.closed()) {
        const std::string what = "the form " + form.name();
        if (actions_.empty()) Fail("no action left while " + what + " is open");
        // Taken out of the queue before delivery because a handler may open a box that needs the
        // next action: for a Click followed by an Answer, the box opened by the click must find
        // the Answer in front.
        const UiAction action = std::move(actions_.front());
        actions_.pop_front();
        if (!IsFormAction(action.kind))
            Fail("cannot " + Describe(action) + ": " + what + " is open");
        Deliver(form, action);
    }
}

// Turns one action into the matching user call on the form. Handlers run inside that call, so
// boxes and further forms may come and go before it returns.
void ScriptedUiPort::Deliver(FormModel& form, const UiAction& action) {
    try {
        switch (action.kind) {
            case UiAction::Kind::Type:
                form.TypeText(action.control, action.text);
                break;
            case UiAction::Kind::Key:
                form.PressKey(action.control, action.key);
                break;
            case UiAction::Kind::Click:
                form.Click(action.control);
                break;
            case UiAction::Kind::ClickCell:
                form.ClickCell(action.control, action.row, action.col);
                break;
            case UiAction::Kind::Resize:
                form.ResizeClient(action.width, action.height);
                break;
            case UiAction::Kind::CloseBox:
                form.CloseBox();
                break;
            default:
                break;
        }
    } catch (const ScriptError&) {
        throw;  // from a box or form opened by the handler: it names its own action
    } catch (const UiError& e) {
        // The form's refusal, such as an unknown control name, becomes a script failure that names
        // the action. A UiError that escapes from a handler ends up here as well; other exceptions
        // pass through.
        Fail("cannot " + Describe(action) + " in the form " + form.name() + ": " + e.what());
    }
}

}  // namespace pelmora::ui
