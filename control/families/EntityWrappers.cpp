// Family 5, drawing entities: creation, transformation, flags, drawing, extents, date
// stamps, measures and the undo history.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

// Turns calls on drawing entities into events that Raise sends to the host, with the arguments in
// the order the event expects. Results come back by reference: a local starts at 0, travels in the
// last slot and is returned after Raise. The creation calls first hand that number to StampAndDraw
// and return its answer. Where an event has a slot the caller is not asked about, a constant fills
// it. Calls behind a gate return before raising when Passes refuses, so the caller's variables
// stay as they were.
int32_t ZelOptCmd120::ZelGetiendp() {
    int32_t iendp = 0;
    Raise(Event::ZelGetiendp, {iendp});
    return iendp;
}

// ---- Creation: the new entity's number; date-stamped and drawn when accepted ---------

int32_t ZelOptCmd120::ZelSetLine(double& x1, double& y1, double& x2, double& y2) {
    int32_t position = 0;
    // Both zeros follow the second point here, whereas the extents events want a zero after each
    // point. The slots are positional, so the two layouts cannot be swapped.
    Raise(Event::ZelSetLine, {x1, y1, x2, y2, Zero<double>(), Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetCircle(double& x, double& y, double& r) {
    int32_t position = 0;
    // Two zero slots are sent although one point is given, which puts position in the sixth slot.
    Raise(Event::ZelSetCircle, {x, y, r, Zero<double>(), Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetArc(double& x, double& y, double& r, double& s, double& e) {
    int32_t position = 0;
    Raise(Event::ZelSetArc, {x, y, r, s, e, Zero<double>(), Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetNumText(double& Value, double& x0, double& y0, double& h,
                                    double& kaiten, int16_t& genten) {
    int32_t position = 0;
    // The event takes genten in a wider type than the caller's int16_t, hence Widened. No zero
    // slots belong to this event.
    Raise(Event::ZelSetNumText, {Value, x0, y0, h, kaiten, Widened(genten), position});
    return StampAndDraw(position);
}

// The dimension forms put dimension first and then repeat the slots of the plain form. A point has
// a single zero slot.
int32_t ZelOptCmd120::ZelSetDimPoint(int32_t& dimension, double& x, double& y) {
    int32_t position = 0;
    Raise(Event::ZelSetDimPoint, {dimension, x, y, Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetDimLine(int32_t& dimension, double& x1, double& y1, double& x2,
                                    double& y2) {
    int32_t position = 0;
    Raise(Event::ZelSetDimLine,
          {dimension, x1, y1, x2, y2, Zero<double>(), Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetDimCircle(int32_t& dimension, double& x, double& y, double& r) {
    int32_t position = 0;
    Raise(Event::ZelSetDimCircle, {dimension, x, y, r, Zero<double>(), Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetDimArc(int32_t& dimension, double& x, double& y, double& r, double& s,
                                   double& e) {
    int32_t position = 0;
    Raise(Event::ZelSetDimArc,
          {dimension, x, y, r, s, e, Zero<double>(), Zero<double>(), position});
    return StampAndDraw(position);
}

int32_t ZelOptCmd120::ZelSetDimText(int32_t& dimension, double& Value, double& x0, double& y0,
                                    double& h, double& kaiten, int16_t& genten, int16_t& item) {
    int32_t position = 0;
    // The slots between dimension and item match those of ZelSetNumText. The extra item is an
    // int16_t and is widened like genten.
    Raise(Event::ZelSetDimText,
          {dimension, Value, x0, y0, h, kaiten, Widened(genten), Widened(item), position});
    return StampAndDraw(position);
}

// ---- Transformation, flags and drawing ----------------------------------------------

void ZelOptCmd120::ZelMovePrimitive(int32_t& n, double& x, double& y) {
    Raise(Event::ZelMovePrimitive, {n, x, y, Zero<double>()});
}

void ZelOptCmd120::ZelScalePrimitive(int32_t& n, double& xo, double& yo, double& xs, double& ys) {
    // Both groups end in a constant 0: xo 10, yo 20, xs 2, ys 3 go out as 10, 20, 0, 2, 3, 0 after
    // n.
    Raise(Event::ZelScalePrimitive, {n, xo, yo, Zero<double>(), xs, ys, Zero<double>()});
}

void ZelOptCmd120::ZelRotatePrimitive(int32_t& n, double& xo, double& yo, double& angle, double& cs,
                                      double& ss) {
    // angle, cs and ss go out as three separate values. Nothing here derives one from another or
    // checks that they agree.
    Raise(Event::ZelRotatePrimitive, {n, xo, yo, Zero<double>(), angle, cs, ss});
}

void ZelOptCmd120::ZelSetFlag(int32_t& n, int32_t& FlagBit, bool Switch) {
    Raise(Event::ZelSetFlag, {n, FlagBit, Flag16(Switch)});
}

// The count comes from the host through amount. It stays 0 if the host writes nothing.
int32_t ZelOptCmd120::ZelSetFlagAfter(int32_t& nAfter, int32_t& flag, bool Switch) {
    int32_t amount = 0;
    Raise(Event::ZelSetFlagAfter, {nAfter, flag, Flag16(Switch), amount});
    return amount;
}

bool ZelOptCmd120::ZelCheckFlag(int32_t& n, int32_t& FlagBit) {
    int16_t result = 0;
    Raise(Event::ZelCheckFlag, {n, FlagBit, result});
    // Exactly 1 means set. An answer of -1 would read as false here, unlike in ZelPtInPolyline.
    return result == 1;
}

void ZelOptCmd120::ZelDrawObject(int32_t& n, bool Draw) {
    Raise(Event::ZelDrawObject, {n, Flag16(Draw)});
}

void ZelOptCmd120::ZelDrawHighlight(int32_t& n) {
    // The second argument is fixed at 1, so this call offers no switch as ZelDrawObject and
    // ZelDrawCtrlBox do.
    Raise(Event::ZelDrawHighlight, {n, Fixed16(1)});
}

void ZelOptCmd120::ZelDrawCtrlBox(int32_t& n, bool Draw) {
    Raise(Event::ZelDrawCtrlBox, {n, Flag16(Draw)});
}

void ZelOptCmd120::ZelCheckMinmax(double& xmin, double& ymin, double& xmax, double& ymax,
                                  bool bLayer, int32_t& nStart, bool bArcCenter, bool bBlockIns) {
    // The event order differs from the parameter order: the options and nStart come first, then
    // the extents, with a zero after each x, y pair.
    Raise(Event::ZelCheckMinmax, {Flag16(bLayer), nStart, Flag16(bArcCenter), Flag16(bBlockIns),
                                  xmin, ymin, Zero<double>(), xmax, ymax, Zero<double>()});
}

void ZelOptCmd120::ZelCheckMinmaxXYZ(double& x, double& y) {
    Raise(Event::ZelCheckMinmaxXYZ, {x, y, Zero<double>()});
}

void ZelOptCmd120::ZelPackData() {
    Raise(Event::ZelPackData, {});
}

// ---- Date stamps ---------------------------------------------------------------------

void ZelOptCmd120::ZelSetCreateDate(int32_t& n) {
    // The caller passes just the entity number. The second slot is a constant 1, as in the two
    // delete-date calls below.
    Raise(Event::ZelSetCreateDate, {n, Fixed32(1)});
}

void ZelOptCmd120::ZelSetDeleteDate(int32_t& n) {
    Raise(Event::ZelSetDeleteDate, {n, Fixed32(1)});
}

void ZelOptCmd120::ZelSetDeleteDateSelectedData() {
    // The selection stands in for the entity number, so the constant is the sole argument.
    Raise(Event::ZelSetDeleteDateSelectedData, {Fixed32(1)});
}

// ---- Measures, search and the undo history ------------------------------------------

double ZelOptCmd120::ZelGetAreaPrimitive(int32_t& n) {
    // A return of 0 can be a real measure or mean that the host left area untouched; the two look
    // the same to the caller.
    double area = 0;
    Raise(Event::ZelGetAreaPrimitive, {n, area});
    return area;
}

double ZelOptCmd120::ZelGetLengthPrimitive(int32_t& n) {
    double length = 0;
    Raise(Event::ZelGetLengthPrimitive, {n, length});
    return length;
}

bool ZelOptCmd120::ZelPtInPolyline(int32_t& n, double& x0, double& y0) {
    int16_t result = 0;
    Raise(Event::ZelPtInPolyline, {n, x0, y0, result});
    // Any nonzero answer counts as inside, so both 1 and -1 give true.
    return result != 0;
}

int32_t ZelOptCmd120::ZelSearchNewDimNo(int32_t& nStart) {
    int32_t nFind = 0;
    Raise(Event::ZelSearchNewDimNo, {nStart, nFind});
    return nFind;
}

void ZelOptCmd120::ZelGetMinmaxPrimitive(int32_t& n, double& xmin, double& ymin, double& xmax,
                                         double& ymax, bool ArcCenter, bool BlockIns) {
    // A refused gate leaves the four extents at the caller's own values, and the void return does
    // not tell. Callers should not read them as fresh results without knowing the gate passes.
    if (!Passes(*this, kGate2017)) return;
    // Extents first and options last, the reverse of ZelCheckMinmax.
    Raise(Event::ZelGetMinmaxPrimitive, {n, xmin, ymin, Zero<double>(), xmax, ymax, Zero<double>(),
                                         Flag16(ArcCenter), Flag16(BlockIns)});
}

void ZelOptCmd120::ZelUndo() {
    // With no return value or output argument, the caller cannot learn from this call whether the
    // gate refused it.
    if (!Passes(*this, kGate2017)) return;
    Raise(Event::ZelUndo, {});
}

void ZelOptCmd120::ZelRedo() {
    if (!Passes(*this, kGate2017)) return;
    Raise(Event::ZelRedo, {});
}

std::string ZelOptCmd120::ZelSetDimentionText(double& Value, bool nRound, bool nComma,
                                              bool nHideZero, int32_t& nodec, int32_t& Unit) {
    std::string result;
    // The empty string returned on refusal is the same value the caller gets when the host writes
    // no text.
    if (!Passes(*this, kGate2033)) return result;
    // The three switches travel as 32-bit flags in this event, not as the 16-bit ones used by the
    // other entity events.
    Raise(Event::ZelSetDimentionText,
          {Value, Flag32(nRound), Flag32(nComma), Flag32(nHideZero), nodec, Unit, result});
    return result;
}

}  // namespace pelmora
