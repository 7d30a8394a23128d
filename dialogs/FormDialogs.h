// The command's dialogs as the real forms, each built afresh and shown modally through the
// ui port: BComDlg, frmPos1 and frmGrid.
#pragma once

#include "command/DialogPort.h"

namespace pelmora {

DialogPort& FormDialogs();

}  // namespace pelmora
