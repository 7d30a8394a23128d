// Follows a run of the command from what the host sees of it (the prompts of the pointing
// inputs, the points it hands over, the reference dialog's values as it closes) and
// rebuilds the reference once the command measures with it. The command's contract is
// untouched: nothing is asked of it.
#pragma once

#include <optional>
#include <string>

#include "SurveyReference.h"

namespace zelsim::gui {

// The reference dialog's boxes as they stood when it closed.
struct ReferenceForm {
    std::string x, y, angle, x2, y2;
};

class ReferenceWatch {
  public:
    // The prompt of the pointing input the command waits for; true when the reference was
    // fixed by it.
    bool OnPrompt(const std::string& prompt);
    // A point indicated for the input pending now.
    void OnPick(Point2 drawing);
    void OnReferenceForm(ReferenceForm form);
    // The command ended or starts again.
    void Reset();

    // The reference in force: from the first measuring prompt after the reference input
    // until the command asks for a reference again or ends.
    const std::optional<SurveyReference>& reference() const { return reference_; }
    // The check of the reference in force, when it is one of two known points.
    const std::optional<ReferenceCheck>& check() const { return check_; }

  private:
    enum class Stage { None, Origin, Known1, Known2, Measuring };
    void Fix();

    Stage stage_ = Stage::None;
    bool twoPoints_ = false;
    Point2 drawn1_, drawn2_;
    std::optional<ReferenceForm> form_;
    std::optional<SurveyReference> reference_;
    std::optional<ReferenceCheck> check_;
};

}  // namespace zelsim::gui
