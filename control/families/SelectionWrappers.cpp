// Family 6, selection and search.
#include "control/VersionGate.h"
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

namespace {

// Hosts before this version know the search events only without the package choice. The
// wrappers choose by it silently: no gate, no message.
constexpr const char* kPackageSearchVersion = "2, 0, 2, 6";

bool HostSearchesPackages() {
    // Both versions are turned into numbers before comparing, and an equal version counts as new
    // enough. The host's version is asked for on each call, not cached here.
    return VersionNumber(hostVersion()) >= VersionNumber(kPackageSearchVersion);
}

}  // namespace

void ZelOptCmd120::ZelAllSelect(bool OnOff, bool Draw) {
    Raise(Event::ZelAllSelect, {Flag16(OnOff), Flag16(Draw)});
}

int32_t ZelOptCmd120::ZelGetnSelect() {
    int32_t m_nSelect = 0;
    // The count comes back through the event's single argument and stays 0 if the host writes
    // nothing.
    Raise(Event::ZelGetnSelect, {m_nSelect});
    return m_nSelect;
}

void ZelOptCmd120::ZelGetMinmaxSelected(double& xmin, double& ymin, double& xmax, double& ymax) {
    // Same extents layout as ZelGetMinmaxPrimitive, a zero after each pair, but closed by a
    // constant 32-bit 0 in place of the options.
    Raise(Event::ZelGetMinmaxSelected,
          {xmin, ymin, Zero<double>(), xmax, ymax, Zero<double>(), Zero<int32_t>()});
}

void ZelOptCmd120::ZelDeleteSelectedData() {
    // The event has one argument, for which the caller is given no choice; it is sent as 0.
    Raise(Event::ZelDeleteSelectedData, {Zero<int32_t>()});
}

void ZelOptCmd120::ZelDrawSelectedData(bool Highlight, bool Draw) {
    Raise(Event::ZelDrawSelectedData, {Flag16(Highlight), Flag16(Draw), Zero<int32_t>()});
}

int32_t ZelOptCmd120::ZelSearchPrimitive(double& x, double& y, int16_t& sel, int16_t& locklayer,
                                         bool range, int32_t& start, bool nPackage) {
    // The events take these two as 32-bit values, while the caller holds int16_t. The copies also
    // mean that nothing the host writes to these slots reaches sel or locklayer.
    int32_t wideSel = sel, wideLocklayer = locklayer;
    int16_t nRange = Flag(range);
    int32_t position = 0;
    // On an older host nPackage is dropped without notice, so a caller that depends on it cannot
    // tell from the result that it was ignored.
    if (!HostSearchesPackages()) {
        Raise(Event::ZelSearchPrimitive, {x, y, wideSel, wideLocklayer, nRange, start, position});
    } else {
        // The package choice is inserted just before position, so this list has eight slots where
        // the older event has seven.
        Raise(Event::ZelSearchPrimitivePackage,
              {x, y, wideSel, wideLocklayer, nRange, start, Flag16(nPackage), position});
    }
    return position;
}

int32_t ZelOptCmd120::ZelSearchPrimitiveMode(int32_t& Mode, double& x, double& y, int16_t& sel,
                                             int16_t& locklayer, bool range, int32_t& start,
                                             bool nPackage) {
    int32_t wideSel = sel, wideLocklayer = locklayer;
    int16_t nRange = Flag(range);
    int32_t position = 0;
    // Same choice between two events as in ZelSearchPrimitive, with Mode added as the first slot;
    // keep the two methods in step when the version rule changes.
    if (!HostSearchesPackages()) {
        Raise(Event::ZelSearchPrimitiveMode,
              {Mode, x, y, wideSel, wideLocklayer, nRange, start, position});
    } else {
        Raise(Event::ZelSearchPrimitiveModePackage,
              {Mode, x, y, wideSel, wideLocklayer, nRange, start, Flag16(nPackage), position});
    }
    return position;
}

void ZelOptCmd120::ZelSelectObject(double& x1, double& y1, double& x2, double& y2, int32_t& Mode) {
    if (!Passes(*this, kGate2029)) return;
    Raise(Event::ZelSelectObject, {x1, y1, x2, y2, Mode});
}

void ZelOptCmd120::ZelSearchSnap(double& x, double& y, double& px, double& py,
                                 int16_t& WakuIgnore) {
    if (!Passes(*this, kGate2029)) return;
    // A zero slot follows the second pair of coordinates, before WakuIgnore. If the gate refuses,
    // px and py still hold the caller's values.
    Raise(Event::ZelSearchSnap, {x, y, px, py, Zero<double>(), WakuIgnore});
}

// ---- Gate "2, 0, 3, 3" -----------------------------------------------------------------

namespace {

// The three area selections share their arguments and answer.
bool SelectArea(ZelOptCmd120& c, Event e, double& x1, double& y1, double& x2, double& y2,
                int32_t& Mode, bool Draw) {
    // Refusal gives false, which the caller cannot tell apart from an answer other than 1 from the
    // host.
    if (!Passes(c, kGate2033)) return false;
    int32_t result = 0;
    c.Raise(e, {x1, y1, x2, y2, Mode, Flag32(Draw), result});
    return result == 1;
}

// Shared by the text and entity searches by dimension, which differ in their event alone. It
// returns 0 when the gate refuses and also when the host leaves result untouched.
int32_t SearchDimension(ZelOptCmd120& c, Event e, int32_t& DimNo, int32_t& nStart) {
    if (!Passes(c, kGate2033)) return 0;
    int32_t result = 0;
    c.Raise(e, {DimNo, nStart, result});
    return result;
}

}  // namespace

bool ZelOptCmd120::ZelSelectWindow(double& x1, double& y1, double& x2, double& y2, int32_t& Mode,
                                   bool Draw) {
    // The gate check and the reading of the answer sit in SelectArea, so a change there reaches
    // the window, cross and cross-line selections together.
    return SelectArea(*this, Event::ZelSelectWindow, x1, y1, x2, y2, Mode, Draw);
}

bool ZelOptCmd120::ZelSelectCross(double& x1, double& y1, double& x2, double& y2, int32_t& Mode,
                                  bool Draw) {
    return SelectArea(*this, Event::ZelSelectCross, x1, y1, x2, y2, Mode, Draw);
}

bool ZelOptCmd120::ZelSelectCrossLine(double& x1, double& y1, double& x2, double& y2, int32_t& Mode,
                                      bool Draw) {
    return SelectArea(*this, Event::ZelSelectCrossLine, x1, y1, x2, y2, Mode, Draw);
}

void ZelOptCmd120::ZelSetSelectFlagByAttrib(int32_t& AtrMode, int32_t& AtrValue, int32_t& Mode,
                                            bool Draw) {
    if (!Passes(*this, kGate2033)) return;
    // Draw goes out as a 32-bit flag, as in SelectArea, whereas ZelAllSelect and
    // ZelDrawSelectedData send 16-bit ones.
    Raise(Event::ZelSetSelectFlagByAttrib, {AtrMode, AtrValue, Mode, Flag32(Draw)});
}

int32_t ZelOptCmd120::ZelSearchTextDimAtr(int32_t& DimNo, int32_t& nStart) {
    // nStart is passed on by reference and is not advanced here; a caller looping over matches has
    // to manage it.
    return SearchDimension(*this, Event::ZelSearchTextDimAtr, DimNo, nStart);
}

int32_t ZelOptCmd120::ZelSearchEntityDimAtr(int32_t& DimNo, int32_t& nStart) {
    return SearchDimension(*this, Event::ZelSearchEntityDimAtr, DimNo, nStart);
}

void ZelOptCmd120::ZelChangeSelectedAtr(int32_t& AtrMode, int32_t& AtrValue) {
    // This call returns nothing, so neither a refusal nor the number of changed entities is
    // reported.
    if (!Passes(*this, kGate2033)) return;
    Raise(Event::ZelChangeSelectedAtr, {AtrMode, AtrValue});
}

int32_t ZelOptCmd120::ZelSearchByAttrib(int32_t& AtrMode, int32_t& AtrValue, int32_t& nStart) {
    // Returns 0 before raising the event, the same value an unanswered search gives.
    if (!Passes(*this, kGate2033)) return 0;
    int32_t result = 0;
    Raise(Event::ZelSearchByAttrib, {AtrMode, AtrValue, nStart, result});
    return result;
}

// ---- Gate "2, 0, 3, 9" -----------------------------------------------------------------

int32_t ZelOptCmd120::ZelSearchByMultiAttrib(int32_t& nStart, int32_t& atrid, int32_t& AtrLayer,
                                             int32_t& AtrColor, int32_t& AtrLtype,
                                             int32_t& AtrWidth, int32_t& AtrPage, int32_t& AtrGroup,
                                             int32_t& AtrDim) {
    // This search has a gate of its own, apart from the one ZelSearchByAttrib uses, so a host may
    // offer the single search without this one.
    if (!Passes(*this, kGate2039)) return 0;
    int32_t result = 0;
    // The attribute flag and the segment are never searched for.
    Raise(Event::ZelSearchByMultiAttrib,
          {nStart, atrid, Fixed32(-1), AtrLayer, Fixed32(-1), AtrColor, AtrLtype, AtrWidth, AtrPage,
           AtrGroup, AtrDim, result});
    return result;
}

bool ZelOptCmd120::ZelSelectWindowEndPoint(double& x1, double& y1, double& x2, double& y2,
                                           int32_t& Mode, bool Draw, bool o1, bool o2, bool o3) {
    // The check comes before the buffer is touched, so a refused call leaves the host's value
    // array as it was.
    if (!Passes(*this, kGate2039)) return false;
    // The three options reach the host as one entry of the value-array buffer.
    Raise(Event::ZelInitADouble, {});
    // Options true, false, true become 1.0, 0.0, 1.0. The other four slots of the entry are
    // constant zeros, the last of them an integer.
    Raise(Event::ZelAddADouble,
          {Temp<double>(o1 ? 1.0 : 0.0), Temp<double>(o2 ? 1.0 : 0.0), Temp<double>(o3 ? 1.0 : 0.0),
           Zero<double>(), Zero<double>(), Zero<double>(), Zero<int32_t>()});
    int32_t result = 0;
    // Must come after the two buffer events, because this event has no slots for the three
    // options. Apart from that, its arguments and answer follow the pattern of SelectArea.
    Raise(Event::ZelSelectWindowEndPoint, {x1, y1, x2, y2, Mode, Flag32(Draw), result});
    return result == 1;
}

}  // namespace pelmora
