// Every wrapper of the host-service catalogue against a probe host: exactly its events, in
// order, each with its declared signature, every argument from where its row says, the
// values the row fixes and the result the row returns; and every gated wrapper refusing
// one version below its gate and passing at it.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "WrapperProbe.h"
#include "control/EntityList.h"
#include "control/VersionGate.h"
#include "control/families/WrapperKit.h"

namespace pelmora::testing {
namespace {

using namespace wrappers;  // the gate versions

using E = std::vector<EventExpectation>;

// The stamp and draw of an accepted entity, after its creating event.
const EventExpectation kStamp{"ZelSetCreateDate", "R =1"};
const EventExpectation kDraw{"ZelDrawObject", "R =1"};

void AddHandWrittenCases(std::vector<WrapperCase>& v) {
    const std::string text28 = Repeat("?", 28);
    v.insert(
        v.end(),
        {
            // ---- Pointing input and command flow ----
            {"ZelExitCommand", CASE_CALL(c.ZelExitCommand()), E{{"ZelExitCommand", ""}}},
            {"ZelGCINStart", CASE_CALL(c.ZelGCINStart()),
             E{{"ZelPreGCINStart", "p p p p p p =0 =0 =0"},
               {"ZelGCINStart", "p =0 =0 " + Repeat("p", 18) + " =0 =0 =0"}}},
            {"ZelInitGCINVal", CASE_CALL(c.ZelInitGCINVal()), E{{"ZelInitGCINVal", ""}}},
            {"PrepareGCIN", CASE_CALL(c.PrepareGCIN()),
             E{{"ZelInitGCINVal", ""}, {"ZelGetCursorColor", "=0"}}},
            {"ZelSelectStart", CASE_CALL(c.ZelSelectStart()), E{{"ZelSelectStart", ""}}},
            {"ZelGCIN2",
             [](ZelOptCmd120& c, Pool&) -> Result {
                 c.Snap = kTrue;
                 c.bStream = kTrue;
                 c.ZelGCIN2();
                 return {};
             },
             E{{"ZelGCIN2", "p =1 =0 " + Repeat("p", 18) + " =0 =1 =0"},
               {"ZelGetGCIN2Value", Repeat("p", 17)},
               {"ZelGetActiveZelwinTitle", "p:ZelwinDocName p:ZelwinViewName =0"},
               {"ZelGetRestGCIN", Repeat("p", 14)}}},
            {"ZelSelect2", CASE_CALL(c.ZelSelect2(p.i[0], p.i[1])), E{{"ZelSelect2", "i0 i1 r"}}},
            {"ZelGRectangleDraft", CASE_CALL(c.ZelGRectangleDraft(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelGRectangleDraft", "d0 d1 d2 d3"}}},
            {"ZelMakeShiftRubberSnap",
             CASE_CALL(c.ZelMakeShiftRubberSnap(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
             E{{"ZelMakeShiftRubberSnap", "d0 d1 d2 d3 d4 d5"}}},
            {"ZelMakeShiftRectSnap",
             CASE_CALL(c.ZelMakeShiftRectSnap(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
             E{{"ZelMakeShiftRectSnap", "d0 d1 d2 d3 d4 d5"}}},
            {"ZelWaitCursor", CASE_CALL(c.ZelWaitCursor(true)), E{{"ZelWaitCursor", "=1"}},
             kGate2019},
            {"ZelGetAsyncKeyState", CASE_CALL(c.ZelGetAsyncKeyState(p.s[0])),
             E{{"ZelGetAsyncKeyState", "s0 r1"}}, kGate2019},
            {"ZelGetMouseEvent", CASE_CALL(c.ZelGetMouseEvent(true)),
             E{{"ZelGetMouseEvent", "=1"}}, kGate2019},
            {"ZelGetKeyEvent", CASE_CALL(c.ZelGetKeyEvent(false)), E{{"ZelGetKeyEvent", "=0"}},
             kGate2019},
            {"ZelInterruptExec", CASE_CALL(c.ZelInterruptExec(p.t[0], true, p.i[0])),
             E{{"ZelInterruptExec", "t0 =1 i0"}}, kGate2019},
            {"ZelClearKeyBuf", CASE_CALL(c.ZelClearKeyBuf()), E{{"ZelClearKeyBuf", ""}},
             kGate2020},

            // ---- Current drawing attributes and layers ----
            {"ZelSetCLayer", CASE_CALL(c.ZelSetCLayer(p.i[0])), E{{"ZelSetCLayer", "i0"}}},
            {"ZelSetCColor", CASE_CALL(c.ZelSetCColor(p.i[0])), E{{"ZelSetCColor", "i0"}}},
            {"ZelSetCGroup", CASE_CALL(c.ZelSetCGroup(p.i[0])), E{{"ZelSetCGroup", "i0"}}},
            {"ZelPushActiveAtr", CASE_CALL(c.ZelPushActiveAtr()), E{{"ZelPushActiveAtr", "r1"}}},
            {"ZelPopActiveAtr", CASE_CALL(c.ZelPopActiveAtr()), E{{"ZelPopActiveAtr", "r1"}}},
            {"ZelGetActiveAtr", CASE_CALL(c.ZelGetActiveAtr()),
             E{{"ZelGetActiveAtr", Repeat("=0", 7)}}},
            {"ZelSetActiveAtr", CASE_CALL(c.ZelSetActiveAtr()),
             E{{"ZelSetActiveAtr", Repeat("=0", 7)}}},
            {"ZelAllLayer", CASE_CALL(c.ZelAllLayer(p.i[0], true)), E{{"ZelAllLayer", "i0 =1"}}},
            {"ZelAllLayerLock", CASE_CALL(c.ZelAllLayerLock(p.i[0], false)),
             E{{"ZelAllLayerLock", "i0 =0"}}},
            {"ZelAskLayer", CASE_CALL(c.ZelAskLayer(p.i[0])), E{{"ZelAskLayer", "i0 r1"}}},
            {"ZelAskLayerLock", CASE_CALL(c.ZelAskLayerLock(p.i[0])),
             E{{"ZelAskLayerLock", "i0 r1"}}},
            {"ZelLayerOn", CASE_CALL(c.ZelLayerOn(p.i[0], p.i[1], true)),
             E{{"ZelLayerOn", "i0 i1 =1 r1"}}},
            {"ZelLayerLock", CASE_CALL(c.ZelLayerLock(p.i[0], p.i[1], true)),
             E{{"ZelLayerLock", "i0 i1 =1 r1"}}},
            {"ZelPushLayer", CASE_CALL(c.ZelPushLayer()), E{{"ZelPushLayer", "r1"}}},
            {"ZelPopLayer", CASE_CALL(c.ZelPopLayer()), E{{"ZelPopLayer", "r1"}}},
            {"ZelNewLayer", CASE_CALL(c.ZelNewLayer(p.i[0])), E{{"ZelNewLayer", "i0 r"}}},
            {"ZelNewGroup", CASE_CALL(c.ZelNewGroup(p.i[0])), E{{"ZelNewGroup", "i0 r"}}},
            {"ZelNewSegment", CASE_CALL(c.ZelNewSegment(p.i[0])), E{{"ZelNewSegment", "i0 r"}}},

            // ---- Attribute tables ----
            {"ZelGetLayerStr", CASE_CALL(c.ZelGetLayerStr(p.i[0])),
             E{{"ZelGetLayerStr", ZeroRoles(Event::ZelGetLayerStr, "no:i0 Name:r")}}},
            {"ZelGetColorStr_rgb", CASE_CALL(c.ZelGetColorStr(p.i[0])),
             E{{"ZelGetColorStr", ZeroRoles(Event::ZelGetColorStr, "no:i0 rgb:r")}}},
            {"ZelGetColorStr_pen", CASE_CALL(c.ZelGetColorStr(p.i[0], p.i[1], p.i[2], p.i[3])),
             E{{"ZelGetColorStr",
                ZeroRoles(Event::ZelGetColorStr, "no:i0 PenWidth:i1 rgb:i2 rgbOutput:i3")}},
             kGate2026, Result{true}},
            {"ZelGetLtypeStr", CASE_CALL(c.ZelGetLtypeStr(p.i[0])),
             E{{"ZelGetLtypeStr", ZeroRoles(Event::ZelGetLtypeStr, "no:i0 PenStyle:r")}}},
            {"ZelGetWidthStr_name", CASE_CALL(c.ZelGetWidthStr(p.i[0])),
             E{{"ZelGetWidthStr", ZeroRoles(Event::ZelGetWidthStr, "no:i0 Name:r")}}},
            {"ZelGetWidthStr_width", CASE_CALL(c.ZelGetWidthStr_PenWidth(p.i[0])),
             E{{"ZelGetWidthStr", ZeroRoles(Event::ZelGetWidthStr, "no:i0 PenWidth:r")}}},
            {"ZelSetLayerStr", CASE_CALL(c.ZelSetLayerStr(p.i[0], p.t[0])),
             E{{"ZelGetLayerStr", ZeroRoles(Event::ZelGetLayerStr, "no:i0")},
               {"ZelSetLayerStr", "i0 " + Repeat("^", 7) + " t0"}},
             kGate2026, Result{true}},
            {"ZelSetColorStr_rgb", CASE_CALL(c.ZelSetColorStr(p.i[0], p.i[1])),
             E{{"ZelGetColorStr", ZeroRoles(Event::ZelGetColorStr, "no:i0")},
               {"ZelSetColorStr", "i0 ^ ^ ^ i1 ^ ^"}},
             kGate2026, Result{true}},
            {"ZelSetColorStr_pen", CASE_CALL(c.ZelSetColorStr(p.i[0], p.i[1], p.i[2], p.i[3])),
             E{{"ZelGetColorStr", ZeroRoles(Event::ZelGetColorStr, "no:i0")},
               {"ZelSetColorStr", "i0 ^ ^ i1 i2 i3 ^"}},
             kGate2026, Result{true}},
            {"ZelSetLtypeStr", CASE_CALL(c.ZelSetLtypeStr(p.i[0], p.i[1])),
             E{{"ZelGetLtypeStr", ZeroRoles(Event::ZelGetLtypeStr, "no:i0")},
               {"ZelSetLtypeStr", "i0 ^ ^ i1 " + Repeat("^", 15)}},
             kGate2026, Result{true}},
            {"ZelSetWidthStr_name", CASE_CALL(c.ZelSetWidthStr(p.i[0], p.t[0])),
             E{{"ZelGetWidthStr", ZeroRoles(Event::ZelGetWidthStr, "no:i0")},
               {"ZelSetWidthStr", "i0 ^ ^ ^ ^ t0"}},
             kGate2026, Result{true}},
            {"ZelSetWidthStr_width", CASE_CALL(c.ZelSetWidthStr(p.i[0], p.i[1])),
             E{{"ZelGetWidthStr", ZeroRoles(Event::ZelGetWidthStr, "no:i0")},
               {"ZelSetWidthStr", "i0 ^ ^ i1 ^ ^"}},
             kGate2026, Result{true}},

            // ---- Drawing entities ----
            {"ZelGetiendp", CASE_CALL(c.ZelGetiendp()), E{{"ZelGetiendp", "r"}}},
            {"ZelSetPoint", CASE_CALL(c.ZelSetPoint(p.d[0], p.d[1])),
             E{{"ZelSetPoint", "d0 d1 =0 r"}, kStamp, kDraw}},
            {"ZelSetLine", CASE_CALL(c.ZelSetLine(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelSetLine", "d0 d1 d2 d3 =0 =0 r"}, kStamp, kDraw}},
            {"ZelSetCircle", CASE_CALL(c.ZelSetCircle(p.d[0], p.d[1], p.d[2])),
             E{{"ZelSetCircle", "d0 d1 d2 =0 =0 r"}, kStamp, kDraw}},
            {"ZelSetArc", CASE_CALL(c.ZelSetArc(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
             E{{"ZelSetArc", "d0 d1 d2 d3 d4 =0 =0 r"}, kStamp, kDraw}},
            {"ZelSetText", CASE_CALL(c.ZelSetText(p.t[0], p.d[0], p.d[1], p.d[2], p.d[3], p.s[0])),
             E{{"ZelSetText", "t0 d0 d1 d2 d3 =21 r"}, kStamp, kDraw}},
            {"ZelSetNumText",
             CASE_CALL(c.ZelSetNumText(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0])),
             E{{"ZelSetNumText", "d0 d1 d2 d3 d4 =21 r"}, kStamp, kDraw}},
            {"ZelSetDimPoint", CASE_CALL(c.ZelSetDimPoint(p.i[0], p.d[0], p.d[1])),
             E{{"ZelSetDimPoint", "i0 d0 d1 =0 r"}, kStamp, kDraw}},
            {"ZelSetDimLine", CASE_CALL(c.ZelSetDimLine(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelSetDimLine", "i0 d0 d1 d2 d3 =0 =0 r"}, kStamp, kDraw}},
            {"ZelSetDimCircle", CASE_CALL(c.ZelSetDimCircle(p.i[0], p.d[0], p.d[1], p.d[2])),
             E{{"ZelSetDimCircle", "i0 d0 d1 d2 =0 =0 r"}, kStamp, kDraw}},
            {"ZelSetDimArc",
             CASE_CALL(c.ZelSetDimArc(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
             E{{"ZelSetDimArc", "i0 d0 d1 d2 d3 d4 =0 =0 r"}, kStamp, kDraw}},
            {"ZelSetDimText",
             CASE_CALL(c.ZelSetDimText(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0],
                                       p.s[1])),
             E{{"ZelSetDimText", "i0 d0 d1 d2 d3 d4 =21 =22 r"}, kStamp, kDraw}},
            {"ZelMovePrimitive", CASE_CALL(c.ZelMovePrimitive(p.i[0], p.d[0], p.d[1])),
             E{{"ZelMovePrimitive", "i0 d0 d1 =0"}}},
            {"ZelScalePrimitive",
             CASE_CALL(c.ZelScalePrimitive(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelScalePrimitive", "i0 d0 d1 =0 d2 d3 =0"}}},
            {"ZelRotatePrimitive",
             CASE_CALL(c.ZelRotatePrimitive(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
             E{{"ZelRotatePrimitive", "i0 d0 d1 =0 d2 d3 d4"}}},
            {"ZelSetFlag", CASE_CALL(c.ZelSetFlag(p.i[0], p.i[1], true)),
             E{{"ZelSetFlag", "i0 i1 =1"}}},
            {"ZelSetFlagAfter", CASE_CALL(c.ZelSetFlagAfter(p.i[0], p.i[1], false)),
             E{{"ZelSetFlagAfter", "i0 i1 =0 r"}}},
            {"ZelCheckFlag", CASE_CALL(c.ZelCheckFlag(p.i[0], p.i[1])),
             E{{"ZelCheckFlag", "i0 i1 r1"}}},
            {"ZelDrawObject", CASE_CALL(c.ZelDrawObject(p.i[0], true)),
             E{{"ZelDrawObject", "i0 =1"}}},
            {"ZelDrawHighlight", CASE_CALL(c.ZelDrawHighlight(p.i[0])),
             E{{"ZelDrawHighlight", "i0 =1"}}},
            {"ZelDrawCtrlBox", CASE_CALL(c.ZelDrawCtrlBox(p.i[0], false)),
             E{{"ZelDrawCtrlBox", "i0 =0"}}},
            {"ZelCheckMinmax",
             CASE_CALL(
                 c.ZelCheckMinmax(p.d[0], p.d[1], p.d[2], p.d[3], true, p.i[0], false, true)),
             E{{"ZelCheckMinmax", "=1 i0 =0 =1 d0 d1 =0 d2 d3 =0"}}},
            {"ZelCheckMinmaxXYZ", CASE_CALL(c.ZelCheckMinmaxXYZ(p.d[0], p.d[1])),
             E{{"ZelCheckMinmaxXYZ", "d0 d1 =0"}}},
            {"ZelPackData", CASE_CALL(c.ZelPackData()), E{{"ZelPackData", ""}}},
            {"ZelIncNumberUndo", CASE_CALL(c.ZelIncNumberUndo()), E{{"ZelIncNumberUndo", ""}}},
            {"ZelSetCreateDate", CASE_CALL(c.ZelSetCreateDate(p.i[0])),
             E{{"ZelSetCreateDate", "i0 =1"}}},
            {"ZelSetDeleteDate", CASE_CALL(c.ZelSetDeleteDate(p.i[0])),
             E{{"ZelSetDeleteDate", "i0 =1"}}},
            {"ZelSetDeleteDateSelectedData", CASE_CALL(c.ZelSetDeleteDateSelectedData()),
             E{{"ZelSetDeleteDateSelectedData", "=1"}}},
            {"ZelGetAreaPrimitive", CASE_CALL(c.ZelGetAreaPrimitive(p.i[0])),
             E{{"ZelGetAreaPrimitive", "i0 r"}}},
            {"ZelGetLengthPrimitive", CASE_CALL(c.ZelGetLengthPrimitive(p.i[0])),
             E{{"ZelGetLengthPrimitive", "i0 r"}}},
            {"ZelPtInPolyline", CASE_CALL(c.ZelPtInPolyline(p.i[0], p.d[0], p.d[1])),
             E{{"ZelPtInPolyline", "i0 d0 d1 r0"}}},
            {"ZelSearchNewDimNo", CASE_CALL(c.ZelSearchNewDimNo(p.i[0])),
             E{{"ZelSearchNewDimNo", "i0 r"}}},
            {"ZelGetMinmaxPrimitive",
             CASE_CALL(
                 c.ZelGetMinmaxPrimitive(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], true, false)),
             E{{"ZelGetMinmaxPrimitive", "i0 d0 d1 =0 d2 d3 =0 =1 =0"}}, kGate2017},
            {"ZelUndo", CASE_CALL(c.ZelUndo()), E{{"ZelUndo", ""}}, kGate2017},
            {"ZelRedo", CASE_CALL(c.ZelRedo()), E{{"ZelRedo", ""}}, kGate2017},
            {"ZelSetDimentionText",
             CASE_CALL(c.ZelSetDimentionText(p.d[0], true, false, true, p.i[0], p.i[1])),
             E{{"ZelSetDimentionText", "d0 =1 =0 =1 i0 i1 r"}}, kGate2033},

            // ---- Drawing-data transfer ----
            {"ZelGetData", CASE_CALL(c.ZelGetData(p.i[0])),
             E{{"ZelGetData", ZeroRoles(Event::ZelGetData, "n:i0")}}},
            {"ZelGetData_Text", CASE_CALL(c.ZelGetData_Text(p.i[0])),
             E{{"ZelGetData", ZeroRoles(Event::ZelGetData, "n:i0")}}},
            {"ZelGetDataWBZ", CASE_CALL(c.ZelGetDataWBZ(p.i[0])),
             E{{"ZelGetDataWBZ", ZeroRoles(Event::ZelGetDataWBZ, "n:i0")}}},
            {"ZelAddData", CASE_CALL(c.ZelAddData()),
             E{{"ZelAddData", ZeroRoles(Event::ZelAddData, "position:r")}, kStamp}},
            {"ZelAddDataWBZ", CASE_CALL(c.ZelAddDataWBZ()),
             E{{"ZelAddDataWBZ", ZeroRoles(Event::ZelAddDataWBZ, "position:r")}}},
            {"ZelChangeData", CASE_CALL(c.ZelChangeData(p.i[0])),
             E{{"ZelChangeData", ZeroRoles(Event::ZelChangeData, "n:i0")}}, kGate2033},
            {"ZelChangeDataWBZ", CASE_CALL(c.ZelChangeDataWBZ(p.i[0])),
             E{{"ZelChangeDataWBZ", ZeroRoles(Event::ZelChangeDataWBZ, "n:i0")}}, kGate2033},
            {"ZelDeleteData", CASE_CALL(c.ZelDeleteData(p.i[0])), E{{"ZelDeleteData", "i0 r0"}}},
            {"ZelGetAttribute", CASE_CALL(c.ZelGetAttribute(p.i[0])),
             E{{"ZelGetAttribute", "i0 " + Repeat("=0", 12)}}, kGate2033},
            {"ZelSetAttribute", CASE_CALL(c.ZelSetAttribute(p.i[0])),
             E{{"ZelSetAttribute", "i0 " + Repeat("=0", 12)}}, kGate2033},
            {"ZelGetAttributeWBZ", CASE_CALL(c.ZelGetAttributeWBZ(p.i[0])),
             E{{"ZelGetAttributeWBZ", "i0 " + Repeat("=0", 12)}}, kGate2033},
            {"ZelSetAttributeWBZ", CASE_CALL(c.ZelSetAttributeWBZ(p.i[0])),
             E{{"ZelSetAttributeWBZ", "i0 " + Repeat("=0", 12)}}, kGate2033},
            {"ZelGetAtribute", CASE_CALL(c.ZelGetAtribute(p.i[0])),
             E{{"ZelGetAtribute", "i0 " + Repeat("=0", 12)}}, kGate2019},
            {"ZelSetAtribute", CASE_CALL(c.ZelSetAtribute(p.i[0])),
             E{{"ZelSetAtribute", "i0 " + Repeat("=0", 12)}}, kGate2019},
            // One slot: the host answers ndata 1 at the start number, then kind 7001.
            {"GetEntityList", CASE_CALL(c.GetEntityList(p.i[0])),
             E{{"ZelGetData", ZeroRoles(Event::ZelGetData, "n:i0>5 ndata:=0>1")},
               {"ZelGetData", ZeroRoles(Event::ZelGetData, "n:=5")}},
             nullptr, Result{int32_t{1}}},
            // The list just reset: one all-zero record, stamped twice and drawn.
            {"AddEntityList",
             [](ZelOptCmd120& c, Pool&) -> Result {
                 ResetEntityList();
                 return c.AddEntityList();
             },
             E{{"ZelAddData", ZeroRoles(Event::ZelAddData, "position:r")}, kStamp, kStamp,
               kDraw}},

            // ---- Selection and search ----
            {"ZelAllSelect", CASE_CALL(c.ZelAllSelect(true, false)), E{{"ZelAllSelect", "=1 =0"}}},
            {"ZelGetnSelect", CASE_CALL(c.ZelGetnSelect()), E{{"ZelGetnSelect", "r"}}},
            {"ZelGetMinmaxSelected",
             CASE_CALL(c.ZelGetMinmaxSelected(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelGetMinmaxSelected", "d0 d1 =0 d2 d3 =0 =0"}}},
            {"ZelDeleteSelectedData", CASE_CALL(c.ZelDeleteSelectedData()),
             E{{"ZelDeleteSelectedData", "=0"}}},
            {"ZelDrawSelectedData", CASE_CALL(c.ZelDrawSelectedData(true, false)),
             E{{"ZelDrawSelectedData", "=1 =0 =0"}}},
            {"ZelSearchPrimitive",
             CASE_CALL(c.ZelSearchPrimitive(p.d[0], p.d[1], p.s[0], p.s[1], true, p.i[0], true)),
             E{{"ZelSearchPrimitivePackage", "d0 d1 =21 =22 =1 i0 =1 r"}}},
            {"ZelSearchPrimitiveMode",
             CASE_CALL(c.ZelSearchPrimitiveMode(p.i[0], p.d[0], p.d[1], p.s[0], p.s[1], false,
                                                p.i[1], true)),
             E{{"ZelSearchPrimitiveModePackage", "i0 d0 d1 =21 =22 =0 i1 =1 r"}}},
            {"ZelSelectObject",
             CASE_CALL(c.ZelSelectObject(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0])),
             E{{"ZelSelectObject", "d0 d1 d2 d3 i0"}}, kGate2029},
            {"ZelSearchSnap", CASE_CALL(c.ZelSearchSnap(p.d[0], p.d[1], p.d[2], p.d[3], p.s[0])),
             E{{"ZelSearchSnap", "d0 d1 d2 d3 =0 s0"}}, kGate2029},
            {"ZelSelectWindow",
             CASE_CALL(c.ZelSelectWindow(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], true)),
             E{{"ZelSelectWindow", "d0 d1 d2 d3 i0 =1 r1"}}, kGate2033},
            {"ZelSelectCross",
             CASE_CALL(c.ZelSelectCross(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], false)),
             E{{"ZelSelectCross", "d0 d1 d2 d3 i0 =0 r1"}}, kGate2033},
            {"ZelSelectCrossLine",
             CASE_CALL(c.ZelSelectCrossLine(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], true)),
             E{{"ZelSelectCrossLine", "d0 d1 d2 d3 i0 =1 r1"}}, kGate2033},
            {"ZelSetSelectFlagByAttrib",
             CASE_CALL(c.ZelSetSelectFlagByAttrib(p.i[0], p.i[1], p.i[2], true)),
             E{{"ZelSetSelectFlagByAttrib", "i0 i1 i2 =1"}}, kGate2033},
            {"ZelSearchTextDimAtr", CASE_CALL(c.ZelSearchTextDimAtr(p.i[0], p.i[1])),
             E{{"ZelSearchTextDimAtr", "i0 i1 r"}}, kGate2033},
            {"ZelSearchEntityDimAtr", CASE_CALL(c.ZelSearchEntityDimAtr(p.i[0], p.i[1])),
             E{{"ZelSearchEntityDimAtr", "i0 i1 r"}}, kGate2033},
            {"ZelChangeSelectedAtr", CASE_CALL(c.ZelChangeSelectedAtr(p.i[0], p.i[1])),
             E{{"ZelChangeSelectedAtr", "i0 i1"}}, kGate2033},
            {"ZelSearchByAttrib", CASE_CALL(c.ZelSearchByAttrib(p.i[0], p.i[1], p.i[2])),
             E{{"ZelSearchByAttrib", "i0 i1 i2 r"}}, kGate2033},
            {"ZelSearchByMultiAttrib",
             CASE_CALL(c.ZelSearchByMultiAttrib(p.i[0], p.i[1], p.i[2], p.i[3], p.i[4], p.i[5],
                                                p.i[6], p.i[7], p.i[8])),
             E{{"ZelSearchByMultiAttrib", "i0 i1 =-1 i2 =-1 i3 i4 i5 i6 i7 i8 r"}}, kGate2039},
            {"ZelSelectWindowEndPoint",
             CASE_CALL(c.ZelSelectWindowEndPoint(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], true,
                                                 true, false, true)),
             E{{"ZelInitADouble", ""},
               {"ZelAddADouble", "=1 =0 =1 =0 =0 =0 =0"},
               {"ZelSelectWindowEndPoint", "d0 d1 d2 d3 i0 =1 r1"}},
             kGate2039},

            // ---- Work buffer ----
            {"ZelCopySelectedDataWBZ", CASE_CALL(c.ZelCopySelectedDataWBZ()),
             E{{"ZelCopySelectedDataWBZ", "r"}}},
            {"ZelInitWBZ", CASE_CALL(c.ZelInitWBZ()), E{{"ZelInitWBZ", ""}}},
            {"ZelGetnWBZ", CASE_CALL(c.ZelGetnWBZ()), E{{"ZelGetnWBZ", "r"}}},
            {"ZelSetPointWBZ", CASE_CALL(c.ZelSetPointWBZ(p.d[0], p.d[1])),
             E{{"ZelSetPointWBZ", "d0 d1 =0 r"}}},
            {"ZelSetLineWBZ", CASE_CALL(c.ZelSetLineWBZ(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelSetLineWBZ", "d0 d1 d2 d3 =0 =0 r"}}},
            {"ZelSetCircleWBZ", CASE_CALL(c.ZelSetCircleWBZ(p.d[0], p.d[1], p.d[2])),
             E{{"ZelSetCircleWBZ", "d0 d1 d2 =0 =0 r"}}},
            {"ZelSetArcWBZ", CASE_CALL(c.ZelSetArcWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
             E{{"ZelSetArcWBZ", "d0 d1 d2 d3 d4 =0 =0 r"}}},
            {"ZelSetTextWBZ",
             CASE_CALL(c.ZelSetTextWBZ(p.t[0], p.d[0], p.d[1], p.d[2], p.d[3], p.s[0])),
             E{{"ZelSetTextWBZ", "t0 d0 d1 d2 d3 =21 r"}}},
            {"ZelSetNumTextWBZ",
             CASE_CALL(c.ZelSetNumTextWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0])),
             E{{"ZelSetNumTextWBZ", "d0 d1 d2 d3 d4 =21 r"}}},
            {"ZelSetDimPointWBZ", CASE_CALL(c.ZelSetDimPointWBZ(p.i[0], p.d[0], p.d[1])),
             E{{"ZelSetDimPointWBZ", "i0 d0 d1 =0 r"}}},
            {"ZelSetDimLineWBZ",
             CASE_CALL(c.ZelSetDimLineWBZ(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelSetDimLineWBZ", "i0 d0 d1 d2 d3 =0 =0 r"}}},
            {"ZelSetDimCircleWBZ",
             CASE_CALL(c.ZelSetDimCircleWBZ(p.i[0], p.d[0], p.d[1], p.d[2])),
             E{{"ZelSetDimCircleWBZ", "i0 d0 d1 d2 =0 =0 r"}}},
            {"ZelSetDimArcWBZ",
             CASE_CALL(c.ZelSetDimArcWBZ(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
             E{{"ZelSetDimArcWBZ", "i0 d0 d1 d2 d3 d4 =0 =0 r"}}},
            {"ZelSetDimTextWBZ",
             CASE_CALL(c.ZelSetDimTextWBZ(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0],
                                          p.s[1])),
             E{{"ZelSetDimTextWBZ", "i0 d0 d1 d2 d3 d4 =21 =22 r"}}},
            {"ZelMoveWBZ", CASE_CALL(c.ZelMoveWBZ(p.d[0], p.d[1])), E{{"ZelMoveWBZ", "d0 d1 =0"}}},
            {"ZelScaleWBZ",
             CASE_CALL(c.ZelScaleWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
             E{{"ZelScaleWBZ", "d0 d1 d2 d3 d4 d5"}}},
            {"ZelRotateWBZ",
             CASE_CALL(c.ZelRotateWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
             E{{"ZelRotateWBZ", "d0 d1 d2 d3 d4 d5"}}},
            {"ZelDrawWBZ", CASE_CALL(c.ZelDrawWBZ(p.i[0], true)), E{{"ZelDrawWBZ", "i0 =1"}}},
            {"ZelCheckMinmaxWBZ",
             CASE_CALL(c.ZelCheckMinmaxWBZ(p.s[0], p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelCheckMinmaxWBZ", "s0 i0 d0 d1 d2 d3"}}},
            {"ZelAddWBZtoData", CASE_CALL(c.ZelAddWBZtoData(true, false, true)),
             E{{"ZelGetiendp", "=0>40"},
               {"ZelAddWBZtoData", "=1 =0 =1 r"},
               {"ZelSetCreateDateAfter", "=40 =1"}}},
            {"ZelAddGCINDragtoData", CASE_CALL(c.ZelAddGCINDragtoData(true, true, false)),
             E{{"ZelGetiendp", "=0>40"},
               {"ZelAddGCINDragtoData", "=1 =1 =0 =0>5"},
               {"ZelSetCreateDateAfter", "=40 =1"},
               {"ZelAllSelect", "=0 =0"},
               {"ZelSetFlagAfter", "=40 =1 =1 =5>6"},
               {"ZelDrawSelectedData", "=0 =1 =0"},
               {"ZelAllSelect", "=0 =0"}},
             nullptr, Result{int32_t{6}}},
            {"ZelCopyWBZtoGCINDrag", CASE_CALL(c.ZelCopyWBZtoGCINDrag()),
             E{{"ZelCopyWBZtoGCINDrag", "r"}}},
            {"ZelCopyGCINDragtoWBZ", CASE_CALL(c.ZelCopyGCINDragtoWBZ()),
             E{{"ZelCopyGCINDragtoWBZ", "r"}}},
            {"ZelGetAreaPrimitiveWBZ", CASE_CALL(c.ZelGetAreaPrimitiveWBZ(p.i[0])),
             E{{"ZelGetAreaPrimitiveWBZ", "i0 r"}}},
            {"ZelGetLengthPrimitiveWBZ", CASE_CALL(c.ZelGetLengthPrimitiveWBZ(p.i[0])),
             E{{"ZelGetLengthPrimitiveWBZ", "i0 r"}}},
            {"ZelPtInPolylineWBZ", CASE_CALL(c.ZelPtInPolylineWBZ(p.i[0], p.d[0], p.d[1])),
             E{{"ZelPtInPolylineWBZ", "i0 d0 d1 r0"}}},
            {"ZelDeleteDataWBZ", CASE_CALL(c.ZelDeleteDataWBZ(p.i[0])),
             E{{"ZelDeleteDataWBZ", "i0 r0"}}, kGate2017},
            {"ZelClipByRecttoWBZ",
             CASE_CALL(c.ZelClipByRecttoWBZ(p.d[0], p.d[1], p.d[2], p.d[3], true, false)),
             E{{"ZelClipByRecttoWBZ", "r d0 d1 d2 d3 =0 =1"}}, kGate2028},
            {"ZelChangeSelectedAtrWBZ", CASE_CALL(c.ZelChangeSelectedAtrWBZ(p.i[0], p.i[1])),
             E{{"ZelChangeSelectedAtrWBZ", "i0 i1"}}, kGate2033},
            {"ZelSearchByAttribWBZ", CASE_CALL(c.ZelSearchByAttribWBZ(p.i[0], p.i[1], p.i[2])),
             E{{"ZelSearchByAttribWBZ", "i0 i1 i2 r"}}, kGate2033},
            {"ZelSearchByMultiAttribWBZ",
             CASE_CALL(c.ZelSearchByMultiAttribWBZ(p.i[0], p.i[1], p.i[2], p.i[3], p.i[4], p.i[5],
                                                   p.i[6], p.i[7], p.i[8])),
             E{{"ZelSearchByMultiAttribWBZ", "i0 i1 =-1 i2 =-1 i3 i4 i5 i6 i7 i8 r"}}, kGate2039},
            {"ZelPackDataWBZ", CASE_CALL(c.ZelPackDataWBZ()), E{{"ZelPackDataWBZ", ""}},
             kGate2033},
            {"ZelSearchPrimitiveWBZ",
             CASE_CALL(
                 c.ZelSearchPrimitiveWBZ(p.d[0], p.d[1], p.s[0], p.s[1], true, p.i[0], false)),
             E{{"ZelSearchPrimitiveWBZ", "d0 d1 =21 =22 =1 i0 =0 r"}}, kGate2034},
            {"ZelSearchPrimitiveModeWBZ",
             CASE_CALL(c.ZelSearchPrimitiveModeWBZ(p.i[0], p.d[0], p.d[1], p.s[0], p.s[1], false,
                                                   p.i[1], true)),
             E{{"ZelSearchPrimitiveModeWBZ", "i0 d0 d1 =21 =22 =0 i1 =1 r"}}, kGate2034},
            {"ZelClipByPolytoWBZ", CASE_CALL(c.ZelClipByPolytoWBZ(p.count, p.X, p.Y, true, false)),
             E{{"ZelInitADouble", ""},
               {"ZelAddADouble", "X0 Y0 =0 =0 =0 =0 =0"},
               {"ZelAddADouble", "X1 Y1 =0 =0 =0 =0 =0"},
               {"ZelClipByPolytoWBZ", "count =0 =1 r"}}},
            {"ZelGetnSelectWBZ", CASE_CALL(c.ZelGetnSelectWBZ()), E{{"ZelGetnSelectWBZ", "r"}},
             kGate2035},
            {"ZelAddDatatoWBZ", CASE_CALL(c.ZelAddDatatoWBZ(p.i[0])),
             E{{"ZelAddDatatoWBZ", "i0 r"}}, kGate2039},

            // ---- Views and coordinates ----
            {"ZelGetWindowVRect", CASE_CALL(c.ZelGetWindowVRect(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelGetWindowVRect", "d0 d1 d2 d3"}}},
            {"ZelGetWindowSRect", CASE_CALL(c.ZelGetWindowSRect(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelGetWindowSRect", "d0 d1 d2 d3"}}},
            {"ZelGetratio", CASE_CALL(c.ZelGetratio()), E{{"ZelGetratio", "r"}}},
            {"ZelGetVS", CASE_CALL(c.ZelGetVS(p.d[0], p.d[1])), E{{"ZelGetVS", "d0 d1"}}},
            {"ZelGetSV", CASE_CALL(c.ZelGetSV(p.d[0], p.d[1])), E{{"ZelGetSV", "d0 d1"}}},
            {"ZelGetClippingRect",
             CASE_CALL(c.ZelGetClippingRect(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelGetClippingRect", "d0 d1 d2 d3"}}},
            {"ZelWDConv", CASE_CALL(c.ZelWDConv(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelWDConv", "d0 d1 d2 d3"}}},
            {"ZelDWConv", CASE_CALL(c.ZelDWConv(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelDWConv", "d0 d1 d2 d3"}}},
            {"ZelVSConv", CASE_CALL(c.ZelVSConv(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0])),
             E{{"ZelVSConv", "d0 d1 d2 d3 i0"}}},
            {"ZelSVConv", CASE_CALL(c.ZelSVConv(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0])),
             E{{"ZelSVConv", "d0 d1 d2 d3 i0"}}},
            {"ZelRefresh", CASE_CALL(c.ZelRefresh()), E{{"ZelRefresh", ""}}, kGate2017},
            {"ZelSetWindow", CASE_CALL(c.ZelSetWindow(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelSetWindow", "d0 d1 d2 d3"}}, kGate2017},
            {"ZelGetWindowExtents",
             CASE_CALL(c.ZelGetWindowExtents(p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelGetWindowExtents", "d0 d1 =0 d2 d3 =0"}}, kGate2017},
            {"ZelMPZDisplay", CASE_CALL(c.ZelMPZDisplay(1234)), E{{"ZelMPZDisplay", "=1234"}},
             kGate2028},
            {"ZelSetViewPort", CASE_CALL(c.ZelSetViewPort(p.i[0], p.i[1], p.i[2], p.i[3])),
             E{{"ZelSetViewPort", "i0 i1 i2 i3"}}, kGate2028},
            {"ZelSetLP", CASE_CALL(c.ZelSetLP(p.d[0], p.d[1], p.d[2])),
             E{{"ZelSetLP", "d0 d1 d2"}}, kGate2033},

            // ---- Documents, windows and the host's frame ----
            {"ZelDebugPrint", CASE_CALL(c.ZelDebugPrint(p.t[0])), E{{"ZelDebugPrint", "t0"}}},
            {"ZelGetZelVersion", CASE_CALL(c.ZelGetZelVersion(p.t[0])),
             E{{"ZelGetZelVersion", "t0"}}},
            {"ZelGetView", CASE_CALL(c.ZelGetView()), E{{"ZelGetView", "r"}}, kGate2028},
            {"ZelUpdateStatusBar", CASE_CALL(c.ZelUpdateStatusBar()),
             E{{"ZelUpdateStatusBar", ""}}},
            {"ZelOpenZelwinDoc", CASE_CALL(c.ZelOpenZelwinDoc(p.t[0], true, false, p.v)),
             E{{"ZelOpenZelwinDoc", "t0 =1 =0 r0"}}},
            {"ZelCloseZelwinDoc", CASE_CALL(c.ZelCloseZelwinDoc()), E{{"ZelCloseZelwinDoc", ""}}},
            {"ZelSaveZelwinDoc", CASE_CALL(c.ZelSaveZelwinDoc(p.t[0])),
             E{{"ZelSaveZelwinDoc", "t0 r0"}}},
            {"ZelGetActiveZelwinTitle", CASE_CALL(c.ZelGetActiveZelwinTitle(p.t[0], p.t[1])),
             E{{"ZelGetActiveZelwinTitle", "t0 t1 r0"}}},
            {"ZelSetActiveZelwinTitle",
             CASE_CALL(c.ZelSetActiveZelwinTitle(p.t[0], p.t[1], true)),
             E{{"ZelSetActiveZelwinTitle", "t0 t1 =1 r0"}}},
            {"ZelUpdateOleLink", CASE_CALL(c.ZelUpdateOleLink()), E{{"ZelUpdateOleLink", ""}},
             kGate2017},
            {"ZelGetPathName", CASE_CALL(c.ZelGetPathName(p.t[0])),
             E{{"ZelGetPathName", "t0 r1"}}, kGate2019},
            {"ZelOpenedFile", CASE_CALL(c.ZelOpenedFile(p.t[0], p.b[0], p.b[1])),
             E{{"ZelOpenedFile", "t0 =0 =0"}}, kGate2021},
            {"ZelGetDocument", CASE_CALL(c.ZelGetDocument()), E{{"ZelGetDocument", "r"}},
             kGate2028},
            {"ZelSetActiveDocument", CASE_CALL(c.ZelSetActiveDocument(p.i[0])),
             E{{"ZelSetActiveDocument", "i0 r0"}}, kGate2028},
            {"ZelSetActiveView", CASE_CALL(c.ZelSetActiveView(p.i[0], true)),
             E{{"ZelSetActiveView", "i0 =1 r0"}}, kGate2028},
            {"ZelSendMessage_Minus7930", CASE_CALL(c.ZelSendMessage_Minus7930()),
             E{{"ZelSendMessage", "=-7930"}}, kGate2028},
            {"ZelSendMessage_Minus7928", CASE_CALL(c.ZelSendMessage_Minus7928()),
             E{{"ZelSendMessage", "=-7928"}}, kGate2028},
            {"ZelSendMessage_Minus7927", CASE_CALL(c.ZelSendMessage_Minus7927()),
             E{{"ZelSendMessage", "=-7927"}}, kGate2028},
            {"ZelDumpData_0", CASE_CALL(c.ZelDumpData_0()), E{{"ZelDumpData", "=0"}}, kGate2029},
            {"ZelDumpData_1", CASE_CALL(c.ZelDumpData_1()), E{{"ZelDumpData", "=1"}}, kGate2029},
            {"ZelDumpData_2", CASE_CALL(c.ZelDumpData_2()), E{{"ZelDumpData", "=2"}}, kGate2029},
            {"ZelWndSendMessage_1050", CASE_CALL(c.ZelWndSendMessage_1050()),
             E{{"ZelWndSendMessage", "=1050 =0 =0"}}},
            {"ZelWndSendMessage_1047", CASE_CALL(c.ZelWndSendMessage_1047()),
             E{{"ZelWndSendMessage", "=1047 =0 =0"}}},
            {"ZelWndSendMessage_1039", CASE_CALL(c.ZelWndSendMessage_1039()),
             E{{"ZelWndSendMessage", "=1039 =0 =0"}}},
            {"ZelSetPathName", CASE_CALL(c.ZelSetPathName(p.t[0], true)),
             E{{"ZelSetPathName", "t0 =1"}}, kGate2031},
            {"ZelShowPopupMenu", CASE_CALL(c.ZelShowPopupMenu(true)),
             E{{"ZelShowPopupMenu", "=1"}}, kGate2033},
            {"ZelGetAllDocument", CASE_CALL(c.ZelGetAllDocument(p.count, p.A)),
             E{{"ZelGetAllDocument", "count>2"},
               {"ZelGetADouble", Repeat("=0", 7)},
               {"ZelGetADouble", "=1 " + Repeat("?", 6)}},
             kGate2035, Result{int32_t{0}}},
            {"ZelGetAllView", CASE_CALL(c.ZelGetAllView(p.i[0], p.count, p.A)),
             E{{"ZelGetAllView", "count>2 i0"},
               {"ZelGetADouble", Repeat("=0", 7)},
               {"ZelGetADouble", "=1 " + Repeat("?", 6)}},
             kGate2035, Result{int32_t{0}}},
            {"ZelCountOpenedDoc", CASE_CALL(c.ZelCountOpenedDoc()), E{{"ZelCountOpenedDoc", "r"}},
             kGate2035},
            {"ZelCountOpenedView", CASE_CALL(c.ZelCountOpenedView(p.i[0])),
             E{{"ZelCountOpenedView", "r i0"}}, kGate2035},
            {"ZelWindowNew", CASE_CALL(c.ZelWindowNew(false)), E{{"ZelWindowNew", "=0"}},
             kGate2035},
            {"ZelWindowClose", CASE_CALL(c.ZelWindowClose(p.i[0])), E{{"ZelWindowClose", "i0"}},
             kGate2035},

            // ---- Printing ----
            {"ZelPrintColor_Get", CASE_CALL(c.ZelPrintColor_Get(p.i[0], p.b[0])),
             E{{"ZelPrintColor", "=0 i0 =0"}}, kGate2028},
            {"ZelPrintColor_Set", CASE_CALL(c.ZelPrintColor_Set(p.i[0], true)),
             E{{"ZelPrintColor", "=1 i0 =1"}}, kGate2028},
            {"ZelPrintMargin_Get",
             CASE_CALL(c.ZelPrintMargin_Get(p.b[0], p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelPrintMargin", "=0 =0 d0 d1 d2 d3"}}, kGate2028},
            {"ZelPrintMargin_Set",
             CASE_CALL(c.ZelPrintMargin_Set(true, p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelPrintMargin", "=1 =1 d0 d1 d2 d3"}}, kGate2028},
            {"ZelPrintScale_Get",
             CASE_CALL(c.ZelPrintScale_Get(p.i[0], p.d[0], p.b[0], p.d[1])),
             E{{"ZelPrintScale", "=0 i0 d0 =0 d1"}}, kGate2028},
            {"ZelPrintScale_Set", CASE_CALL(c.ZelPrintScale_Set(p.i[0], p.d[0], true, p.d[1])),
             E{{"ZelPrintScale", "=1 i0 d0 =1 d1"}}, kGate2028},
            {"ZelPrintMode_Get", CASE_CALL(c.ZelPrintMode_Get(p.b[0], p.b[1], p.b[2], p.b[3])),
             E{{"ZelPrintMode", "=0 =0 =0 =0 =0"}}, kGate2028},
            {"ZelPrintMode_Set", CASE_CALL(c.ZelPrintMode_Set(true, true, false, true)),
             E{{"ZelPrintMode", "=1 =0 =1 =0 =1"}}, kGate2028},
            {"ZelPrintPosition_Get", CASE_CALL(c.ZelPrintPosition_Get(p.i[0], p.i[1])),
             E{{"ZelPrintPosition", "=0 i0 i1"}}, kGate2028},
            {"ZelPrintPosition_Set", CASE_CALL(c.ZelPrintPosition_Set(p.i[0], p.i[1])),
             E{{"ZelPrintPosition", "=1 i0 i1"}}, kGate2028},
            {"ZelPrintArea_Get",
             CASE_CALL(c.ZelPrintArea_Get(p.b[0], p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelPrintArea", "=0 =0 d0 d1 d2 d3"}}, kGate2028},
            {"ZelPrintArea_Set",
             CASE_CALL(c.ZelPrintArea_Set(false, p.d[0], p.d[1], p.d[2], p.d[3])),
             E{{"ZelPrintArea", "=1 =0 d0 d1 d2 d3"}}, kGate2028},

            // ---- Pickers and the current text style ----
            {"ZelGetLayerfromDialog", CASE_CALL(c.ZelGetLayerfromDialog(p.i[0], p.i[1])),
             E{{"ZelGetLayerfromDialog", "i0 i1 r"}}},
            {"ZelGetColorfromDialog_number", CASE_CALL(c.ZelGetColorfromDialog(p.i[0], p.i[1])),
             E{{"ZelGetColorfromDialog", "i0 i1 =0 =0 r"}}},
            {"ZelGetColorfromDialog_rgb",
             CASE_CALL(c.ZelGetColorfromDialog(p.i[0], p.i[1], p.i[2])),
             E{{"ZelGetColorfromDialog", "i0 i1 =1 i2 r"}}},
            {"ZelGetLtypefromDialog", CASE_CALL(c.ZelGetLtypefromDialog(p.i[0], p.i[1])),
             E{{"ZelGetLtypefromDialog", "i0 i1 r"}}},
            {"ZelGetWidthfromDialog", CASE_CALL(c.ZelGetWidthfromDialog(p.i[0], p.i[1])),
             E{{"ZelGetWidthfromDialog", "i0 i1 r"}}},
            {"ZelAtrfromDialog",
             CASE_CALL(c.ZelAtrfromDialog(p.i[0], p.i[1], p.i[2], p.i[3], p.i[4], p.i[5], p.d[0],
                                          p.d[1], p.i[6], p.i[7], p.t[0])),
             E{{"ZelAtrfromDialog", "i0 i1 i2 i3 i4 i5 d0 d1 i6 i7 t0 r"}}},
            {"ZelFromDrawingStart", CASE_CALL(c.ZelFromDrawingStart(p.i[0], true)),
             E{{"ZelFromDrawingStart", "i0 =1"}}},
            {"ZelTextAtrFromDialog", CASE_CALL(c.ZelTextAtrFromDialog()),
             E{{"ZelTextAtrFromDialog", text28 + " r1"}}},
            {"ZelGetCurrentTextAtr", CASE_CALL(c.ZelGetCurrentTextAtr()),
             E{{"ZelGetCurrentTextAtr", text28}}},
            {"ZelSetCurrentTextAtr", CASE_CALL(c.ZelSetCurrentTextAtr()),
             E{{"ZelSetCurrentTextAtr", text28}}},

            // ---- Profile strings ----
            {"ZelSetProfileString", CASE_CALL(c.ZelSetProfileString(p.t[0], p.t[1], p.t[2])),
             E{{"ZelSetProfileString", "t0 t1 t2"}}},
            {"ZelGetProfileString", CASE_CALL(c.ZelGetProfileString(p.t[0], p.t[1], p.t[2])),
             E{{"ZelGetProfileString", "t0 t1 t2 r"}}},
            {"ZelSetProfileInt", CASE_CALL(c.ZelSetProfileInt(p.t[0], p.t[1], p.i[0])),
             E{{"ZelSetProfileInt", "t0 t1 i0"}}},
            {"ZelGetProfileInt", CASE_CALL(c.ZelGetProfileInt(p.t[0], p.t[1], p.i[0])),
             E{{"ZelGetProfileInt", "t0 t1 i0 r"}}},
        });
}

// ---- Cases from the tables the wrappers are generated from ------------------------------

// The pool variables a case passes for a value of each table type, and their roles.
#define PROBE_ARGS_I2 p.s[0]
#define PROBE_ARGS_I4 p.i[0]
#define PROBE_ARGS_R8 p.d[0]
#define PROBE_ARGS_Str p.t[0]
#define PROBE_ARGS_R8x2 p.d[0], p.d[1]
#define PROBE_ARGS_R8x4 p.d[0], p.d[1], p.d[2], p.d[3]
#define PROBE_ROLES_I2 "s0"
#define PROBE_ROLES_I4 "i0"
#define PROBE_ROLES_R8 "d0"
#define PROBE_ROLES_Str "t0"
#define PROBE_ROLES_R8x2 "d0 d1"
#define PROBE_ROLES_R8x4 "d0 d1 d2 d3"

#define PROBE_GET_Read(name, type, gate) \
    v.push_back({#name, CASE_CALL(c.name()), E{{#name, "r"}}, gate});
#define PROBE_GET_ReadIsOne(name, type, gate) \
    v.push_back({#name, CASE_CALL(c.name()), E{{#name, "r1"}}, gate});
#define PROBE_GET_ReadLow24 PROBE_GET_Read
#define PROBE_GET_Forward(name, type, gate) \
    v.push_back(                            \
        {#name, CASE_CALL(c.name(PROBE_ARGS_##type)), E{{#name, PROBE_ROLES_##type}}, gate});
#define PROBE_GET_None(name, type, gate)
#define PROBE_GET_Elsewhere(name, type, gate)
#define PROBE_SET_Forward PROBE_GET_Forward
#define PROBE_SET_Flag(name, type, gate) \
    v.push_back({#name, CASE_CALL(c.name(true)), E{{#name, "=1"}}, gate});
#define PROBE_SET_ForwardReCreateToolBar(name, type, gate)    \
    v.push_back({#name, CASE_CALL(c.name(PROBE_ARGS_##type)), \
                 E{{#name, PROBE_ROLES_##type}, {"ZelReCreateToolBar", ""}}, gate});
#define PROBE_SET_None(name, type, gate)
#define PROBE_SET_Elsewhere(name, type, gate)

void AddSettingCases(std::vector<WrapperCase>& v) {
#define PELMORA_SETTING(getter, setter, type, getForm, setForm, gate) \
    PROBE_GET_##getForm(getter, type, gate) PROBE_SET_##setForm(setter, type, gate)
#include "control/families/SettingTable.inc"
#undef PELMORA_SETTING
}

#define PROBE_TYPED_ARG_Integer p.s[0]
#define PROBE_TYPED_ARG_Long p.i[0]
#define PROBE_TYPED_ARG_Double p.d[0]
#define PROBE_TYPED_ARG_String p.t[0]
#define PROBE_TYPED_ROLE_Integer "s0"
#define PROBE_TYPED_ROLE_Long "i0"
#define PROBE_TYPED_ROLE_Double "d0"
#define PROBE_TYPED_ROLE_String "t0"
#define PROBE_TYPED_GET(kind, id, gate)                                      \
    v.push_back({"ZelGet" #kind "_" #id, CASE_CALL(c.ZelGet##kind##_##id()), \
                 E{{"ZelGet" #kind, "=" #id " r"}}, gate});
#define PROBE_TYPED_SET(kind, id, gate)                                                            \
    v.push_back({"ZelSet" #kind "_" #id, CASE_CALL(c.ZelSet##kind##_##id(PROBE_TYPED_ARG_##kind)), \
                 E{{"ZelSet" #kind, "=" #id " " PROBE_TYPED_ROLE_##kind}}, gate});
#define PROBE_TYPED_GetSet(kind, id, gate) \
    PROBE_TYPED_GET(kind, id, gate) PROBE_TYPED_SET(kind, id, gate)
#define PROBE_TYPED_GetOnly PROBE_TYPED_GET
#define PROBE_TYPED_SetOnly PROBE_TYPED_SET
#define PROBE_TYPED_GetVariant PROBE_TYPED_GET

void AddTypedSettingCases(std::vector<WrapperCase>& v) {
#define PELMORA_TYPED_SETTING(kind, id, forms, gate) PROBE_TYPED_##forms(kind, id, gate)
#include "control/families/TypedSettingTable.inc"
#undef PELMORA_TYPED_SETTING
}

// A geometry wrapper called with the first pool doubles, as many as it takes.
template <typename R, typename... A, std::size_t... I>
R CallWithDoubles(ZelOptCmd120& c, R (ZelOptCmd120::*m)(A...), Pool& p, std::index_sequence<I...>) {
    return (c.*m)(p.d[I]...);
}

template <typename R, typename... A>
R CallWithPoolDoubles(ZelOptCmd120& c, R (ZelOptCmd120::*m)(A...), Pool& p) {
    return CallWithDoubles(c, m, p, std::index_sequence_for<A...>{});
}

template <typename R, typename... A>
std::string DoubleRoles(R (ZelOptCmd120::*)(A...)) {
    std::string roles;
    for (std::size_t k = 0; k < sizeof...(A); ++k)
        roles += (k ? " d" : "d") + std::to_string(k);
    return roles;
}

#define PROBE_GEOMETRY_RESULT_R8 " r"
#define PROBE_GEOMETRY_RESULT_I4 " r"
#define PROBE_GEOMETRY_RESULT_IsOne " r1"
#define PROBE_GEOMETRY_RESULT_None ""

void AddGeometryCases(std::vector<WrapperCase>& v) {
#define PELMORA_GEOMETRY(event, result, params, args)                        \
    v.push_back(                                                             \
        {#event, CASE_CALL(CallWithPoolDoubles(c, &ZelOptCmd120::event, p)), \
         E{{#event, DoubleRoles(&ZelOptCmd120::event) + PROBE_GEOMETRY_RESULT_##result}}});
#include "control/families/GeometryTable.inc"
#undef PELMORA_GEOMETRY
}

const std::vector<WrapperCase>& AllCases() {
    static const std::vector<WrapperCase> cases = [] {
        std::vector<WrapperCase> v;
        AddHandWrittenCases(v);
        AddSettingCases(v);
        AddTypedSettingCases(v);
        AddGeometryCases(v);
        return v;
    }();
    return cases;
}

std::vector<WrapperCase> GatedCases() {
    std::vector<WrapperCase> gated;
    for (const auto& c : AllCases())
        if (c.gate != nullptr) gated.push_back(c);
    return gated;
}

std::string CaseName(const ::testing::TestParamInfo<WrapperCase>& info) {
    return info.param.name;
}

// The version text just below a gate: "2, 0, 2, 0" gives "2, 0, 1, 99".
std::string VersionBelow(const char* gate) {
    const int32_t v = VersionNumber(gate) - 1;
    return std::to_string(v / 1000000) + ", " + std::to_string(v / 10000 % 100) + ", " +
           std::to_string(v / 100 % 100) + ", " + std::to_string(v % 100);
}

class CatalogueWrapper : public ControlTest, public ::testing::WithParamInterface<WrapperCase> {};

TEST_P(CatalogueWrapper, RaisesItsEventsWithTheArgumentsItsRowGives) {
    hostVersion() = "2, 0, 3, 9";  // past every gate
    const WrapperCase& wc = GetParam();
    // Boolean results run with the answers 1 and 2, which "= 1" and "!= 0" tell apart.
    const std::vector<int16_t> answers =
        HasBooleanResult(wc) ? std::vector<int16_t>{1, 2} : std::vector<int16_t>{1};
    for (int16_t answer : answers) {
        SCOPED_TRACE("Boolean answer " + std::to_string(answer));
        for (const auto& fault : RunCase(*control, wc, answer))
            ADD_FAILURE() << fault;
    }
    EXPECT_TRUE(ui.messages().empty()) << "no gate refuses at 2, 0, 3, 9";
}

INSTANTIATE_TEST_SUITE_P(Every, CatalogueWrapper, ::testing::ValuesIn(AllCases()), CaseName);

class GatedWrapper : public ControlTest, public ::testing::WithParamInterface<WrapperCase> {};

TEST_P(GatedWrapper, RefusesJustBelowItsGateAndPassesAtIt) {
    const WrapperCase& wc = GetParam();
    hostVersion() = VersionBelow(wc.gate);
    Pool pool;
    const Result refused = wc.call(*control, pool);
    EXPECT_TRUE(host->events().empty()) << "raised " << host->names().front();
    EXPECT_TRUE(IsZero(refused)) << Describe(refused);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, VersionGateMessage(wc.gate));

    hostVersion() = wc.gate;
    Pool again;
    wc.call(*control, again);
    ASSERT_FALSE(host->events().empty());
    EXPECT_EQ(host->events()[0].name, wc.events.front().event);
    EXPECT_EQ(ui.messages().size(), 1u) << "no second message at the gate";
}

INSTANTIATE_TEST_SUITE_P(Every, GatedWrapper, ::testing::ValuesIn(GatedCases()), CaseName);

TEST(CatalogueWrappers, CaseNamesAreUniqueAndEveryTableRowHasItsCases) {
    std::set<std::string> names;
    for (const auto& c : AllCases())
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
    // Every identifier of the typed settings table gives its wrappers.
    EXPECT_TRUE(names.count("ZelGetInteger_1005") && names.count("ZelSetInteger_1008") &&
                !names.count("ZelGetInteger_1008") && names.count("ZelGetLong_3001") &&
                !names.count("ZelSetLong_3001") && names.count("ZelSetString_1501"));
}

// An event that no case raises must be one that no wrapper raises: none of these may
// appear among the events of the cases, and every other event of the catalogue must.
TEST(CatalogueWrappers, EveryEventIsRaisedByACaseExceptThoseNoWrapperRaises) {
    const std::set<std::string> noWrapper = {
        "ZelSetStartDrv",
        "ZelSetStartPath",
        "ZelGetBigIcon",
        "ZelSetBigIcon",
        "ZelGetSelectMode",
        "ZelSetSelectMode",
        "ZelGetSelectMulti",
        "ZelSetSelectMulti",
        "ZelGetPaperSizeY",
        "ZelSetPaperSizeY",
        "ZelGetPaperOrgY",
        "ZelSetPaperOrgY",
        "ZelGetDraft",
        "ZelSetDraft",
        "ZelSetDeleteDateAfter",
        "ZelMoveSelectedData",
        "ZelScaleSelectedData",
        "ZelRotateSelectedData",
        "ZelDupSelectedData",
        "ZelDrawSelectedBound",
        "ZelSetActiveAtrWBZ",
        "ZelAllSelectWBZ",
        "ZelSetFlagWBZ",
        "ZelSetFlagAfterWBZ",
        "ZelCheckFlagWBZ",
        "ZelWBZGetnSelect",
        "ZelWBZGetMinmaxSelected",
        "ZelWBZMoveSelectedData",
        "ZelWBZScaleSelectedData",
        "ZelWBZRotateSelectedData",
        "ZelWBZDeleteSelectedData",
        "ZelWBZDupSelectedData",
        "ZelWBZDrawSelectedData",
        "ZelWBZDrawSelectedBound",
        "ZelSaveAsZelwinDoc",
        "ZelGetnADouble",
        "ZelSetADouble",
        "ZelSearchPrimitive",
        "ZelSearchPrimitiveMode",  // raised below version 2, 0, 2, 6
    };
    std::set<std::string> raised;
    for (const auto& c : AllCases())
        for (const auto& e : c.events)
            raised.insert(e.event);
    for (const auto& e : EventCatalogue()) {
        if (noWrapper.count(e.name))
            EXPECT_FALSE(raised.count(e.name)) << e.name;
        else
            EXPECT_TRUE(raised.count(e.name)) << e.name << " is raised by no case";
    }
}

}  // namespace
}  // namespace pelmora::testing
