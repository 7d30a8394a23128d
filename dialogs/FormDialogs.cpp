/*
 * Serves the command's dialog port with the real forms, each built on the stack for one modal run,
 * so no control keeps its content until the next call.
 */
#include "dialogs/FormDialogs.h"

#include "dialogs/BComDlg.h"
#include "dialogs/frmPos1.h"
#include "results/frmGrid.h"

namespace pelmora {
namespace {

class Forms final : public DialogPort {
  public:
    void RunStartDialog() override {
        BComDlg form;
        ui::ShowModal(form);
    }
    void RunReferenceDialog() override {
        frmPos1 form;
        ui::ShowModal(form);
    }
    void RunResultsTable() override {
        frmGrid form;
        ui::ShowModal(form);
    }
};

}  // namespace

DialogPort& FormDialogs() {
    // Built at the first call and kept until the program ends, so the reference stays valid for
    // callers.
    static Forms forms;
    return forms;
}

}  // namespace pelmora
