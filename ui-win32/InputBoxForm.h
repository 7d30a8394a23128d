// The text-input box as a form model: the prompt, an edit box with the default text
// selected, OK (Enter) and Cancel (Esc, the close box).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ui/FormModel.h"

namespace pelmora::uiwin32 {

// The box's texts and design, made before the form that is built from them.
struct InputBoxDesign {
    InputBoxDesign(std::string title, std::string prompt);
    std::string title, prompt;
    std::array<ui::ControlDesign, 4> controls;
    ui::FormDesign design;
};

class InputBoxForm : private InputBoxDesign, public ui::FormModel {
  public:
    InputBoxForm(std::string title, std::string prompt, std::string defaultText);
    // The typed text once OK closed the box; nullopt when cancelled or closed.
    const std::optional<std::string>& answer() const { return answer_; }

  protected:
    void OnLoad() override;
    void OnClick(std::string_view control) override;

  private:
    std::string defaultText_;
    std::optional<std::string> answer_;
};

}  // namespace pelmora::uiwin32
