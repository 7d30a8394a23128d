// Family 7, the work buffer: its entities, and the moves between the buffer, the drawing
// data and the pointing-input drag entities.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

// Drives the host's work buffer through events; the entities themselves are held by the host, and
// nothing is cached here between calls. A method with a result puts a zeroed local among the
// event's arguments and returns what the host left there, so 0 or false also stands for an
// unanswered event or a refused gate. Most methods raise a single event, but the moves into the
// drawing data and the polygon clipping raise several whose order matters. Slots the caller has no
// parameter for are filled with temporaries.
int32_t ZelOptCmd120::ZelCopySelectedDataWBZ() {
    int32_t amount = 0;
    Raise(Event::ZelCopySelectedDataWBZ, {amount});
    return amount;
}

void ZelOptCmd120::ZelInitWBZ() {
    Raise(Event::ZelInitWBZ, {});
}

int32_t ZelOptCmd120::ZelGetnWBZ() {
    int32_t m_nSelect = 0;
    Raise(Event::ZelGetnWBZ, {m_nSelect});
    return m_nSelect;
}

// ---- Creation in the buffer: the new entity's number, nothing raised after it --------

int32_t ZelOptCmd120::ZelSetPointWBZ(double& x, double& y) {
    int32_t position = 0;
    // The event has a slot between y and the result that this two-dimensional call does not offer;
    // it goes out as 0 and the host's write to it is dropped.
    Raise(Event::ZelSetPointWBZ, {x, y, Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetLineWBZ(double& x1, double& y1, double& x2, double& y2) {
    int32_t position = 0;
    // The two zeros follow both coordinate pairs instead of standing inside them, so the order is
    // x1, y1, x2, y2, 0, 0, result.
    Raise(Event::ZelSetLineWBZ, {x1, y1, x2, y2, Zero<double>(), Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetCircleWBZ(double& x, double& y, double& r) {
    int32_t position = 0;
    Raise(Event::ZelSetCircleWBZ, {x, y, r, Zero<double>(), Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetArcWBZ(double& x, double& y, double& r, double& s, double& e) {
    int32_t position = 0;
    Raise(Event::ZelSetArcWBZ, {x, y, r, s, e, Zero<double>(), Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetTextWBZ(std::string& text, double& x0, double& y0, double& h,
                                    double& kaiten, int16_t& genten) {
    int32_t position = 0;
    // The event wants 32 bits for genten, so a widened copy goes out. The host can change the
    // caller's text and doubles through their references, but not genten.
    Raise(Event::ZelSetTextWBZ, {text, x0, y0, h, kaiten, Widened(genten), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetNumTextWBZ(double& Value, double& x0, double& y0, double& h,
                                       double& kaiten, int16_t& genten) {
    int32_t position = 0;
    Raise(Event::ZelSetNumTextWBZ, {Value, x0, y0, h, kaiten, Widened(genten), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetDimPointWBZ(int32_t& dimension, double& x, double& y) {
    int32_t position = 0;
    Raise(Event::ZelSetDimPointWBZ, {dimension, x, y, Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetDimLineWBZ(int32_t& dimension, double& x1, double& y1, double& x2,
                                       double& y2) {
    int32_t position = 0;
    // Same layout as the plain line event with dimension put in front; the result stays last.
    Raise(Event::ZelSetDimLineWBZ,
          {dimension, x1, y1, x2, y2, Zero<double>(), Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetDimCircleWBZ(int32_t& dimension, double& x, double& y, double& r) {
    int32_t position = 0;
    Raise(Event::ZelSetDimCircleWBZ,
          {dimension, x, y, r, Zero<double>(), Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetDimArcWBZ(int32_t& dimension, double& x, double& y, double& r,
                                      double& s, double& e) {
    int32_t position = 0;
    Raise(Event::ZelSetDimArcWBZ,
          {dimension, x, y, r, s, e, Zero<double>(), Zero<double>(), position});
    return position;
}

int32_t ZelOptCmd120::ZelSetDimTextWBZ(int32_t& dimension, double& Value, double& x0, double& y0,
                                       double& h, double& kaiten, int16_t& genten, int16_t& item) {
    int32_t position = 0;
    // Both 16-bit parameters are widened into copies, so of the inputs only dimension and the
    // doubles can be changed by the host.
    Raise(Event::ZelSetDimTextWBZ,
          {dimension, Value, x0, y0, h, kaiten, Widened(genten), Widened(item), position});
    return position;
}

// ---- Transformation and drawing ------------------------------------------------------

void ZelOptCmd120::ZelMoveWBZ(double& x, double& y) {
    // The move is limited to x and y: the third offset is always 0.
    Raise(Event::ZelMoveWBZ, {x, y, Zero<double>()});
}

void ZelOptCmd120::ZelScaleWBZ(double& xo, double& yo, double& zo, double& xs, double& ys,
                               double& zs) {
    Raise(Event::ZelScaleWBZ, {xo, yo, zo, xs, ys, zs});
}

void ZelOptCmd120::ZelRotateWBZ(double& xo, double& yo, double& zo, double& angle, double& cs,
                                double& ss) {
    Raise(Event::ZelRotateWBZ, {xo, yo, zo, angle, cs, ss});
}

void ZelOptCmd120::ZelDrawWBZ(int32_t& n, bool Draw) {
    // n goes by reference and may come back changed; Draw goes as a 16-bit 1 or 0.
    Raise(Event::ZelDrawWBZ, {n, Flag16(Draw)});
}

void ZelOptCmd120::ZelCheckMinmaxWBZ(int16_t& bLayer, int32_t& nStart, double& xmax, double& xmin,
                                     double& ymax, double& ymin) {
    // Each axis has its maximum before its minimum, the reverse of ZelGetWindowExtents, so swapped
    // arguments would compile unnoticed. Here the 16-bit bLayer is passed directly, not widened.
    Raise(Event::ZelCheckMinmaxWBZ, {bLayer, nStart, xmax, xmin, ymax, ymin});
}

// ---- Into the drawing data -----------------------------------------------------------

int32_t ZelOptCmd120::ZelAddWBZtoData(bool cRef, bool cDim, bool cPac) {
    int32_t iendp = 0;
    // Must come before the add: afterwards the old end could no longer be told from the new one.
    // If the end was 120, the date event below gets 120 and 1.
    Raise(Event::ZelGetiendp, {iendp});
    int32_t amount = 0;
    Raise(Event::ZelAddWBZtoData, {Flag16(cRef), Flag16(cDim), Flag16(cPac), amount});
    // Everything after the old end of the data is new.
    Raise(Event::ZelSetCreateDateAfter, {Temp<int32_t>(iendp), Fixed32(1)});
    return amount;
}

int32_t ZelOptCmd120::ZelAddGCINDragtoData(bool cRef, bool cDim, bool cPac) {
    int32_t iendp = 0;
    Raise(Event::ZelGetiendp, {iendp});
    int32_t amount = 0;
    Raise(Event::ZelAddGCINDragtoData, {Flag16(cRef), Flag16(cDim), Flag16(cPac), amount});
    // A copy of iendp goes out, so a host that writes to this argument cannot shift the start that
    // ZelSetFlagAfter needs below.
    Raise(Event::ZelSetCreateDateAfter, {Temp<int32_t>(iendp), Fixed32(1)});
    // Select exactly the new entities, draw them, and leave nothing selected.
    Raise(Event::ZelAllSelect, {Zero<int16_t>(), Zero<int16_t>()});
    // The same amount variable: what the host answers here is the result.
    Raise(Event::ZelSetFlagAfter, {Temp<int32_t>(iendp), Fixed32(1), Fixed16(1), amount});
    // Has to run between the flagging and the final clearing, since it works on whatever is
    // selected at that moment.
    Raise(Event::ZelDrawSelectedData, {Zero<int16_t>(), Fixed16(1), Zero<int32_t>()});
    Raise(Event::ZelAllSelect, {Zero<int16_t>(), Zero<int16_t>()});
    return amount;
}

// The Variant is made from a 32-bit count, so an unanswered event gives 0, not an empty Variant.
Variant ZelOptCmd120::ZelCopyWBZtoGCINDrag() {
    int32_t amount = 0;
    Raise(Event::ZelCopyWBZtoGCINDrag, {amount});
    return amount;
}

Variant ZelOptCmd120::ZelCopyGCINDragtoWBZ() {
    int32_t amount = 0;
    Raise(Event::ZelCopyGCINDragtoWBZ, {amount});
    return amount;
}

// ---- Measures and search -------------------------------------------------------------

double ZelOptCmd120::ZelGetAreaPrimitiveWBZ(int32_t& n) {
    double area = 0;
    Raise(Event::ZelGetAreaPrimitiveWBZ, {n, area});
    return area;
}

double ZelOptCmd120::ZelGetLengthPrimitiveWBZ(int32_t& n) {
    double length = 0;
    Raise(Event::ZelGetLengthPrimitiveWBZ, {n, length});
    return length;
}

bool ZelOptCmd120::ZelPtInPolylineWBZ(int32_t& n, double& x0, double& y0) {
    int16_t result = 0;
    Raise(Event::ZelPtInPolylineWBZ, {n, x0, y0, result});
    // Any non-zero answer counts as true, so both 1 and -1 do, unlike the test for exactly 1 in
    // ZelPushActiveAtr.
    return result != 0;
}

bool ZelOptCmd120::ZelDeleteDataWBZ(int32_t& n) {
    // A refused gate returns false, the same as a host that answers 0, so the caller cannot tell
    // the two apart.
    if (!Passes(*this, kGate2017)) return false;
    int16_t result = 0;
    Raise(Event::ZelDeleteDataWBZ, {n, result});
    return result != 0;
}

int32_t ZelOptCmd120::ZelClipByRecttoWBZ(double& x0, double& y0, double& x1, double& y1, bool cut,
                                         bool select) {
    if (!Passes(*this, kGate2028)) return 0;
    int32_t ndata = 0;
    // Two orders differ from what one might expect: the result slot comes first, not last, and
    // select goes before cut although the parameters are cut, then select.
    Raise(Event::ZelClipByRecttoWBZ, {ndata, x0, y0, x1, y1, Flag16(select), Flag16(cut)});
    return ndata;
}

void ZelOptCmd120::ZelChangeSelectedAtrWBZ(int32_t& AtrMode, int32_t& AtrValue) {
    if (!Passes(*this, kGate2033)) return;
    Raise(Event::ZelChangeSelectedAtrWBZ, {AtrMode, AtrValue});
}

int32_t ZelOptCmd120::ZelSearchByAttribWBZ(int32_t& AtrMode, int32_t& AtrValue, int32_t& nStart) {
    if (!Passes(*this, kGate2033)) return 0;
    int32_t result = 0;
    Raise(Event::ZelSearchByAttribWBZ, {AtrMode, AtrValue, nStart, result});
    return result;
}

int32_t ZelOptCmd120::ZelSearchByMultiAttribWBZ(int32_t& nStart, int32_t& atrid, int32_t& AtrLayer,
                                                int32_t& AtrColor, int32_t& AtrLtype,
                                                int32_t& AtrWidth, int32_t& AtrPage,
                                                int32_t& AtrGroup, int32_t& AtrDim) {
    if (!Passes(*this, kGate2039)) return 0;
    int32_t result = 0;
    // Twelve arguments for nine parameters: the result is added at the end, and the two slots
    // before AtrLayer and AtrColor are fixed at -1, which the caller cannot change.
    Raise(Event::ZelSearchByMultiAttribWBZ,
          {nStart, atrid, Fixed32(-1), AtrLayer, Fixed32(-1), AtrColor, AtrLtype, AtrWidth, AtrPage,
           AtrGroup, AtrDim, result});
    return result;
}

void ZelOptCmd120::ZelPackDataWBZ() {
    if (!Passes(*this, kGate2033)) return;
    Raise(Event::ZelPackDataWBZ, {});
}

int32_t ZelOptCmd120::ZelSearchPrimitiveWBZ(double& x, double& y, int16_t& sel, int16_t& locklayer,
                                            bool range, int32_t& start, bool nPackage) {
    if (!Passes(*this, kGate2034)) return 0;
    int32_t position = 0;
    // start goes by reference, so the host may move it on for a following search; sel and
    // locklayer go as widened copies and stay as the caller set them.
    Raise(Event::ZelSearchPrimitiveWBZ, {x, y, Widened(sel), Widened(locklayer), Flag16(range),
                                         start, Flag16(nPackage), position});
    return position;
}

int32_t ZelOptCmd120::ZelSearchPrimitiveModeWBZ(int32_t& Mode, double& x, double& y, int16_t& sel,
                                                int16_t& locklayer, bool range, int32_t& start,
                                                bool nPackage) {
    if (!Passes(*this, kGate2034)) return 0;
    int32_t position = 0;
    Raise(Event::ZelSearchPrimitiveModeWBZ, {Mode, x, y, Widened(sel), Widened(locklayer),
                                             Flag16(range), start, Flag16(nPackage), position});
    return position;
}

// Sends the polygon vertex by vertex, then asks for the clipping with ndata and the two flags.
// There is no gate. The flags travel as 32-bit values here, whereas ZelClipByRecttoWBZ sends
// 16-bit ones.
int32_t ZelOptCmd120::ZelClipByPolytoWBZ(int32_t& ndata, std::vector<double>& X,
                                         std::vector<double>& Y, bool cut, bool select) {
    int32_t nCut = cut ? 1 : 0, nSelect = select ? 1 : 0;
    // Raised before the count is checked, so it has already reached the host when LastIndex or the
    // bounds check throws.
    Raise(Event::ZelInitADouble, {});
    // For ndata 3 this is 2 and the loop runs for 0, 1 and 2. For 0 or an ordinary negative count
    // no vertex is sent, yet the clip event still goes out. The smallest 32-bit value throws an
    // overflow error.
    const int32_t last = LastIndex(ndata);
    for (int32_t i = 0; i <= last; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Guards both vectors against an ndata larger than their size. With ndata 4 and three
        // entries, three vertices have been sent when the fourth pass throws, and the clip event
        // is not raised.
        if (at >= X.size() || at >= Y.size()) throw RuntimeError(kErrSubscriptOutOfRange);
        // The vertices themselves go by reference: the host may adjust them.
        Raise(Event::ZelAddADouble, {X[at], Y[at], Zero<double>(), Zero<double>(), Zero<double>(),
                                     Zero<double>(), Zero<int32_t>()});
    }
    int32_t result = 0;
    // select precedes cut in the event, the reverse of the parameter order.
    Raise(Event::ZelClipByPolytoWBZ, {ndata, nSelect, nCut, result});
    return result;
}

int32_t ZelOptCmd120::ZelGetnSelectWBZ() {
    if (!Passes(*this, kGate2035)) return 0;
    int32_t m_nSelect = 0;
    Raise(Event::ZelGetnSelectWBZ, {m_nSelect});
    return m_nSelect;
}

int32_t ZelOptCmd120::ZelAddDatatoWBZ(int32_t& n) {
    if (!Passes(*this, kGate2039)) return 0;
    int32_t result = 0;
    // n goes by reference, so the host can change the caller's variable as well as fill in the
    // result.
    Raise(Event::ZelAddDatatoWBZ, {n, result});
    return result;
}

}  // namespace pelmora
