// Family 1, pointing input and command flow: the wrappers beyond those the measurement
// command uses.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

// The list is positional and has to follow the event's parameter order. The control's own members
// go by reference, so what the host writes lands in the control; the five Booleans go as the
// 16-bit copies in flags, and a write to those stays in flags without reaching the control.
void wrappers::RaiseGcinSettings(ZelOptCmd120& c, Event event, GcinFlags& flags) {
    c.Raise(event, {c.msg,          flags.snap,
                    flags.buttonUp, c.Cursor,
                    c.Rubber,       c.nDrag,
                    c.CursorColor,  c.CursorStyle,
                    c.CursorWidth,  c.RubberColor,
                    c.RubberStyle,  c.RubberWidth,
                    c.DragColor,    c.DragStyle,
                    c.DragWidth,    c.sizeX,
                    c.sizeY,        c.x0,
                    c.y0,           c.x1,
                    c.y1,           flags.ctrlIgnoreStrictSnap,
                    flags.stream,   flags.autoDrag});
}

void ZelOptCmd120::ZelSelectStart() {
    Raise(Event::ZelSelectStart, {});
}

void ZelOptCmd120::ZelGCIN2() {
    // The same settings as ZelGCINStart, without ZelPreGCINStart.
    GcinFlags flags(*this);
    // The settings go out before the result is asked for; the later events read what this input
    // produced.
    RaiseGcinSettings(*this, Event::ZelGCIN2, flags);
    // The result of the input, straight into the properties.
    Raise(Event::ZelGetGCIN2Value, {mcx, mcy, mcxUp, mcyUp, gcx, gcy, gcxUp, gcyUp, dcx, dcy, dcxUp,
                                    dcyUp, sw, nFlags, nFlagsUp, key, str});
    // The third argument is a temporary: the host may write to it, but the value is dropped.
    Raise(Event::ZelGetActiveZelwinTitle, {ZelwinDocName, ZelwinViewName, Zero<int16_t>()});
    Raise(Event::ZelGetRestGCIN,
          {vcx, vcy, vcxUp, vcyUp, dcz, dczUp, gcz, gczUp, scx, scy, scz, scxUp, scyUp, sczUp});
}

int16_t ZelOptCmd120::ZelSelect2(int32_t& nPack, int32_t& nSelect) {
    // Starts at 0, so this is what the caller gets when no sink answers.
    int16_t result = 0;
    Raise(Event::ZelSelect2, {nPack, nSelect, result});
    return result;
}

// The corners are passed as the caller's own variables, so the host can change them.
void ZelOptCmd120::ZelGRectangleDraft(double& x1, double& y1, double& x2, double& y2) {
    Raise(Event::ZelGRectangleDraft, {x1, y1, x2, y2});
}

void ZelOptCmd120::ZelMakeShiftRubberSnap(double& x0, double& y0, double& x1, double& y1, double& x,
                                          double& y) {
    Raise(Event::ZelMakeShiftRubberSnap, {x0, y0, x1, y1, x, y});
}

void ZelOptCmd120::ZelMakeShiftRectSnap(double& x0, double& y0, double& x1, double& y1, double& x,
                                        double& y) {
    Raise(Event::ZelMakeShiftRectSnap, {x0, y0, x1, y1, x, y});
}

void ZelOptCmd120::ZelWaitCursor(bool sw) {
    // On a host older than the gate the event is not raised; the gate call has already shown its
    // message.
    if (!Passes(*this, kGate2019)) return;
    Raise(Event::ZelWaitCursor, {Flag16(sw)});
}

bool ZelOptCmd120::ZelGetAsyncKeyState(int16_t& nVirtKey) {
    if (!Passes(*this, kGate2019)) return false;
    int16_t result = 0;
    Raise(Event::ZelGetAsyncKeyState, {nVirtKey, result});
    // Only exactly 1 counts as pressed; any other answer, -1 included, gives false, as does a
    // failed gate.
    return result == 1;
}

void ZelOptCmd120::ZelGetMouseEvent(bool getMouseEvent) {
    if (!Passes(*this, kGate2019)) return;
    Raise(Event::ZelGetMouseEvent, {Flag16(getMouseEvent)});
}

void ZelOptCmd120::ZelGetKeyEvent(bool getKeyEvent) {
    if (!Passes(*this, kGate2019)) return;
    Raise(Event::ZelGetKeyEvent, {Flag16(getKeyEvent)});
}

void ZelOptCmd120::ZelInterruptExec(std::string& CommandName, bool exitCommand, int32_t& Mode) {
    if (!Passes(*this, kGate2019)) return;
    // CommandName and Mode can come back changed by the host, while exitCommand goes as a 1 or 0
    // whose changes are lost.
    Raise(Event::ZelInterruptExec, {CommandName, Flag16(exitCommand), Mode});
}

void ZelOptCmd120::ZelClearKeyBuf() {
    // Needs a later host than the 2019 wrappers above, so it can be refused where those still
    // work.
    if (!Passes(*this, kGate2020)) return;
    Raise(Event::ZelClearKeyBuf, {});
}

}  // namespace pelmora
