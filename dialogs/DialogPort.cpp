// The command's dialog port, defaulting to the real forms.
#include "command/DialogPort.h"

#include "dialogs/FormDialogs.h"

namespace pelmora {
namespace {

DialogPort* current = nullptr;

}  // namespace

DialogPort& CurrentDialogPort() {
    return current ? *current : FormDialogs();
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
