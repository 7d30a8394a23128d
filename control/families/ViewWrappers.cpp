// Family 8, views and coordinates.
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

// Hands view and coordinate requests to the host, one event per method; no geometry is computed
// here. Results come back through the caller's own variables, which are passed by reference, so an
// unanswered event leaves them as they were. The later methods ask the version gate first, and a
// refusal returns without an event and without touching those variables.
void ZelOptCmd120::ZelGetWindowVRect(double& xwl, double& ywt, double& xwr, double& ywb) {
    Raise(Event::ZelGetWindowVRect, {xwl, ywt, xwr, ywb});
}

void ZelOptCmd120::ZelGetWindowSRect(double& ixwl, double& iywt, double& ixwr, double& iywb) {
    Raise(Event::ZelGetWindowSRect, {ixwl, iywt, ixwr, iywb});
}

double ZelOptCmd120::ZelGetratio() {
    // Stays 0 when nobody answers the event, so a caller that divides by the ratio must check it
    // first.
    double ratio = 0;
    Raise(Event::ZelGetratio, {ratio});
    return ratio;
}

void ZelOptCmd120::ZelGetVS(double& vs1, double& vs2) {
    Raise(Event::ZelGetVS, {vs1, vs2});
}

void ZelOptCmd120::ZelGetSV(double& sv1, double& sv2) {
    Raise(Event::ZelGetSV, {sv1, sv2});
}

void ZelOptCmd120::ZelGetClippingRect(double& xcl, double& ycb, double& xcr, double& yct) {
    Raise(Event::ZelGetClippingRect, {xcl, ycb, xcr, yct});
}

void ZelOptCmd120::ZelWDConv(double& wx, double& wy, double& dx, double& dy) {
    // Both pairs go by reference, so the host is able to write into the input pair as well as the
    // output pair.
    Raise(Event::ZelWDConv, {wx, wy, dx, dy});
}

void ZelOptCmd120::ZelDWConv(double& dx, double& dy, double& wx, double& wy) {
    Raise(Event::ZelDWConv, {dx, dy, wx, wy});
}

void ZelOptCmd120::ZelVSConv(double& x, double& y, double& sx, double& sy, int32_t& nFlag) {
    Raise(Event::ZelVSConv, {x, y, sx, sy, nFlag});
}

void ZelOptCmd120::ZelSVConv(double& sx, double& sy, double& x, double& y, int32_t& nFlag) {
    Raise(Event::ZelSVConv, {sx, sy, x, y, nFlag});
}

void ZelOptCmd120::ZelRefresh() {
    if (!Passes(*this, kGate2017)) return;
    Raise(Event::ZelRefresh, {});
}

void ZelOptCmd120::ZelSetWindow(double& x1, double& y1, double& x2, double& y2) {
    if (!Passes(*this, kGate2017)) return;
    Raise(Event::ZelSetWindow, {x1, y1, x2, y2});
}

void ZelOptCmd120::ZelGetWindowExtents(double& xmin, double& ymin, double& xmax, double& ymax) {
    if (!Passes(*this, kGate2017)) return;
    // The event carries three coordinates per corner. The third of each goes into a temporary, so
    // what the host writes there never reaches the caller.
    Raise(Event::ZelGetWindowExtents, {xmin, ymin, Zero<double>(), xmax, ymax, Zero<double>()});
}

void ZelOptCmd120::ZelMPZDisplay(int32_t hDC) {
    if (!Passes(*this, kGate2028)) return;
    // The one argument of the interface that goes by value: the host reads it only.
    Raise(Event::ZelMPZDisplay, {ArgRef(VarType::I4, &hDC, true)});
}

void ZelOptCmd120::ZelSetViewPort(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    if (!Passes(*this, kGate2028)) return;
    Raise(Event::ZelSetViewPort, {x1, y1, x2, y2});
}

void ZelOptCmd120::ZelSetLP(double& x, double& y, double& z) {
    if (!Passes(*this, kGate2033)) return;
    Raise(Event::ZelSetLP, {x, y, z});
}

}  // namespace pelmora
