// Answers for every event the command does not rely on, made from the event's declared
// parameters rather than written per event: a parameter named result answers success (1),
// every other argument keeps what the control put in it. Two host stores are kept behind
// their families: the profile strings (section and key to a text or number) and the
// value-array buffer (entries of six doubles).
#pragma once

#include "abi/Args.h"
#include "bridge/Catalogue.h"

namespace zelsim {

class Host;

void AnswerGeneric(Host& host, const EventInfo& event, const Args& args);

}  // namespace zelsim
