// The scripted runner: a ui port that takes the user's actions from a queue and delivers
// each to what is open at that moment (the form on top, a message box, the text-input box,
// the save dialog). It records every message box, input box and save dialog shown.
//
// An action that does not fit what is open, or an empty queue while something waits for
// the user, throws ScriptError naming the action and what is open; the first such error is
// also kept (failure()), since the command may trap errors on their way to the host.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/StandInUiPort.h"
#include "ui/UiAction.h"
#include "ui/UiError.h"

namespace pelmora::ui {

class ScriptError : public UiError {
  public:
    using UiError::UiError;
};

class ScriptedUiPort : public StandInUiPort {
  public:
    void Queue(UiAction action) { actions_.push_back(std::move(action)); }
    void Queue(const std::vector<UiAction>& actions);
    std::size_t pending() const { return actions_.size(); }

    // Names of the forms run, in the order they were shown.
    const std::vector<std::string>& formsShown() const { return formsShown_; }
    const std::optional<std::string>& failure() const { return failure_; }

    MsgAnswer MessageBox(const std::string& text, const std::optional<std::string>& title,
                         MsgIcon icon, MsgButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& defaultName) override;
    void RunModal(FormModel& form) override;

  private:
    // The next action, which must be of one of the kinds; `what` says what is open.
    UiAction Take(const std::string& what, std::initializer_list<UiAction::Kind> kinds);
    [[noreturn]] void Fail(const std::string& message);
    void Deliver(FormModel& form, const UiAction& action);

    std::deque<UiAction> actions_;
    std::vector<std::string> formsShown_;
    std::optional<std::string> failure_;
};

}  // namespace pelmora::ui
