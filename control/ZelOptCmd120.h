// The control ZelOptCmd120: the host's view of the measurement command. Its properties
// are plain stored values (the pointing-state settings and results); its entry methods are
// what the host calls; its wrapper methods raise the events through which the control asks
// the host for every service. All of it runs on the host's one user-interface thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "control/ArgRef.h"
#include "control/Catalogue.h"
#include "control/EventSink.h"

namespace pelmora {

// C++ types of the property types of the table.
using PropType_I4 = int32_t;
using PropType_R8 = double;
using PropType_Str = std::string;
using PropType_Bool = VbBool;

class ZelOptCmd120 {
  public:
    ZelOptCmd120() = default;
    // Raises ZelExitCommand (through its wrapper) once more and resets the entity list.
    ~ZelOptCmd120();
    ZelOptCmd120(const ZelOptCmd120&) = delete;
    ZelOptCmd120& operator=(const ZelOptCmd120&) = delete;

    // The host's handler; nullptr leaves every event unanswered. Not owned.
    void SetEventSink(EventSink* sink) { sink_ = sink; }
    EventSink* eventSink() const { return sink_; }

    // ---- Properties, in declaration order (0, false or empty until written) ----------
#define PELMORA_PROPERTY(type, name) PropType_##type name{};
#include "control/PropertyCatalogue.inc"
#undef PELMORA_PROPERTY

    // A property as a tagged reference (Bool properties as VarType::Bool).
    ArgRef PropertyRef(Prop p);

    // ---- Entry methods (the host calls these; parameters by reference) ---------------
    void ZelInitCommand();
    void ZelSelectEnd(int16_t& sw, int32_t& nSelect);
    void ZelGCINEnd(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp, double& pgcx,
                    double& pgcy, double& pgcxUp, double& pgcyUp, double& pdcx, double& pdcy,
                    double& pdcxUp, double& pdcyUp, int32_t& psw, int32_t& pnFlags,
                    int32_t& pnFlagsUp, int32_t& pkey, std::string& pstr);
    void ZelTransDrag(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp, double& pgcx,
                      double& pgcy, double& pgcxUp, double& pgcyUp, double& pdcx, double& pdcy,
                      double& pdcxUp, double& pdcyUp, int32_t& psw, int32_t& pnFlags,
                      int32_t& pnFlagsUp, int32_t& pkey, std::string& pstr);
    void ZelEscape();
    void ZelFromDrawingEnd(int32_t& psw, int32_t& pFDmcx0, int32_t& pFDmcy0, int32_t& pFDmcx1,
                           int32_t& pFDmcy1, int32_t& pFDmcx2, int32_t& pFDmcy2, double& pFDgcx0,
                           double& pFDgcy0, double& pFDgcx1, double& pFDgcy1, double& pFDgcx2,
                           double& pFDgcy2);
    void ZelUrgentExit();
    void ZelOnLButtonDown(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnLButtonDblClk(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnLButtonUp(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnMButtonDown(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnMButtonDblClk(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnMButtonUp(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnRButtonDown(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnRButtonDblClk(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnRButtonUp(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnMouseMove(int32_t& nFlags, int32_t& pointX, int32_t& pointY, int32_t& cont);
    void ZelOnMouseWheel(int32_t& nFlags, int16_t& zDelta, int32_t& pointX, int32_t& pointY,
                         int32_t& cont);
    void ZelOnChar(int32_t& nChar, int32_t& nRepCnt, int32_t& nFlags, int32_t& cont);
    void ZelOnKeyDown(int32_t& nChar, int32_t& nRepCnt, int32_t& nFlags, int32_t& cont);
    void ZelOnKeyUp(int32_t& nChar, int32_t& nRepCnt, int32_t& nFlags, int32_t& cont);
    void ZelOnSysKeyDown(int32_t& nChar, int32_t& nRepCnt, int32_t& nFlags, int32_t& cont);
    void ZelOnSysKeyUp(int32_t& nChar, int32_t& nRepCnt, int32_t& nFlags, int32_t& cont);
    void ZelRestartCommand(int32_t& Mode);

    // ---- Wrappers: library-internal; each raises the event of its name --------------
    // Arguments named as references are the caller's variables: the caller sees what the
    // host wrote into them.

    // Resets the entity list to one empty slot, then raises ZelExitCommand.
    void ZelExitCommand();
    // ZelPreGCINStart then ZelGCINStart, with the pointing settings of the properties.
    void ZelGCINStart();
    void ZelInitGCINVal();
    // ZelInitGCINVal, ZelGetCursorColor, then every pointing property to its default.
    void PrepareGCIN();
    void ZelGetZelVersion(std::string& ver);
    // Gate "2, 0, 2, 8"; the host's view handle, 0 when none or when the gate refuses.
    int32_t ZelGetView();
    void ZelSetCGroup(int32_t& group);
    int32_t ZelNewGroup(int32_t& no);
    // The new entity's number (negative when refused); date-stamped and drawn when >= 0.
    int32_t ZelSetPoint(double& x, double& y);
    int32_t ZelSetText(std::string& text, double& x0, double& y0, double& h, double& kaiten,
                       int16_t& genten);
    void ZelIncNumberUndo();

    // Pickers: the number the user picked, 0 when the host left it untouched.
    int32_t ZelGetLayerfromDialog(int32_t& x, int32_t& y);
    int32_t ZelGetColorfromDialog(int32_t& x, int32_t& y);                // number form
    int32_t ZelGetColorfromDialog(int32_t& x, int32_t& y, int32_t& rgb);  // RGB form
    int32_t ZelGetLtypefromDialog(int32_t& x, int32_t& y);
    int32_t ZelGetWidthfromDialog(int32_t& x, int32_t& y);
    int16_t ZelAtrfromDialog(int32_t& layer, int32_t& color, int32_t& ltype, int32_t& width,
                             int32_t& group, int32_t& segment, double& Height, double& Thickness,
                             int32_t& fillcolor, int32_t& page, std::string& Name);
    void ZelFromDrawingStart(int32_t& nPoint, bool snap);
    // Text style between the host and currentEntity (created first when missing).
    bool ZelTextAtrFromDialog();  // true when the host answered result 1
    void ZelGetCurrentTextAtr();
    void ZelSetCurrentTextAtr();
    void ZelSetCLayer(int32_t& layer);
    void ZelSetCColor(int32_t& color);

    // ---- Version gate ---------------------------------------------------------------
    // True when hostVersion is at least `required`; otherwise shows the gate's message box
    // and returns false. Conversion failures throw RuntimeError.
    bool CheckHostVersion(const std::string& required);

    // Raises one event after checking the arguments against its declared signature
    // (count, types, by value or by reference); a mismatch throws RuntimeError 5.
    void Raise(Event event, std::initializer_list<ArgRef> args);

  private:
    void CopyInputEnd(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp, double& pgcx,
                      double& pgcy, double& pgcxUp, double& pgcyUp, double& pdcx, double& pdcy,
                      double& pdcxUp, double& pdcyUp, int32_t& psw, int32_t& pnFlags,
                      int32_t& pnFlagsUp, int32_t& pkey, std::string& pstr);
    int32_t StampAndDraw(int32_t position);
    int32_t Picker(Event event, int32_t& x, int32_t& y);

    EventSink* sink_ = nullptr;
};

}  // namespace pelmora
