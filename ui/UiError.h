// The error of the ui layer: a user action that does not fit the form or box that is open
// (an unknown or hidden control, a click on a label, an answer with no message box shown),
// or a form rule a handler broke (focus to a control that cannot take it). The message
// names the action and what was open.
#pragma once

#include <stdexcept>
#include <string>

namespace pelmora::ui {

class UiError : public std::runtime_error {
  public:
    explicit UiError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pelmora::ui
