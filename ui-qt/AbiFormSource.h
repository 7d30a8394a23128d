// A form lent by a control library that a host has loaded: read and driven through the
// pelmora_form_ functions of the host ABI.
#pragma once

#include "pelmora/host_abi.h"
#include "ui-qt/FormSource.h"

namespace pelmora::uiqt {

struct FormAbi {
    decltype(&pelmora_form_get) get = nullptr;
    decltype(&pelmora_form_control) control = nullptr;
    decltype(&pelmora_form_act) act = nullptr;
};

class AbiFormSource final : public FormSource {
  public:
    AbiFormSource(const FormAbi& abi, PelmoraForm* form) : abi_(abi), form_(form) {}

    const FormState& State() override;
    ActOutcome Act(const FormAction& action) override;

  private:
    FormAbi abi_;
    PelmoraForm* form_;
    FormState state_;
    bool read_ = false;
};

}  // namespace pelmora::uiqt
