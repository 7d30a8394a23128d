// The wrappers the measurement command calls: pointing input, version, view, groups,
// points, texts and the undo step.
#include "control/CommandEndings.h"
#include "control/EntityList.h"
#include "control/ZelOptCmd120.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

namespace {

constexpr const char* kViewGate = "2, 0, 2, 8";
constexpr const char* kBlank27 = "                           ";

}  // namespace

// The ending is counted before the event, so it stands even if the handler throws, and code the
// handler runs already sees it.
void ZelOptCmd120::ZelExitCommand() {
    CountCommandEnding();
    RaiseExitCommand();
}

// The list is reset first, so the handler of the event finds it already emptied.
void ZelOptCmd120::RaiseExitCommand() {
    ResetEntityList();
    Raise(Event::ZelExitCommand, {});
}

// The three flags travel as local copies, so what the host writes into them in the first event
// does not reach bNoDoc, bNoView or bAutoRotate. The coordinates x3 to z4 are the properties
// themselves, and the host can change them.
void ZelOptCmd120::ZelGCINStart() {
    wrappers::GcinFlags flags(*this);
    int16_t nNoDoc = wrappers::Flag(bNoDoc), nNoView = wrappers::Flag(bNoView),
            nAutoRotate = wrappers::Flag(bAutoRotate);
    // Made before the first event, so that a command ended inside its handler stops the second
    // one.
    const CommandEndWatch watch;
    Raise(Event::ZelPreGCINStart, {x3, y3, z3, x4, y4, z4, nNoDoc, nNoView, nAutoRotate});
    if (watch.ended()) return;
    wrappers::RaiseGcinSettings(*this, Event::ZelGCINStart, flags);
}

void ZelOptCmd120::ZelInitGCINVal() {
    Raise(Event::ZelInitGCINVal, {});
}

// The events come first and the defaults after them, so a value the host stores in one of the
// reset properties during ZelInitGCINVal is overwritten. If the command ends in that event, the
// properties stay as they were.
void ZelOptCmd120::PrepareGCIN() {
    const CommandEndWatch watch;
    Raise(Event::ZelInitGCINVal, {});
    if (watch.ended()) return;
    int32_t c = 0;
    Raise(Event::ZelGetCursorColor, {c});

    // Every result property from mcx to key back to 0.
    for (int32_t p = static_cast<int32_t>(Prop::mcx); p <= static_cast<int32_t>(Prop::key); ++p) {
        // The loop goes by position in Prop: an I4 or R8 property placed between mcx and key is
        // zeroed too, while other types in that range are passed over.
        const ArgRef r = PropertyRef(static_cast<Prop>(p));
        if (r.type == VarType::I4) r.i4() = 0;
        if (r.type == VarType::R8) r.r8() = 0;
    }
    str = ZelwinViewName = ZelwinDocName = msg = kBlank27;

    Snap = kFalse;
    ButtonUp = kFalse;
    Cursor = 1;
    Rubber = 0;
    nDrag = 0;
    // The cursor and the rubber band both take the colour the host answered, or 0 when it left c
    // untouched.
    CursorColor = c;
    CursorStyle = 0;
    CursorWidth = 0;
    RubberColor = c;
    RubberStyle = 0;
    RubberWidth = 0;
    DragColor = -1;
    DragStyle = -1;
    DragWidth = -1;

    sizeX = sizeY = x0 = y0 = x1 = y1 = 0;
    x3 = y3 = z3 = x4 = y4 = z4 = 0;

    bNoDoc = kTrue;
    bNoView = kTrue;
    bCTRLIgnoreStrictSnap = kFalse;
    bStream = kFalse;
    bAutoDrag = kTrue;
    bAutoRotate = kTrue;

    FDmcx0 = FDmcy0 = FDmcx1 = FDmcy1 = FDmcx2 = FDmcy2 = 0;
    FDgcx0 = FDgcy0 = FDgcx1 = FDgcy1 = FDgcx2 = FDgcy2 = 0;
}

void ZelOptCmd120::ZelGetZelVersion(std::string& ver) {
    Raise(Event::ZelGetZelVersion, {ver});
}

int32_t ZelOptCmd120::ZelGetView() {
    if (!CheckHostVersion(kViewGate)) return 0;
    int32_t pView = 0;
    Raise(Event::ZelGetView, {pView});
    return pView;
}

void ZelOptCmd120::ZelSetCGroup(int32_t& group) {
    Raise(Event::ZelSetCGroup, {group});
}

// newGroup starts at 0, which is the result when the host writes nothing.
int32_t ZelOptCmd120::ZelNewGroup(int32_t& no) {
    int32_t newGroup = 0;
    Raise(Event::ZelNewGroup, {no, newGroup});
    return newGroup;
}

// Follows a creating event with the date and draw events. The watch is asked again between them
// because either earlier handler can end the command. The entity's number is returned even then,
// since the entity was already created.
int32_t ZelOptCmd120::StampAndDraw(int32_t position, const CommandEndWatch& watch) {
    if (position < 0) return position;  // refused by the host: nothing to stamp or draw
    if (watch.ended()) return position;
    // Copies, so that the result stays what the creating event answered.
    int32_t n = position, mdate = 1;
    Raise(Event::ZelSetCreateDate, {n, mdate});
    if (watch.ended()) return position;
    // A fresh copy, because the date event's handler may have changed n.
    int32_t drawn = position;
    int16_t draw = 1;
    Raise(Event::ZelDrawObject, {drawn, draw});
    return position;
}

int32_t ZelOptCmd120::ZelSetPoint(double& x, double& y) {
    double takasa = 0;
    int32_t position = 0;
    // Has to exist before the creating event; an ending inside that handler would otherwise go
    // unnoticed by StampAndDraw.
    const CommandEndWatch watch;
    Raise(Event::ZelSetPoint, {x, y, takasa, position});
    return StampAndDraw(position, watch);
}

// The parameters x0 and y0 hide the properties of the same names, so the event gets the caller's
// variables.
int32_t ZelOptCmd120::ZelSetText(std::string& text, double& x0, double& y0, double& h,
                                 double& kaiten, int16_t& genten) {
    // The event is raised with a 32-bit value here, and Raise refuses arguments whose type differs
    // from the declared one. What the host writes into the copy does not return to genten.
    int32_t wideGenten = genten;
    int32_t position = 0;
    const CommandEndWatch watch;
    Raise(Event::ZelSetText, {text, x0, y0, h, kaiten, wideGenten, position});
    return StampAndDraw(position, watch);
}

void ZelOptCmd120::ZelIncNumberUndo() {
    Raise(Event::ZelIncNumberUndo, {});
}

}  // namespace pelmora
