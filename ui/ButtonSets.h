// The answers each message-box button set offers, written once for every runner: the
// scripted one checks a script's answer against it, and the real boxes build their buttons,
// default button and Esc from it.
#pragma once

#include <optional>
#include <span>

#include "ui/UiPort.h"

namespace pelmora::ui {

// In the order the box shows its buttons; the first is the default button.
std::span<const MsgAnswer> AnswersOf(MsgButtons buttons);

bool Offers(MsgButtons buttons, MsgAnswer answer);

// What Esc and the close box answer: Cancel where the set has it, else a lone OK; a set with
// neither (Abort, Retry, Ignore; Yes, No) cannot be dismissed without a choice.
std::optional<MsgAnswer> EscapeAnswer(MsgButtons buttons);

}  // namespace pelmora::ui
