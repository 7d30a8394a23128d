// The entity list routines: a multi-part entity of the host read into entityList, and
// entityList written back as a new multi-part entity. Both go through the data wrappers
// of the control they are given, so currentEntity holds the last record they moved.
#pragma once

#include <cstdint>

#include "control/ZelOptCmd120.h"

namespace pelmora {

// Reads the entity at start; its ndata k gives the number of data slots from start on.
// entityList becomes k + 1 empty slots, then each of the k entities that is not of kind
// 254 or 255 is copied into the next slot from 0. Returns the count copied. A negative
// ndata fails with error 9 and leaves entityList as it was.
int32_t ReadEntityList(ZelOptCmd120& control, int32_t& start);

// Adds the records of entityList that slot 0's ndata spans (kinds 2 and 10 one unit each,
// kind 4 two) as new entities: slot 0 with ndata := the units counted, the others with
// bit value 8 added to their flag. Returns the number of the first, or -1 without adding
// anything when a record of another kind is among them. A list shorter than the span
// fails with error 9.
int32_t WriteEntityList(ZelOptCmd120& control);

}  // namespace pelmora
