// The events the measurement command relies on, answered as the host's contract says:
// version and view, the pointing input, groups, undo, points and texts with their create
// dates and drawing, the current layer, colour and text style and their pickers, the
// end of the command.
#pragma once

#include <string>
#include <string_view>

#include "abi/Args.h"

namespace zelsim {

class Host;

using HostEventHandler = void (*)(Host&, const Args&);

// The handler of the event of that name, for a caller that looks it up once; nullptr when
// it is not one of these.
HostEventHandler FindHostEvent(std::string_view name);

// Answers the event of that name; false when it is not one of these.
bool AnswerHostEvent(Host& host, const std::string& name, const Args& args);

}  // namespace zelsim
