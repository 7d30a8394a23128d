#include "command/DialogPort.h"

#include "command/CommandState.h"

namespace pelmora {
namespace {

// Dialogs that close as soon as they open, as a modal run without a user does.
class DismissedDialogs final : public DialogPort {
  public:
    void RunStartDialog() override { GetCommandState().startDialogAccepted = kFlagFalse; }
    void RunReferenceDialog() override {}
    void RunResultsTable() override {}
};

DismissedDialogs& Dismissed() {
    static DismissedDialogs port;
    return port;
}

DialogPort* current = nullptr;

}  // namespace

DialogPort& CurrentDialogPort() {
    return current ? *current : Dismissed();
}

void SetDialogPort(DialogPort* port) {
    current = port;
}

ScopedDialogPort::ScopedDialogPort(DialogPort& port) : previous_(current) {
    current = &port;
}

ScopedDialogPort::~ScopedDialogPort() {
    current = previous_;
}

}  // namespace pelmora
