// A form model of the control library linked into this process, as the binder sees it.
#pragma once

#include <exception>

#include "ui-qt/FormSource.h"

namespace pelmora::uiqt {

class ModelFormSource final : public FormSource {
  public:
    explicit ModelFormSource(ui::FormModel& form) : form_(form) {}

    const FormState& State() override;
    ActOutcome Act(const FormAction& action) override;

    // The failure of the form's own handling of an action, if any.
    const std::exception_ptr& failure() const { return failure_; }

  private:
    ui::FormModel& form_;
    FormState state_;
    bool read_ = false;
    std::exception_ptr failure_;
};

}  // namespace pelmora::uiqt
