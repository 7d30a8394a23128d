// The measuring step: a picked drawing point becomes a stored, named survey point with a
// marker and a name label in the drawing. Also the rotation of the two-known-points
// reference.
//
// A drawing point (x, y) in millimetres enters the survey frame as northing y/1000 and
// easting x/1000 (full scale, no drawing scale applied).
#pragma once

#include "command/CommandState.h"

namespace pelmora {

class ZelOptCmd120;

struct SurveyXY {
    double x = 0.0;  // northing, metres
    double y = 0.0;  // easting, metres
};

// The survey coordinates of a drawing point, relative to the reference in `state`
// (knownX1/knownY1 picked at drawX1/drawY1, turned by rotationAngle).
SurveyXY DrawingToSurvey(const CommandState& state, double drawX, double drawY);

// rotationAngle := drawing direction from known point 1 to 2 minus their survey
// direction, left unwrapped (between -360 and 360).
void DeriveRotationAngle(CommandState& state);

// Reads the pick (gcx, gcy) from `host`, appends and names the point, writes its marker
// and label as one new group after an undo step, then counts it (pointCount and pickStep
// up by one). Requesting the next input is the caller's. Raises RuntimeError 6 when a
// count would overflow; then neither count is changed. False when the host ended the
// command during the step (in the name box or one of its events): the step then stopped
// there, touching nothing more.
bool MeasurePoint(CommandState& state, ZelOptCmd120& host);

}  // namespace pelmora
