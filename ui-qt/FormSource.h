// What the Qt binder sees of a form: its state as plain values and a way to pass the user's
// actions on. The form itself runs elsewhere: in this process (a form model of the control
// library linked in) or behind the host ABI (the library loaded by a host). The binder
// never knows which.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/FormModel.h"

namespace pelmora::uiqt {

struct FormState {
    std::string name;
    std::string caption;
    bool sizable = false;
    double left = 0;  // twips on the screen
    double top = 0;
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    std::string focus;  // empty: no control has it
    bool closed = false;
    std::uint64_t revision = 0;
    std::vector<ui::Control> controls;  // design order
};

struct FormAction {
    enum class Kind { Type, Key, Click, ClickCell, Resize, CloseBox, Edit, Focus };
    Kind kind = Kind::Click;
    std::string control;  // empty: the focused control (Type, Key), the only grid (ClickCell)
    std::string text;     // Type, Edit
    int key = 0;
    int row = 0, col = 0;
    int width = 0, height = 0;  // twips
};

inline FormAction MakeAction(FormAction::Kind kind, std::string control = {},
                             std::string text = {}) {
    FormAction a;
    a.kind = kind;
    a.control = std::move(control);
    a.text = std::move(text);
    return a;
}

enum class ActOutcome {
    Done,     // the form took the action
    Refused,  // the form cannot take it (hidden, disabled, closed); nothing changed
    Failed,   // the form's own handling failed; the window closes and the failure goes on
};

class FormSource {
  public:
    virtual ~FormSource() = default;
    // The state now; the reference stays valid until the next call.
    virtual const FormState& State() = 0;
    virtual ActOutcome Act(const FormAction& action) = 0;
};

}  // namespace pelmora::uiqt
