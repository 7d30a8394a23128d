// The control's lifecycle, its event raising, its properties and its entry methods.
#include "control/ZelOptCmd120.h"

#include <limits>

#include "control/CommandHooks.h"
#include "control/EntityList.h"
#include "control/RuntimeError.h"
#include "control/VersionGate.h"

namespace pelmora {

// Each step has its own try block, so a failure in one does not skip the next, and no exception
// leaves the destructor.
ZelOptCmd120::~ZelOptCmd120() {
    // Destruction cannot fail; a host handler's failure here has nowhere to go.
    try {
        // Runs first, while the members and the event sink are still usable.
        commandHooks().ControlDestroyed(*this);
    } catch (...) {
    }
    try {
        RaiseExitCommand();
    } catch (...) {
    }
    try {
        // RaiseExitCommand resets the list before its event; this second reset clears anything the
        // handler stored there afterwards.
        ResetEntityList();
    } catch (...) {
    }
}

// Raise calls this only after its check has failed, so both paths throw. An unknown event number
// gets its own message; a wrong argument count is reported with the same text as a wrong type.
void signatures::ThrowRefusedRaise(int32_t number) {
    const MemberInfo* info = FindEvent(number);
    if (info == nullptr)
        throw RuntimeError(kErrInvalidCall, "イベント " + std::to_string(number) + " はありません");
    throw RuntimeError(kErrInvalidCall, "イベント " + info->name + " の引数の型が違います");
}

// Each catalogue row becomes one case: a row of I4 and mcx returns ArgRef(VarType::I4, &mcx). The
// members are declared from the same table, so tag and member type agree. The reference points
// into this control and must not outlive it.
ArgRef ZelOptCmd120::PropertyRef(Prop p) {
    switch (p) {
#define PELMORA_PROPERTY(type, name) \
    case Prop::name:                 \
        return ArgRef(VarType::type, &name);
#include "control/PropertyCatalogue.inc"
#undef PELMORA_PROPERTY
        case Prop::Count_:
            break;
    }
    // Reached for Count_ and for a number cast to Prop that matches no row.
    throw RuntimeError(kErrSubscriptOutOfRange, "そのプロパティはありません");
}

// ---- Entry methods ------------------------------------------------------------------

void ZelOptCmd120::ZelInitCommand() {
    // A host that does not answer leaves the version empty, so every gate refuses.
    std::string version;
    ZelGetZelVersion(version);
    // Assigned even when empty, so a text from an earlier start or another control does not
    // linger. It has to be set before StartCommand, so that gates asked from there on use this
    // host's version. If the event throws, the earlier text stays.
    hostVersion() = version;
    commandHooks().StartCommand(*this);
}

void ZelOptCmd120::ZelSelectEnd(int16_t& sw, int32_t& nSelect) {
    commandHooks().OnSelectEnd(sw, nSelect);
}

// Stores the host's input in the properties for both ZelGCINEnd and ZelTransDrag. OnInputEnd and
// OnDrag take no arguments, so this copy has to come before them.
void ZelOptCmd120::CopyInputEnd(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp,
                                double& pgcx, double& pgcy, double& pgcxUp, double& pgcyUp,
                                double& pdcx, double& pdcy, double& pdcxUp, double& pdcyUp,
                                int32_t& psw, int32_t& pnFlags, int32_t& pnFlagsUp, int32_t& pkey,
                                std::string& pstr) {
    mcx = pmcx;
    mcy = pmcy;
    mcxUp = pmcxUp;
    mcyUp = pmcyUp;
    gcx = pgcx;
    gcy = pgcy;
    gcxUp = pgcxUp;
    gcyUp = pgcyUp;
    dcx = pdcx;
    dcy = pdcy;
    dcxUp = pdcxUp;
    dcyUp = pdcyUp;
    sw = psw;
    nFlags = pnFlags;
    nFlagsUp = pnFlagsUp;
    key = pkey;
    str = pstr;
}

// Completes the input before the command sees it: the passed values are stored, then the host is
// asked for the window titles and the remaining coordinates, and only then does OnInputEnd run.
void ZelOptCmd120::ZelGCINEnd(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp,
                              double& pgcx, double& pgcy, double& pgcxUp, double& pgcyUp,
                              double& pdcx, double& pdcy, double& pdcxUp, double& pdcyUp,
                              int32_t& psw, int32_t& pnFlags, int32_t& pnFlagsUp, int32_t& pkey,
                              std::string& pstr) {
    CopyInputEnd(pmcx, pmcy, pmcxUp, pmcyUp, pgcx, pgcy, pgcxUp, pgcyUp, pdcx, pdcy, pdcxUp, pdcyUp,
                 psw, pnFlags, pnFlagsUp, pkey, pstr);
    // Covers both events below; an ending in either handler keeps OnInputEnd from running for a
    // finished command.
    const CommandEndWatch watch;
    int16_t result = 0;  // dropped: the command does not rely on the titles
    Raise(Event::ZelGetActiveZelwinTitle, {ZelwinDocName, ZelwinViewName, result});
    if (watch.ended()) return;
    // These are the properties themselves, filled in place by the host. One it does not write
    // keeps its earlier value.
    Raise(Event::ZelGetRestGCIN,
          {vcx, vcy, vcxUp, vcyUp, dcz, dczUp, gcz, gczUp, scx, scy, scz, scxUp, scyUp, sczUp});
    if (watch.ended()) return;  // the host has ended the command in the meantime
    commandHooks().OnInputEnd();
}

void ZelOptCmd120::ZelTransDrag(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp,
                                double& pgcx, double& pgcy, double& pgcxUp, double& pgcyUp,
                                double& pdcx, double& pdcy, double& pdcxUp, double& pdcyUp,
                                int32_t& psw, int32_t& pnFlags, int32_t& pnFlagsUp, int32_t& pkey,
                                std::string& pstr) {
    CopyInputEnd(pmcx, pmcy, pmcxUp, pmcyUp, pgcx, pgcy, pgcxUp, pgcyUp, pdcx, pdcy, pdcxUp, pdcyUp,
                 psw, pnFlags, pnFlagsUp, pkey, pstr);
    // No event is raised on this path, so the titles and the coordinates that ZelGetRestGCIN fills
    // are not refreshed during a drag.
    commandHooks().OnDrag();
}

// Accepts the call without ending the command or changing any property.
void ZelOptCmd120::ZelEscape() {}

void ZelOptCmd120::ZelFromDrawingEnd(int32_t& psw, int32_t& pFDmcx0, int32_t& pFDmcy0,
                                     int32_t& pFDmcx1, int32_t& pFDmcy1, int32_t& pFDmcx2,
                                     int32_t& pFDmcy2, double& pFDgcx0, double& pFDgcy0,
                                     double& pFDgcx1, double& pFDgcy1, double& pFDgcx2,
                                     double& pFDgcy2) {
    FDmcx0 = pFDmcx0;
    FDmcy0 = pFDmcy0;
    FDmcx1 = pFDmcx1;
    FDmcy1 = pFDmcy1;
    FDmcx2 = pFDmcx2;
    FDmcy2 = pFDmcy2;
    FDgcx0 = pFDgcx0;
    FDgcy0 = pFDgcy0;
    FDgcx1 = pFDgcx1;
    FDgcy1 = pFDgcy1;
    FDgcx2 = pFDgcx2;
    FDgcy2 = pFDgcy2;
    // The hook takes 16 bits, and a bare cast would turn 65537 into 1. The points above are
    // already stored when this throws.
    if (psw < std::numeric_limits<int16_t>::min() || psw > std::numeric_limits<int16_t>::max())
        throw RuntimeError(kErrOverflow);
    commandHooks().OnFromDrawingEnd(static_cast<int16_t>(psw));
}

// Ends the command through the hooks and raises no event directly.
void ZelOptCmd120::ZelUrgentExit() {
    commandHooks().EndCommand();
}

// Mouse and key notifications: the command takes none of them.
#define PELMORA_IGNORED_INPUT(name)                                        \
    void ZelOptCmd120::name(int32_t&, int32_t&, int32_t&, int32_t& cont) { \
        cont = 0;                                                          \
    }
// Each line defines one entry method that ignores its first three arguments and answers 0 in cont.
// One macro serves mouse and key methods alike because they share the same parameter types.
PELMORA_IGNORED_INPUT(ZelOnLButtonDown)
PELMORA_IGNORED_INPUT(ZelOnLButtonDblClk)
PELMORA_IGNORED_INPUT(ZelOnLButtonUp)
PELMORA_IGNORED_INPUT(ZelOnMButtonDown)
PELMORA_IGNORED_INPUT(ZelOnMButtonDblClk)
PELMORA_IGNORED_INPUT(ZelOnMButtonUp)
PELMORA_IGNORED_INPUT(ZelOnRButtonDown)
PELMORA_IGNORED_INPUT(ZelOnRButtonDblClk)
PELMORA_IGNORED_INPUT(ZelOnRButtonUp)
PELMORA_IGNORED_INPUT(ZelOnMouseMove)
PELMORA_IGNORED_INPUT(ZelOnChar)
PELMORA_IGNORED_INPUT(ZelOnKeyDown)
PELMORA_IGNORED_INPUT(ZelOnKeyUp)
PELMORA_IGNORED_INPUT(ZelOnSysKeyDown)
PELMORA_IGNORED_INPUT(ZelOnSysKeyUp)
#undef PELMORA_IGNORED_INPUT

void ZelOptCmd120::ZelOnMouseWheel(int32_t&, int16_t&, int32_t&, int32_t&, int32_t& cont) {
    // Written out by hand because the wheel method has an extra 16-bit argument that the macro's
    // parameter list lacks.
    cont = 0;
}

// The mode is ignored and nothing is reset, so the properties keep their values across this call.
void ZelOptCmd120::ZelRestartCommand(int32_t&) {}

}  // namespace pelmora
