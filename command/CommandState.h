// The measurement command's state: one instance for the loaded library, shared by the
// command routines and its dialogs, which report their outcome in the three flags. It
// outlives a run of the command: what StartCommand does not reset keeps the value of the
// previous run until it is overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command/MeasuredPoint.h"

namespace pelmora {

class ZelOptCmd120;

// Flags hold true as -1 and false as 0.
inline constexpr int16_t kFlagTrue = -1;
inline constexpr int16_t kFlagFalse = 0;

struct CommandState {
    // The control of the running command, not owned; nullptr outside a run.
    ZelOptCmd120* host = nullptr;

    // The measurement store: the first pointCount elements of points are in use.
    std::vector<MeasuredPoint> points;
    int32_t pointCount = 0;

    int16_t startDialogAccepted = kFlagFalse;      // start dialog closed with OK
    int16_t referenceDialogAccepted = kFlagFalse;  // reference dialog closed with OK
    int16_t continueMeasuring = kFlagFalse;        // results table closed with "続行"

    int16_t referenceMethod = 0;  // 1 = rotation angle and origin, 2 = two known points
    int16_t pickStep = 0;         // which pick the state machine waits for
    int16_t namingMode = 0;       // 0 = namePrefix + number, 1 = typed for each point
    std::string namePrefix;

    // The reference: survey metres (X northing, Y easting), rotation in decimal degrees.
    std::string knownName1;
    double knownX1 = 0.0;
    double knownY1 = 0.0;
    double rotationAngle = 0.0;
    std::string knownName2;
    double knownX2 = 0.0;
    double knownY2 = 0.0;

    // Drawing millimetres picked for the reference points and the latest measurement.
    double drawX1 = 0.0;
    double drawY1 = 0.0;
    double drawX2 = 0.0;
    double drawY2 = 0.0;
    double pickX = 0.0;
    double pickY = 0.0;
};

// The library's one instance.
CommandState& GetCommandState();

// Back to the state of a freshly loaded library. For tests only.
void ResetCommandStateForTests();

}  // namespace pelmora
