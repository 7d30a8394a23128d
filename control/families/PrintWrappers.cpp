// Family 11, printing: for each printing event a get form (Mode 0), whose Booleans receive
// the host's answers, and a set form (Mode 1), which sends the caller's.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

namespace {

// Reads and writes the host's print settings through one event per setting, with the mode in the
// first slot telling the host which is wanted. A get form passes zeroed locals for the Booleans,
// then converts the answers to VbBool; numbers go straight into the caller's variables. A set form
// sends the same slots filled from its arguments. Each pair must therefore keep the same slot
// order and flag widths. When the gate refuses, nothing is raised and the outputs keep their old
// values.
constexpr int32_t kGetMode = 0;
constexpr int32_t kSetMode = 1;

}  // namespace

void ZelOptCmd120::ZelPrintColor_Get(int32_t& ColorMode, VbBool& widthColor) {
    if (!Passes(*this, kGate2028)) return;
    int16_t nWidthColor = 0;
    Raise(Event::ZelPrintColor, {Fixed32(kGetMode), ColorMode, nWidthColor});
    // Runs after Raise, since nWidthColor holds the answer only then. Any nonzero value counts as
    // true, so 1 and -1 are treated alike.
    widthColor = ToVbBool(nWidthColor != 0);
}

void ZelOptCmd120::ZelPrintColor_Set(int32_t& ColorMode, bool widthColor) {
    if (!Passes(*this, kGate2028)) return;
    Raise(Event::ZelPrintColor, {Fixed32(kSetMode), ColorMode, Flag16(widthColor)});
}

void ZelOptCmd120::ZelPrintMargin_Get(VbBool& room, double& dBottom, double& dLeft, double& dRight,
                                      double& dTop) {
    if (!Passes(*this, kGate2028)) return;
    // This flag is 32 bits wide, unlike the 16-bit flags of the other print events; the set form
    // matches it with Flag32.
    int32_t nRoom = 0;
    Raise(Event::ZelPrintMargin, {Fixed32(kGetMode), nRoom, dBottom, dLeft, dRight, dTop});
    room = ToVbBool(nRoom != 0);
}

void ZelOptCmd120::ZelPrintMargin_Set(bool room, double& dBottom, double& dLeft, double& dRight,
                                      double& dTop) {
    if (!Passes(*this, kGate2028)) return;
    Raise(Event::ZelPrintMargin, {Fixed32(kSetMode), Flag32(room), dBottom, dLeft, dRight, dTop});
}

void ZelOptCmd120::ZelPrintScale_Get(int32_t& ScaleMode, double& PlotScalePrint, VbBool& divide,
                                     double& OverWrapPrint) {
    if (!Passes(*this, kGate2028)) return;
    // nPrintDivide sits between the two doubles in the event, in the same slot that the set form
    // fills with Flag16(divide).
    int16_t nPrintDivide = 0;
    Raise(Event::ZelPrintScale,
          {Fixed32(kGetMode), ScaleMode, PlotScalePrint, nPrintDivide, OverWrapPrint});
    divide = ToVbBool(nPrintDivide != 0);
}

void ZelOptCmd120::ZelPrintScale_Set(int32_t& ScaleMode, double& PlotScalePrint, bool divide,
                                     double& OverWrapPrint) {
    if (!Passes(*this, kGate2028)) return;
    Raise(Event::ZelPrintScale,
          {Fixed32(kSetMode), ScaleMode, PlotScalePrint, Flag16(divide), OverWrapPrint});
}

// The host speaks of "no print lock"; the caller's first Boolean is the lock itself.
void ZelOptCmd120::ZelPrintMode_Get(VbBool& printLocked, VbBool& reduce, VbBool& quick,
                                    VbBool& rotate90) {
    if (!Passes(*this, kGate2028)) return;
    // Because of the inversion below, these zeros are not neutral: if the host writes nothing,
    // printLocked comes out true and the other three false.
    int16_t nNoPrintLock = 0, nPrintReduce = 0, nPrintQuick = 0, nRotate90 = 0;
    Raise(Event::ZelPrintMode,
          {Fixed32(kGetMode), nNoPrintLock, nPrintReduce, nPrintQuick, nRotate90});
    // Inverted on purpose: an answer of 1, no lock, gives false, and 0 gives true.
    printLocked = ToVbBool(nNoPrintLock == 0);
    reduce = ToVbBool(nPrintReduce != 0);
    quick = ToVbBool(nPrintQuick != 0);
    rotate90 = ToVbBool(nRotate90 != 0);
}

void ZelOptCmd120::ZelPrintMode_Set(bool printLocked, bool reduce, bool quick, bool rotate90) {
    if (!Passes(*this, kGate2028)) return;
    // The inverse of the get form: printLocked true is sent as a false flag. Both inversions must
    // stay together, or a value read and then set again would flip the lock.
    Raise(Event::ZelPrintMode, {Fixed32(kSetMode), Flag16(!printLocked), Flag16(reduce),
                                Flag16(quick), Flag16(rotate90)});
}

void ZelOptCmd120::ZelPrintPosition_Get(int32_t& PositionFlag, int32_t& nPosition) {
    if (!Passes(*this, kGate2028)) return;
    // Both values are int32_t already, so the host writes into the caller's variables and no
    // conversion follows.
    Raise(Event::ZelPrintPosition, {Fixed32(kGetMode), PositionFlag, nPosition});
}

void ZelOptCmd120::ZelPrintPosition_Set(int32_t& PositionFlag, int32_t& nPosition) {
    if (!Passes(*this, kGate2028)) return;
    // Differs from the get form in the mode alone; here the two variables must hold the wanted
    // values beforehand.
    Raise(Event::ZelPrintPosition, {Fixed32(kSetMode), PositionFlag, nPosition});
}

void ZelOptCmd120::ZelPrintArea_Get(VbBool& area, double& dPrintX1, double& dPrintY1,
                                    double& dPrintX2, double& dPrintY2) {
    if (!Passes(*this, kGate2028)) return;
    int16_t nPrintArea = 0;
    Raise(Event::ZelPrintArea,
          {Fixed32(kGetMode), nPrintArea, dPrintX1, dPrintY1, dPrintX2, dPrintY2});
    // The coordinates are written by the host directly, so this flag is the one answer that needs
    // converting.
    area = ToVbBool(nPrintArea != 0);
}

void ZelOptCmd120::ZelPrintArea_Set(bool area, double& dPrintX1, double& dPrintY1, double& dPrintX2,
                                    double& dPrintY2) {
    if (!Passes(*this, kGate2028)) return;
    Raise(Event::ZelPrintArea,
          {Fixed32(kSetMode), Flag16(area), dPrintX1, dPrintY1, dPrintX2, dPrintY2});
}

}  // namespace pelmora
