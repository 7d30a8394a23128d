// How the command opens its three modal dialogs. Each call returns once the dialog has
// closed, having written its outcome into CommandState the way the dialog does:
//  - start dialog: startDialogAccepted (false at opening); on OK also referenceMethod,
//    namingMode, namePrefix, the host's text style into currentEntity and an emptied store;
//  - reference dialog: on OK the reference fields and referenceDialogAccepted = true, on
//    its cancel button referenceDialogAccepted = false; otherwise untouched;
//  - results table: continueMeasuring from its two buttons; with no point to show it
//    closes itself and calls UserCommand::ShowStartDialog() instead.
// The command depends on nothing else of the dialogs, so forms and test scripts plug in
// here alike.
#pragma once

namespace pelmora {

class DialogPort {
  public:
    virtual ~DialogPort() = default;
    virtual void RunStartDialog() = 0;
    virtual void RunReferenceDialog() = 0;
    virtual void RunResultsTable() = 0;
};

// The dialogs in force: the real forms (dialogs/FormDialogs.h), shown through the ui
// port's modal run, unless a test has installed its own. Defined with the forms, in
// dialogs/DialogPort.cpp, so that the command stands below the dialogs.
DialogPort& CurrentDialogPort();
// nullptr restores the default. Not owned; it must outlive its use.
void SetDialogPort(DialogPort* port);

// Installs a port for the lifetime of the guard, then restores the previous one.
class ScopedDialogPort {
  public:
    explicit ScopedDialogPort(DialogPort& port);
    ~ScopedDialogPort();
    ScopedDialogPort(const ScopedDialogPort&) = delete;
    ScopedDialogPort& operator=(const ScopedDialogPort&) = delete;

  private:
    DialogPort* previous_;
};

}  // namespace pelmora
