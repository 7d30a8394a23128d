// Family 10, documents, windows and the host's frame.
#include <cmath>

#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

namespace {

// A buffer value as a 32-bit whole number: to the nearest, halves to the even neighbour;
// beyond the 32-bit range (or not a number) an overflow.
int32_t ToLong(double d) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and
    // 4.
    const double r = std::nearbyint(d);
    // The test is negated so that NaN, which fails both comparisons, also throws. It must precede
    // the cast, which is undefined outside the int32_t range. It judges the rounded value:
    // 2147483647.4 passes, 2147483647.5 rounds up to 2147483648 and throws.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw RuntimeError(kErrOverflow);
    return static_cast<int32_t>(r);
}

// Entries 0 to count - 1 of the value-array buffer: d1 of each into the caller's array.
// The six doubles keep what the host wrote from one entry to the next.
void ReadHandles(ZelOptCmd120& c, int32_t count, std::vector<int32_t>& handles) {
    // Only d1 is read here; the other five are passed because the event takes six doubles after
    // the index.
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0, d6 = 0;
    const int32_t last = LastIndex(count);
    for (int32_t i = 0; i <= last; ++i) {
        c.Raise(Event::ZelGetADouble, {Temp<int32_t>(i), d1, d2, d3, d4, d5, d6});
        // Conversion precedes the bounds check, so an entry that fails both reports the overflow,
        // not the subscript error.
        const int32_t handle = ToLong(d1);
        // The array is never resized, and its size is tested only after the event. With a count of
        // 3 and two elements, entries 0 and 1 are stored, the third event is still raised, then
        // the error is thrown with the first two handles left in place.
        if (static_cast<std::size_t>(i) >= handles.size())
            throw RuntimeError(kErrSubscriptOutOfRange);
        handles[static_cast<std::size_t>(i)] = handle;
    }
}

}  // namespace

void ZelOptCmd120::ZelDebugPrint(std::string& text) {
    Raise(Event::ZelDebugPrint, {text});
}

void ZelOptCmd120::ZelUpdateStatusBar() {
    Raise(Event::ZelUpdateStatusBar, {});
}

bool ZelOptCmd120::ZelOpenZelwinDoc(std::string& filename, bool bDialog, bool bView,
                                    Variant& second) {
    // Starting at 0 makes an unanswered event read as a failure.
    int16_t result = 0;
    Raise(Event::ZelOpenZelwinDoc, {filename, Flag16(bDialog), Flag16(bView), result});
    // Written on every call, failure included: answer 0 gives false here and returns false, 1
    // gives false and returns true, 2 gives true for both.
    second = BoolVariant(result == 2);
    return result != 0;
}

void ZelOptCmd120::ZelCloseZelwinDoc() {
    Raise(Event::ZelCloseZelwinDoc, {});
}

bool ZelOptCmd120::ZelSaveZelwinDoc(std::string& filename) {
    int16_t result = 0;
    Raise(Event::ZelSaveZelwinDoc, {filename, result});
    return result != 0;
}

bool ZelOptCmd120::ZelGetActiveZelwinTitle(std::string& DocTitle, std::string& VwTitle) {
    int16_t result = 0;
    Raise(Event::ZelGetActiveZelwinTitle, {DocTitle, VwTitle, result});
    return result != 0;
}

bool ZelOptCmd120::ZelSetActiveZelwinTitle(std::string& DocTitle, std::string& VwTitle,
                                           bool vShow) {
    int16_t result = 0;
    Raise(Event::ZelSetActiveZelwinTitle, {DocTitle, VwTitle, Flag16(vShow), result});
    return result != 0;
}

void ZelOptCmd120::ZelUpdateOleLink() {
    if (!Passes(*this, kGate2017)) return;
    Raise(Event::ZelUpdateOleLink, {});
}

bool ZelOptCmd120::ZelGetPathName(std::string& PathName) {
    if (!Passes(*this, kGate2019)) return false;
    int16_t result = 0;
    Raise(Event::ZelGetPathName, {PathName, result});
    // Only exactly 1 counts as success, so an answer of -1 is false here though the neighbouring
    // wrappers would take it as true.
    return result == 1;
}

void ZelOptCmd120::ZelOpenedFile(std::string& filename, VbBool& isOpen, VbBool& isVisible) {
    if (!Passes(*this, kGate2021)) return;
    // Cleared after the gate but before the name test and the event, so an empty name or an
    // exception from Raise leaves both false, while a refused gate keeps the caller's old values.
    isOpen = isVisible = kFalse;
    if (filename.empty()) return;
    int16_t nOpen = 0, nVisible = 0;
    Raise(Event::ZelOpenedFile, {filename, nOpen, nVisible});
    // The host may answer with any non-zero number; 2, for example, is stored as -1.
    isOpen = ToVbBool(nOpen != 0);
    isVisible = ToVbBool(nVisible != 0);
}

int32_t ZelOptCmd120::ZelGetDocument() {
    if (!Passes(*this, kGate2028)) return 0;
    int32_t pDoc = 0;
    Raise(Event::ZelGetDocument, {pDoc});
    return pDoc;
}

bool ZelOptCmd120::ZelSetActiveDocument(int32_t& pDoc) {
    if (!Passes(*this, kGate2028)) return false;
    int16_t result = 0;
    Raise(Event::ZelSetActiveDocument, {pDoc, result});
    return result != 0;
}

bool ZelOptCmd120::ZelSetActiveView(int32_t& pView, bool nShow) {
    if (!Passes(*this, kGate2028)) return false;
    int16_t result = 0;
    Raise(Event::ZelSetActiveView, {pView, Flag16(nShow), result});
    return result != 0;
}

// ---- Messages to the host's frame, each with its fixed code ----------------------------

namespace {

void SendMessage(ZelOptCmd120& c, int32_t nwParam) {
    if (!Passes(c, kGate2028)) return;
    c.Raise(Event::ZelSendMessage, {Fixed32(nwParam)});
}

void DumpData(ZelOptCmd120& c, int32_t target) {
    if (!Passes(c, kGate2029)) return;
    c.Raise(Event::ZelDumpData, {Fixed32(target)});
}

// Does not consult the host version, unlike the two helpers above.
void WndSendMessage(ZelOptCmd120& c, int32_t message) {
    c.Raise(Event::ZelWndSendMessage, {Fixed32(message), Fixed32(0), Fixed32(0)});
}

}  // namespace

void ZelOptCmd120::ZelSendMessage_Minus7930() {
    SendMessage(*this, -7930);
}
void ZelOptCmd120::ZelSendMessage_Minus7928() {
    SendMessage(*this, -7928);
}
void ZelOptCmd120::ZelSendMessage_Minus7927() {
    SendMessage(*this, -7927);
}
void ZelOptCmd120::ZelDumpData_0() {
    DumpData(*this, 0);
}
void ZelOptCmd120::ZelDumpData_1() {
    DumpData(*this, 1);
}
void ZelOptCmd120::ZelDumpData_2() {
    DumpData(*this, 2);
}
void ZelOptCmd120::ZelWndSendMessage_1050() {
    WndSendMessage(*this, 1050);
}
void ZelOptCmd120::ZelWndSendMessage_1047() {
    WndSendMessage(*this, 1047);
}
void ZelOptCmd120::ZelWndSendMessage_1039() {
    WndSendMessage(*this, 1039);
}

void ZelOptCmd120::ZelSetPathName(std::string& PathName, bool AddToMRU) {
    if (!Passes(*this, kGate2031)) return;
    Raise(Event::ZelSetPathName, {PathName, Flag16(AddToMRU)});
}

void ZelOptCmd120::ZelShowPopupMenu(bool nShow) {
    if (!Passes(*this, kGate2033)) return;
    // This flag travels as 32 bits, unlike the 16-bit ones above; Raise rejects an argument whose
    // type differs from the event's declaration.
    Raise(Event::ZelShowPopupMenu, {Flag32(nShow)});
}

// ---- Open documents and views ----------------------------------------------------------

int32_t ZelOptCmd120::ZelGetAllDocument(int32_t& n, std::vector<int32_t>& handles) {
    if (!Passes(*this, kGate2035)) return 0;
    // The host writes the count straight into the caller's n, which is not cleared first: with no
    // sink attached, the incoming value drives the loop below.
    Raise(Event::ZelGetAllDocument, {n});
    // Runs after the event because n is its bound. If it throws, n already holds the full count
    // although the array is only partly filled.
    ReadHandles(*this, n, handles);
    return 0;
}

int32_t ZelOptCmd120::ZelGetAllView(int32_t& pDoc, int32_t& n, std::vector<int32_t>& handles) {
    if (!Passes(*this, kGate2035)) return 0;
    // The event takes the count first and the document second, the reverse of this method's
    // parameters. Both are int32_t references, so the signature check cannot detect a swap.
    Raise(Event::ZelGetAllView, {n, pDoc});
    ReadHandles(*this, n, handles);
    return 0;
}

int32_t ZelOptCmd120::ZelCountOpenedDoc() {
    if (!Passes(*this, kGate2035)) return 0;
    int32_t n = 0;
    Raise(Event::ZelCountOpenedDoc, {n});
    return n;
}

int32_t ZelOptCmd120::ZelCountOpenedView(int32_t& pDoc) {
    if (!Passes(*this, kGate2035)) return 0;
    // A local count starting at 0, so an unanswered event reports no views.
    int32_t n = 0;
    Raise(Event::ZelCountOpenedView, {n, pDoc});
    return n;
}

void ZelOptCmd120::ZelWindowNew(bool nShow) {
    if (!Passes(*this, kGate2035)) return;
    Raise(Event::ZelWindowNew, {Flag32(nShow)});
}

void ZelOptCmd120::ZelWindowClose(int32_t& pView) {
    if (!Passes(*this, kGate2035)) return;
    Raise(Event::ZelWindowClose, {pView});
}

}  // namespace pelmora
