// The measurement command: its run from the host's start to its end, and the pointing
// state machine that fixes a reference in the drawing and then measures points.
//
// The state lives in CommandState; every host service goes through the control the run
// was started with (CommandState::host). The dialogs are reached through DialogPort.
#pragma once

#include <cstdint>

#include "control/CommandHooks.h"

namespace pelmora {

class ZelOptCmd120;

namespace UserCommand {

// From ZelInitCommand: keeps the control, resets the run's fields, ends at once when the
// host has no view (or is too old), otherwise shows the start dialog. Errors up to the
// first pointing request end the run instead of reaching the host.
void StartCommand(ZelOptCmd120& control);

// Ends the run: empties the store, tells the host, lets go of the control and of the
// current entity record. Each step is attempted; nothing is raised.
void EndCommand();

// Opens the start dialog; on OK the first pick of a new series is requested, otherwise
// the run ends.
void ShowStartDialog();

// Requests the pointing input of the current state with its prompt (snap on, no rubber
// band). Does nothing for a reference method other than 1 or 2.
void BeginInput();

// From ZelGCINEnd, once the control holds the pointing result (sw, key, gcx, gcy).
// Raises RuntimeError when there is no running command.
void OnInputEnd();

// From ZelSelectEnd, ZelTransDrag and ZelFromDrawingEnd: nothing to do.
void OnSelectEnd(int16_t sw, int32_t nSelect);
void OnDrag();
void OnFromDrawingEnd(int16_t sw);

// The routines above as the control's entry methods call them.
CommandHooks Hooks();

}  // namespace UserCommand
}  // namespace pelmora
