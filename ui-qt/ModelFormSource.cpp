/*
 * Presents a form model as a snapshot to read and a single entry for actions. State copies the
 * model when its revision has moved on, and Act turns an action into one call on the model and its
 * exceptions into an outcome, so that none passes through the caller's event handlers. The first
 * unexpected exception is kept, and from then on Act reports failure without touching the form.
 */
#include "ui-qt/ModelFormSource.h"

#include "ui/UiError.h"

namespace pelmora::uiqt {

const FormState& ModelFormSource::State() {
    // The revision alone cannot tell a snapshot that was not yet filled from a current one, hence
    // read_. The reference returned is to the same object each time, so a later refill changes
    // what a caller still holds.
    if (read_ && state_.revision == form_.revision()) return state_;
    read_ = true;
    state_.name = form_.name();
    state_.caption = form_.caption();
    state_.sizable = form_.border() == ui::BorderStyle::Sizable;
    state_.left = form_.left();
    state_.top = form_.top();
    state_.clientWidth = form_.clientWidth();
    state_.clientHeight = form_.clientHeight();
    state_.focus = form_.focus();
    state_.closed = form_.closed();
    state_.revision = form_.revision();
    state_.controls = form_.controls();
    return state_;
}

ActOutcome ModelFormSource::Act(const FormAction& a) {
    if (failure_) return ActOutcome::Failed;
    try {
        switch (a.kind) {
            case FormAction::Kind::Type:
                form_.TypeText(a.control, a.text);
                break;
            case FormAction::Kind::Key:
                form_.PressKey(a.control, a.key);
                break;
            case FormAction::Kind::Click:
                form_.Click(a.control);
                break;
            case FormAction::Kind::ClickCell:
                form_.ClickCell(a.control, a.row, a.col);
                break;
            case FormAction::Kind::Resize:
                form_.ResizeClient(a.width, a.height);
                break;
            case FormAction::Kind::CloseBox:
                form_.CloseBox();
                break;
            case FormAction::Kind::Focus:
                form_.Focus(a.control);
                break;
            case FormAction::Kind::Edit:
                if (form_.closed()) return ActOutcome::Refused;
                form_.EditText(a.control, a.text);
                break;
        }
        return ActOutcome::Done;
    } catch (const ui::UiError&) {
        // A UiError means the form did not take the action; nothing is stored, so later actions
        // still go through.
        return ActOutcome::Refused;
    } catch (...) {
        failure_ = std::current_exception();
        return ActOutcome::Failed;
    }
}

}  // namespace pelmora::uiqt
