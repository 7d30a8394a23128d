// Dialogs for tests: each opening is recorded and runs the next action queued for that
// dialog; an opening with nothing queued closes the dialog at once, as a dismissed form.
// The actions below do to CommandState what the buttons of the real forms do.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "command/CommandState.h"
#include "command/DialogPort.h"
#include "command/UserCommand.h"

namespace pelmora::testing {

using DialogAction = std::function<void(CommandState&)>;

class ScriptedDialogs : public DialogPort {
  public:
    void QueueStart(DialogAction a) { start_.push_back(std::move(a)); }
    void QueueReference(DialogAction a) { reference_.push_back(std::move(a)); }
    void QueueResults(DialogAction a) { results_.push_back(std::move(a)); }

    // "BComDlg", "frmPos1", "frmGrid" in the order they were opened.
    const std::vector<std::string>& opened() const { return opened_; }
    void ClearOpened() { opened_.clear(); }

    void RunStartDialog() override {
        GetCommandState().startDialogAccepted = kFlagFalse;  // as the form does at opening
        Run("BComDlg", start_);
    }
    void RunReferenceDialog() override { Run("frmPos1", reference_); }
    void RunResultsTable() override { Run("frmGrid", results_); }

  private:
    void Run(const char* name, std::deque<DialogAction>& queue) {
        opened_.push_back(name);
        if (queue.empty()) return;
        DialogAction action = std::move(queue.front());
        queue.pop_front();
        action(GetCommandState());
    }

    std::deque<DialogAction> start_, reference_, results_;
    std::vector<std::string> opened_;
};

// Start dialog OK: the chosen method and naming, and a new series.
inline DialogAction AcceptStart(int16_t method, int16_t naming = 0, std::string prefix = {}) {
    return [=](CommandState& s) {
        s.referenceMethod = method;
        s.namingMode = naming;
        s.namePrefix = naming == 0 ? prefix : std::string();
        s.startDialogAccepted = kFlagTrue;
        if (!s.points.empty()) {
            s.points.clear();
            s.pointCount = 0;
        }
    };
}

inline DialogAction CancelStart() {
    return [](CommandState& s) { s.startDialogAccepted = kFlagFalse; };
}

// Reference dialog OK, rotation-angle method (angle in decimal degrees here).
inline DialogAction AcceptOrigin(double x, double y, double rotation) {
    return [=](CommandState& s) {
        s.knownX1 = x;
        s.knownY1 = y;
        s.rotationAngle = rotation;
        s.referenceDialogAccepted = kFlagTrue;
    };
}

// Reference dialog OK, two-known-points method.
inline DialogAction AcceptKnownPoints(double x1, double y1, double x2, double y2) {
    return [=](CommandState& s) {
        s.knownX1 = x1;
        s.knownY1 = y1;
        s.knownX2 = x2;
        s.knownY2 = y2;
        s.referenceDialogAccepted = kFlagTrue;
    };
}

inline DialogAction CancelReference() {
    return [](CommandState& s) { s.referenceDialogAccepted = kFlagFalse; };
}

inline DialogAction ContinueMeasuring() {
    return [](CommandState& s) { s.continueMeasuring = kFlagTrue; };
}

inline DialogAction LeaveTable() {
    return [](CommandState& s) { s.continueMeasuring = kFlagFalse; };
}

// The table with no point to show: it closes itself and opens the start dialog.
inline DialogAction TableWithNothingToShow() {
    return [](CommandState&) { UserCommand::ShowStartDialog(); };
}

}  // namespace pelmora::testing
