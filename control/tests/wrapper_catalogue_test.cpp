// Every wrapper of the host-service catalogue against a probe host: exactly its events, in
// order, each with its declared signature, every argument from where its row says, the
// values the row fixes and the result the row returns; and every gated wrapper refusing
// one version below its gate and passing at it.
#include <set>
#include <span>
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

// The stamp and draw of an accepted entity, after its creating event.
constexpr EventExpectation kStamp{"ZelSetCreateDate", "R =1"};
// The R stands where the entity number goes, and the rows that use this pair give their creating
// event an r. Events are compared in order, so a row lists kStamp before kDraw: a wrapper that
// drew first and stamped afterwards would fail its row. ZelAddData takes kStamp alone, since it
// stamps its entity but does not draw it.
constexpr EventExpectation kDraw{"ZelDrawObject", "R =1"};

// Pointing input and command flow.
constexpr WrapperCase kPointingCases[] = {
    {"ZelExitCommand", CASE_CALL(c.ZelExitCommand()), {{"ZelExitCommand", ""}}},
    {"ZelGCINStart",
     CASE_CALL(c.ZelGCINStart()),
     {{"ZelPreGCINStart", "p p p p p p =0 =0 =0"}, {"ZelGCINStart", "p =0 =0 p... =0 =0 =0"}}},
    {"ZelInitGCINVal", CASE_CALL(c.ZelInitGCINVal()), {{"ZelInitGCINVal", ""}}},
    {"PrepareGCIN",
     CASE_CALL(c.PrepareGCIN()),
     {{"ZelInitGCINVal", ""}, {"ZelGetCursorColor", "=0"}}},
    {"ZelSelectStart", CASE_CALL(c.ZelSelectStart()), {{"ZelSelectStart", ""}}},
    {"ZelGCIN2",
     [](ZelOptCmd120& c, Pool&) -> Result {
         // ZelGCIN2 takes no arguments, so its inputs have to be put into the control's properties
         // before the call. That needs several statements, which is why this row is written as a
         // lambda and not with CASE_CALL like its neighbours.
         c.Snap = kTrue;
         c.bStream = kTrue;
         // One call has to raise all four events listed below, in that order. The flags must be
         // set by now, because the first event row expects two arguments at 1 and would not match
         // a control left at zeros.
         c.ZelGCIN2();
         // The lambda is declared to return a Result, so it hands back an empty one. None of the
         // four event rows has an r role and the row names no result text, so the check rests on
         // the events alone.
         return {};
     },
     {{"ZelGCIN2", "p =1 =0 p... =0 =1 =0"},
      {"ZelGetGCIN2Value", "p..."},
      {"ZelGetActiveZelwinTitle", "p:ZelwinDocName p:ZelwinViewName =0"},
      {"ZelGetRestGCIN", "p..."}}},
    {"ZelSelect2", CASE_CALL(c.ZelSelect2(p.i[0], p.i[1])), {{"ZelSelect2", "i0 i1 r"}}},
    {"ZelGRectangleDraft",
     CASE_CALL(c.ZelGRectangleDraft(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelGRectangleDraft", "d0 d1 d2 d3"}}},
    {"ZelMakeShiftRubberSnap",
     CASE_CALL(c.ZelMakeShiftRubberSnap(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
     {{"ZelMakeShiftRubberSnap", "d0 d1 d2 d3 d4 d5"}}},
    {"ZelMakeShiftRectSnap",
     CASE_CALL(c.ZelMakeShiftRectSnap(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
     {{"ZelMakeShiftRectSnap", "d0 d1 d2 d3 d4 d5"}}},
    {"ZelWaitCursor", CASE_CALL(c.ZelWaitCursor(true)), {{"ZelWaitCursor", "=1"}}, kGate2019},
    {"ZelGetAsyncKeyState",
     CASE_CALL(c.ZelGetAsyncKeyState(p.s[0])),
     {{"ZelGetAsyncKeyState", "s0 r1"}},
     kGate2019},
    {"ZelGetMouseEvent",
     CASE_CALL(c.ZelGetMouseEvent(true)),
     {{"ZelGetMouseEvent", "=1"}},
     kGate2019},
    {"ZelGetKeyEvent", CASE_CALL(c.ZelGetKeyEvent(false)), {{"ZelGetKeyEvent", "=0"}}, kGate2019},
    {"ZelInterruptExec",
     CASE_CALL(c.ZelInterruptExec(p.t[0], true, p.i[0])),
     {{"ZelInterruptExec", "t0 =1 i0"}},
     kGate2019},
    {"ZelClearKeyBuf", CASE_CALL(c.ZelClearKeyBuf()), {{"ZelClearKeyBuf", ""}}, kGate2020},
};

// Current drawing attributes and layers.
constexpr WrapperCase kAttributeAndLayerCases[] = {
    {"ZelSetCLayer", CASE_CALL(c.ZelSetCLayer(p.i[0])), {{"ZelSetCLayer", "i0"}}},
    {"ZelSetCColor", CASE_CALL(c.ZelSetCColor(p.i[0])), {{"ZelSetCColor", "i0"}}},
    {"ZelSetCGroup", CASE_CALL(c.ZelSetCGroup(p.i[0])), {{"ZelSetCGroup", "i0"}}},
    {"ZelPushActiveAtr", CASE_CALL(c.ZelPushActiveAtr()), {{"ZelPushActiveAtr", "r1"}}},
    {"ZelPopActiveAtr", CASE_CALL(c.ZelPopActiveAtr()), {{"ZelPopActiveAtr", "r1"}}},
    {"ZelGetActiveAtr", CASE_CALL(c.ZelGetActiveAtr()), {{"ZelGetActiveAtr", "=0..."}}},
    {"ZelSetActiveAtr", CASE_CALL(c.ZelSetActiveAtr()), {{"ZelSetActiveAtr", "=0..."}}},
    {"ZelAllLayer", CASE_CALL(c.ZelAllLayer(p.i[0], true)), {{"ZelAllLayer", "i0 =1"}}},
    {"ZelAllLayerLock",
     CASE_CALL(c.ZelAllLayerLock(p.i[0], false)),
     {{"ZelAllLayerLock", "i0 =0"}}},
    {"ZelAskLayer", CASE_CALL(c.ZelAskLayer(p.i[0])), {{"ZelAskLayer", "i0 r1"}}},
    {"ZelAskLayerLock", CASE_CALL(c.ZelAskLayerLock(p.i[0])), {{"ZelAskLayerLock", "i0 r1"}}},
    {"ZelLayerOn", CASE_CALL(c.ZelLayerOn(p.i[0], p.i[1], true)), {{"ZelLayerOn", "i0 i1 =1 r1"}}},
    {"ZelLayerLock",
     CASE_CALL(c.ZelLayerLock(p.i[0], p.i[1], true)),
     {{"ZelLayerLock", "i0 i1 =1 r1"}}},
    {"ZelPushLayer", CASE_CALL(c.ZelPushLayer()), {{"ZelPushLayer", "r1"}}},
    {"ZelPopLayer", CASE_CALL(c.ZelPopLayer()), {{"ZelPopLayer", "r1"}}},
    {"ZelNewLayer", CASE_CALL(c.ZelNewLayer(p.i[0])), {{"ZelNewLayer", "i0 r"}}},
    {"ZelNewGroup", CASE_CALL(c.ZelNewGroup(p.i[0])), {{"ZelNewGroup", "i0 r"}}},
    {"ZelNewSegment", CASE_CALL(c.ZelNewSegment(p.i[0])), {{"ZelNewSegment", "i0 r"}}},
};

// Attribute tables.
constexpr WrapperCase kAttributeTablesCases[] = {
    {"ZelGetLayerStr", CASE_CALL(c.ZelGetLayerStr(p.i[0])), {{"ZelGetLayerStr", "@no:i0 Name:r"}}},
    {"ZelGetColorStr_rgb",
     CASE_CALL(c.ZelGetColorStr(p.i[0])),
     {{"ZelGetColorStr", "@no:i0 rgb:r"}}},
    {"ZelGetColorStr_pen",
     CASE_CALL(c.ZelGetColorStr(p.i[0], p.i[1], p.i[2], p.i[3])),
     {{"ZelGetColorStr", "@no:i0 PenWidth:i1 rgb:i2 rgbOutput:i3"}},
     kGate2026,
     "true"},
    {"ZelGetLtypeStr",
     CASE_CALL(c.ZelGetLtypeStr(p.i[0])),
     {{"ZelGetLtypeStr", "@no:i0 PenStyle:r"}}},
    {"ZelGetWidthStr_name",
     CASE_CALL(c.ZelGetWidthStr(p.i[0])),
     {{"ZelGetWidthStr", "@no:i0 Name:r"}}},
    {"ZelGetWidthStr_width",
     CASE_CALL(c.ZelGetWidthStr_PenWidth(p.i[0])),
     {{"ZelGetWidthStr", "@no:i0 PenWidth:r"}}},
    {"ZelSetLayerStr",
     CASE_CALL(c.ZelSetLayerStr(p.i[0], p.t[0])),
     {{"ZelGetLayerStr", "@no:i0"}, {"ZelSetLayerStr", "i0 ^... t0"}},
     kGate2026,
     "true"},
    {"ZelSetColorStr_rgb",
     CASE_CALL(c.ZelSetColorStr(p.i[0], p.i[1])),
     {{"ZelGetColorStr", "@no:i0"}, {"ZelSetColorStr", "i0 ^ ^ ^ i1 ^ ^"}},
     kGate2026,
     "true"},
    {"ZelSetColorStr_pen",
     CASE_CALL(c.ZelSetColorStr(p.i[0], p.i[1], p.i[2], p.i[3])),
     {{"ZelGetColorStr", "@no:i0"}, {"ZelSetColorStr", "i0 ^ ^ i1 i2 i3 ^"}},
     kGate2026,
     "true"},
    {"ZelSetLtypeStr",
     CASE_CALL(c.ZelSetLtypeStr(p.i[0], p.i[1])),
     {{"ZelGetLtypeStr", "@no:i0"}, {"ZelSetLtypeStr", "i0 ^ ^ i1 ^..."}},
     kGate2026,
     "true"},
    {"ZelSetWidthStr_name",
     CASE_CALL(c.ZelSetWidthStr(p.i[0], p.t[0])),
     {{"ZelGetWidthStr", "@no:i0"}, {"ZelSetWidthStr", "i0 ^ ^ ^ ^ t0"}},
     kGate2026,
     "true"},
    {"ZelSetWidthStr_width",
     CASE_CALL(c.ZelSetWidthStr(p.i[0], p.i[1])),
     {{"ZelGetWidthStr", "@no:i0"}, {"ZelSetWidthStr", "i0 ^ ^ i1 ^ ^"}},
     kGate2026,
     "true"},
};

// Drawing entities.
constexpr WrapperCase kDrawingEntitiesCases[] = {
    {"ZelGetiendp", CASE_CALL(c.ZelGetiendp()), {{"ZelGetiendp", "r"}}},
    {"ZelSetPoint",
     CASE_CALL(c.ZelSetPoint(p.d[0], p.d[1])),
     {{"ZelSetPoint", "d0 d1 =0 r"}, kStamp, kDraw}},
    {"ZelSetLine",
     CASE_CALL(c.ZelSetLine(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelSetLine", "d0 d1 d2 d3 =0 =0 r"}, kStamp, kDraw}},
    {"ZelSetCircle",
     CASE_CALL(c.ZelSetCircle(p.d[0], p.d[1], p.d[2])),
     {{"ZelSetCircle", "d0 d1 d2 =0 =0 r"}, kStamp, kDraw}},
    {"ZelSetArc",
     CASE_CALL(c.ZelSetArc(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
     {{"ZelSetArc", "d0 d1 d2 d3 d4 =0 =0 r"}, kStamp, kDraw}},
    {"ZelSetText",
     CASE_CALL(c.ZelSetText(p.t[0], p.d[0], p.d[1], p.d[2], p.d[3], p.s[0])),
     {{"ZelSetText", "t0 d0 d1 d2 d3 =21 r"}, kStamp, kDraw}},
    {"ZelSetNumText",
     CASE_CALL(c.ZelSetNumText(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0])),
     {{"ZelSetNumText", "d0 d1 d2 d3 d4 =21 r"}, kStamp, kDraw}},
    {"ZelSetDimPoint",
     CASE_CALL(c.ZelSetDimPoint(p.i[0], p.d[0], p.d[1])),
     {{"ZelSetDimPoint", "i0 d0 d1 =0 r"}, kStamp, kDraw}},
    {"ZelSetDimLine",
     CASE_CALL(c.ZelSetDimLine(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelSetDimLine", "i0 d0 d1 d2 d3 =0 =0 r"}, kStamp, kDraw}},
    {"ZelSetDimCircle",
     CASE_CALL(c.ZelSetDimCircle(p.i[0], p.d[0], p.d[1], p.d[2])),
     {{"ZelSetDimCircle", "i0 d0 d1 d2 =0 =0 r"}, kStamp, kDraw}},
    {"ZelSetDimArc",
     CASE_CALL(c.ZelSetDimArc(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
     {{"ZelSetDimArc", "i0 d0 d1 d2 d3 d4 =0 =0 r"}, kStamp, kDraw}},
    {"ZelSetDimText",
     CASE_CALL(c.ZelSetDimText(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0], p.s[1])),
     {{"ZelSetDimText", "i0 d0 d1 d2 d3 d4 =21 =22 r"}, kStamp, kDraw}},
    {"ZelMovePrimitive",
     CASE_CALL(c.ZelMovePrimitive(p.i[0], p.d[0], p.d[1])),
     {{"ZelMovePrimitive", "i0 d0 d1 =0"}}},
    {"ZelScalePrimitive",
     CASE_CALL(c.ZelScalePrimitive(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelScalePrimitive", "i0 d0 d1 =0 d2 d3 =0"}}},
    {"ZelRotatePrimitive",
     CASE_CALL(c.ZelRotatePrimitive(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
     {{"ZelRotatePrimitive", "i0 d0 d1 =0 d2 d3 d4"}}},
    {"ZelSetFlag", CASE_CALL(c.ZelSetFlag(p.i[0], p.i[1], true)), {{"ZelSetFlag", "i0 i1 =1"}}},
    {"ZelSetFlagAfter",
     CASE_CALL(c.ZelSetFlagAfter(p.i[0], p.i[1], false)),
     {{"ZelSetFlagAfter", "i0 i1 =0 r"}}},
    {"ZelCheckFlag", CASE_CALL(c.ZelCheckFlag(p.i[0], p.i[1])), {{"ZelCheckFlag", "i0 i1 r1"}}},
    {"ZelDrawObject", CASE_CALL(c.ZelDrawObject(p.i[0], true)), {{"ZelDrawObject", "i0 =1"}}},
    {"ZelDrawHighlight", CASE_CALL(c.ZelDrawHighlight(p.i[0])), {{"ZelDrawHighlight", "i0 =1"}}},
    {"ZelDrawCtrlBox", CASE_CALL(c.ZelDrawCtrlBox(p.i[0], false)), {{"ZelDrawCtrlBox", "i0 =0"}}},
    {"ZelCheckMinmax",
     CASE_CALL(c.ZelCheckMinmax(p.d[0], p.d[1], p.d[2], p.d[3], true, p.i[0], false, true)),
     {{"ZelCheckMinmax", "=1 i0 =0 =1 d0 d1 =0 d2 d3 =0"}}},
    {"ZelCheckMinmaxXYZ",
     CASE_CALL(c.ZelCheckMinmaxXYZ(p.d[0], p.d[1])),
     {{"ZelCheckMinmaxXYZ", "d0 d1 =0"}}},
    {"ZelPackData", CASE_CALL(c.ZelPackData()), {{"ZelPackData", ""}}},
    {"ZelIncNumberUndo", CASE_CALL(c.ZelIncNumberUndo()), {{"ZelIncNumberUndo", ""}}},
    {"ZelSetCreateDate", CASE_CALL(c.ZelSetCreateDate(p.i[0])), {{"ZelSetCreateDate", "i0 =1"}}},
    {"ZelSetDeleteDate", CASE_CALL(c.ZelSetDeleteDate(p.i[0])), {{"ZelSetDeleteDate", "i0 =1"}}},
    {"ZelSetDeleteDateSelectedData",
     CASE_CALL(c.ZelSetDeleteDateSelectedData()),
     {{"ZelSetDeleteDateSelectedData", "=1"}}},
    {"ZelGetAreaPrimitive",
     CASE_CALL(c.ZelGetAreaPrimitive(p.i[0])),
     {{"ZelGetAreaPrimitive", "i0 r"}}},
    {"ZelGetLengthPrimitive",
     CASE_CALL(c.ZelGetLengthPrimitive(p.i[0])),
     {{"ZelGetLengthPrimitive", "i0 r"}}},
    {"ZelPtInPolyline",
     CASE_CALL(c.ZelPtInPolyline(p.i[0], p.d[0], p.d[1])),
     {{"ZelPtInPolyline", "i0 d0 d1 r0"}}},
    {"ZelSearchNewDimNo", CASE_CALL(c.ZelSearchNewDimNo(p.i[0])), {{"ZelSearchNewDimNo", "i0 r"}}},
    {"ZelGetMinmaxPrimitive",
     CASE_CALL(c.ZelGetMinmaxPrimitive(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], true, false)),
     {{"ZelGetMinmaxPrimitive", "i0 d0 d1 =0 d2 d3 =0 =1 =0"}},
     kGate2017},
    {"ZelUndo", CASE_CALL(c.ZelUndo()), {{"ZelUndo", ""}}, kGate2017},
    {"ZelRedo", CASE_CALL(c.ZelRedo()), {{"ZelRedo", ""}}, kGate2017},
    {"ZelSetDimentionText",
     CASE_CALL(c.ZelSetDimentionText(p.d[0], true, false, true, p.i[0], p.i[1])),
     {{"ZelSetDimentionText", "d0 =1 =0 =1 i0 i1 r"}},
     kGate2033},
};

// Drawing-data transfer.
constexpr WrapperCase kDrawingDataTransferCases[] = {
    {"ZelGetData", CASE_CALL(c.ZelGetData(p.i[0])), {{"ZelGetData", "@n:i0"}}},
    {"ZelGetData_Text", CASE_CALL(c.ZelGetData_Text(p.i[0])), {{"ZelGetData", "@n:i0"}}},
    {"ZelGetDataWBZ", CASE_CALL(c.ZelGetDataWBZ(p.i[0])), {{"ZelGetDataWBZ", "@n:i0"}}},
    {"ZelAddData", CASE_CALL(c.ZelAddData()), {{"ZelAddData", "@position:r"}, kStamp}},
    {"ZelAddDataWBZ", CASE_CALL(c.ZelAddDataWBZ()), {{"ZelAddDataWBZ", "@position:r"}}},
    {"ZelChangeData", CASE_CALL(c.ZelChangeData(p.i[0])), {{"ZelChangeData", "@n:i0"}}, kGate2033},
    {"ZelChangeDataWBZ",
     CASE_CALL(c.ZelChangeDataWBZ(p.i[0])),
     {{"ZelChangeDataWBZ", "@n:i0"}},
     kGate2033},
    {"ZelDeleteData", CASE_CALL(c.ZelDeleteData(p.i[0])), {{"ZelDeleteData", "i0 r0"}}},
    {"ZelGetAttribute",
     CASE_CALL(c.ZelGetAttribute(p.i[0])),
     {{"ZelGetAttribute", "i0 =0..."}},
     kGate2033},
    {"ZelSetAttribute",
     CASE_CALL(c.ZelSetAttribute(p.i[0])),
     {{"ZelSetAttribute", "i0 =0..."}},
     kGate2033},
    {"ZelGetAttributeWBZ",
     CASE_CALL(c.ZelGetAttributeWBZ(p.i[0])),
     {{"ZelGetAttributeWBZ", "i0 =0..."}},
     kGate2033},
    {"ZelSetAttributeWBZ",
     CASE_CALL(c.ZelSetAttributeWBZ(p.i[0])),
     {{"ZelSetAttributeWBZ", "i0 =0..."}},
     kGate2033},
    {"ZelGetAtribute",
     CASE_CALL(c.ZelGetAtribute(p.i[0])),
     {{"ZelGetAtribute", "i0 =0..."}},
     kGate2019},
    {"ZelSetAtribute",
     CASE_CALL(c.ZelSetAtribute(p.i[0])),
     {{"ZelSetAtribute", "i0 =0..."}},
     kGate2019},
    // One slot: the host answers ndata 1 at the start number, then kind 7001.
    {"GetEntityList",
     CASE_CALL(c.GetEntityList(p.i[0])),
     {{"ZelGetData", "@n:i0>5 ndata:=0>1"}, {"ZelGetData", "@n:=5"}},
     nullptr,
     "i4:1"},
    // The list just reset: one all-zero record, stamped twice and drawn.
    {"AddEntityList",
     [](ZelOptCmd120& c, Pool&) -> Result {
         // The list is reached through a free function and not through c, so it is not bound to
         // this control and can hold records from an earlier call, for example the GetEntityList
         // case. Without the reset the number of events would depend on which cases ran before
         // this one in the same process.
         ResetEntityList();
         // The first two expected events are the same as in the ZelAddData row above, an add and
         // its stamp. The second kStamp and the kDraw come on top of them, so for one record the
         // order is add, stamp, stamp, draw. A second record in the list would bring further
         // events and break the match.
         return c.AddEntityList();
     },
     {{"ZelAddData", "@position:r"}, kStamp, kStamp, kDraw}},
};

// Selection and search.
constexpr WrapperCase kSelectionAndSearchCases[] = {
    {"ZelAllSelect", CASE_CALL(c.ZelAllSelect(true, false)), {{"ZelAllSelect", "=1 =0"}}},
    {"ZelGetnSelect", CASE_CALL(c.ZelGetnSelect()), {{"ZelGetnSelect", "r"}}},
    {"ZelGetMinmaxSelected",
     CASE_CALL(c.ZelGetMinmaxSelected(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelGetMinmaxSelected", "d0 d1 =0 d2 d3 =0 =0"}}},
    {"ZelDeleteSelectedData",
     CASE_CALL(c.ZelDeleteSelectedData()),
     {{"ZelDeleteSelectedData", "=0"}}},
    {"ZelDrawSelectedData",
     CASE_CALL(c.ZelDrawSelectedData(true, false)),
     {{"ZelDrawSelectedData", "=1 =0 =0"}}},
    {"ZelSearchPrimitive",
     CASE_CALL(c.ZelSearchPrimitive(p.d[0], p.d[1], p.s[0], p.s[1], true, p.i[0], true)),
     {{"ZelSearchPrimitivePackage", "d0 d1 =21 =22 =1 i0 =1 r"}}},
    {"ZelSearchPrimitiveMode",
     CASE_CALL(
         c.ZelSearchPrimitiveMode(p.i[0], p.d[0], p.d[1], p.s[0], p.s[1], false, p.i[1], true)),
     {{"ZelSearchPrimitiveModePackage", "i0 d0 d1 =21 =22 =0 i1 =1 r"}}},
    {"ZelSelectObject",
     CASE_CALL(c.ZelSelectObject(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0])),
     {{"ZelSelectObject", "d0 d1 d2 d3 i0"}},
     kGate2029},
    {"ZelSearchSnap",
     CASE_CALL(c.ZelSearchSnap(p.d[0], p.d[1], p.d[2], p.d[3], p.s[0])),
     {{"ZelSearchSnap", "d0 d1 d2 d3 =0 s0"}},
     kGate2029},
    {"ZelSelectWindow",
     CASE_CALL(c.ZelSelectWindow(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], true)),
     {{"ZelSelectWindow", "d0 d1 d2 d3 i0 =1 r1"}},
     kGate2033},
    {"ZelSelectCross",
     CASE_CALL(c.ZelSelectCross(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], false)),
     {{"ZelSelectCross", "d0 d1 d2 d3 i0 =0 r1"}},
     kGate2033},
    {"ZelSelectCrossLine",
     CASE_CALL(c.ZelSelectCrossLine(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], true)),
     {{"ZelSelectCrossLine", "d0 d1 d2 d3 i0 =1 r1"}},
     kGate2033},
    {"ZelSetSelectFlagByAttrib",
     CASE_CALL(c.ZelSetSelectFlagByAttrib(p.i[0], p.i[1], p.i[2], true)),
     {{"ZelSetSelectFlagByAttrib", "i0 i1 i2 =1"}},
     kGate2033},
    {"ZelSearchTextDimAtr",
     CASE_CALL(c.ZelSearchTextDimAtr(p.i[0], p.i[1])),
     {{"ZelSearchTextDimAtr", "i0 i1 r"}},
     kGate2033},
    {"ZelSearchEntityDimAtr",
     CASE_CALL(c.ZelSearchEntityDimAtr(p.i[0], p.i[1])),
     {{"ZelSearchEntityDimAtr", "i0 i1 r"}},
     kGate2033},
    {"ZelChangeSelectedAtr",
     CASE_CALL(c.ZelChangeSelectedAtr(p.i[0], p.i[1])),
     {{"ZelChangeSelectedAtr", "i0 i1"}},
     kGate2033},
    {"ZelSearchByAttrib",
     CASE_CALL(c.ZelSearchByAttrib(p.i[0], p.i[1], p.i[2])),
     {{"ZelSearchByAttrib", "i0 i1 i2 r"}},
     kGate2033},
    {"ZelSearchByMultiAttrib",
     CASE_CALL(c.ZelSearchByMultiAttrib(p.i[0], p.i[1], p.i[2], p.i[3], p.i[4], p.i[5], p.i[6],
                                        p.i[7], p.i[8])),
     {{"ZelSearchByMultiAttrib", "i0 i1 =-1 i2 =-1 i3 i4 i5 i6 i7 i8 r"}},
     kGate2039},
    {"ZelSelectWindowEndPoint",
     CASE_CALL(c.ZelSelectWindowEndPoint(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0], true, true, false,
                                         true)),
     {{"ZelInitADouble", ""},
      {"ZelAddADouble", "=1 =0 =1 =0 =0 =0 =0"},
      {"ZelSelectWindowEndPoint", "d0 d1 d2 d3 i0 =1 r1"}},
     kGate2039},
};

// Work buffer.
constexpr WrapperCase kWorkBufferCases[] = {
    {"ZelCopySelectedDataWBZ",
     CASE_CALL(c.ZelCopySelectedDataWBZ()),
     {{"ZelCopySelectedDataWBZ", "r"}}},
    {"ZelInitWBZ", CASE_CALL(c.ZelInitWBZ()), {{"ZelInitWBZ", ""}}},
    {"ZelGetnWBZ", CASE_CALL(c.ZelGetnWBZ()), {{"ZelGetnWBZ", "r"}}},
    {"ZelSetPointWBZ",
     CASE_CALL(c.ZelSetPointWBZ(p.d[0], p.d[1])),
     {{"ZelSetPointWBZ", "d0 d1 =0 r"}}},
    {"ZelSetLineWBZ",
     CASE_CALL(c.ZelSetLineWBZ(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelSetLineWBZ", "d0 d1 d2 d3 =0 =0 r"}}},
    {"ZelSetCircleWBZ",
     CASE_CALL(c.ZelSetCircleWBZ(p.d[0], p.d[1], p.d[2])),
     {{"ZelSetCircleWBZ", "d0 d1 d2 =0 =0 r"}}},
    {"ZelSetArcWBZ",
     CASE_CALL(c.ZelSetArcWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
     {{"ZelSetArcWBZ", "d0 d1 d2 d3 d4 =0 =0 r"}}},
    {"ZelSetTextWBZ",
     CASE_CALL(c.ZelSetTextWBZ(p.t[0], p.d[0], p.d[1], p.d[2], p.d[3], p.s[0])),
     {{"ZelSetTextWBZ", "t0 d0 d1 d2 d3 =21 r"}}},
    {"ZelSetNumTextWBZ",
     CASE_CALL(c.ZelSetNumTextWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0])),
     {{"ZelSetNumTextWBZ", "d0 d1 d2 d3 d4 =21 r"}}},
    {"ZelSetDimPointWBZ",
     CASE_CALL(c.ZelSetDimPointWBZ(p.i[0], p.d[0], p.d[1])),
     {{"ZelSetDimPointWBZ", "i0 d0 d1 =0 r"}}},
    {"ZelSetDimLineWBZ",
     CASE_CALL(c.ZelSetDimLineWBZ(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelSetDimLineWBZ", "i0 d0 d1 d2 d3 =0 =0 r"}}},
    {"ZelSetDimCircleWBZ",
     CASE_CALL(c.ZelSetDimCircleWBZ(p.i[0], p.d[0], p.d[1], p.d[2])),
     {{"ZelSetDimCircleWBZ", "i0 d0 d1 d2 =0 =0 r"}}},
    {"ZelSetDimArcWBZ",
     CASE_CALL(c.ZelSetDimArcWBZ(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4])),
     {{"ZelSetDimArcWBZ", "i0 d0 d1 d2 d3 d4 =0 =0 r"}}},
    {"ZelSetDimTextWBZ",
     CASE_CALL(c.ZelSetDimTextWBZ(p.i[0], p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.s[0], p.s[1])),
     {{"ZelSetDimTextWBZ", "i0 d0 d1 d2 d3 d4 =21 =22 r"}}},
    {"ZelMoveWBZ", CASE_CALL(c.ZelMoveWBZ(p.d[0], p.d[1])), {{"ZelMoveWBZ", "d0 d1 =0"}}},
    {"ZelScaleWBZ",
     CASE_CALL(c.ZelScaleWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
     {{"ZelScaleWBZ", "d0 d1 d2 d3 d4 d5"}}},
    {"ZelRotateWBZ",
     CASE_CALL(c.ZelRotateWBZ(p.d[0], p.d[1], p.d[2], p.d[3], p.d[4], p.d[5])),
     {{"ZelRotateWBZ", "d0 d1 d2 d3 d4 d5"}}},
    {"ZelDrawWBZ", CASE_CALL(c.ZelDrawWBZ(p.i[0], true)), {{"ZelDrawWBZ", "i0 =1"}}},
    {"ZelCheckMinmaxWBZ",
     CASE_CALL(c.ZelCheckMinmaxWBZ(p.s[0], p.i[0], p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelCheckMinmaxWBZ", "s0 i0 d0 d1 d2 d3"}}},
    {"ZelAddWBZtoData",
     CASE_CALL(c.ZelAddWBZtoData(true, false, true)),
     {{"ZelGetiendp", "=0>40"},
      {"ZelAddWBZtoData", "=1 =0 =1 r"},
      {"ZelSetCreateDateAfter", "=40 =1"}}},
    {"ZelAddGCINDragtoData",
     CASE_CALL(c.ZelAddGCINDragtoData(true, true, false)),
     {{"ZelGetiendp", "=0>40"},
      {"ZelAddGCINDragtoData", "=1 =1 =0 =0>5"},
      {"ZelSetCreateDateAfter", "=40 =1"},
      {"ZelAllSelect", "=0 =0"},
      {"ZelSetFlagAfter", "=40 =1 =1 =5>6"},
      {"ZelDrawSelectedData", "=0 =1 =0"},
      {"ZelAllSelect", "=0 =0"}},
     nullptr,
     "i4:6"},
    {"ZelCopyWBZtoGCINDrag", CASE_CALL(c.ZelCopyWBZtoGCINDrag()), {{"ZelCopyWBZtoGCINDrag", "r"}}},
    {"ZelCopyGCINDragtoWBZ", CASE_CALL(c.ZelCopyGCINDragtoWBZ()), {{"ZelCopyGCINDragtoWBZ", "r"}}},
    {"ZelGetAreaPrimitiveWBZ",
     CASE_CALL(c.ZelGetAreaPrimitiveWBZ(p.i[0])),
     {{"ZelGetAreaPrimitiveWBZ", "i0 r"}}},
    {"ZelGetLengthPrimitiveWBZ",
     CASE_CALL(c.ZelGetLengthPrimitiveWBZ(p.i[0])),
     {{"ZelGetLengthPrimitiveWBZ", "i0 r"}}},
    {"ZelPtInPolylineWBZ",
     CASE_CALL(c.ZelPtInPolylineWBZ(p.i[0], p.d[0], p.d[1])),
     {{"ZelPtInPolylineWBZ", "i0 d0 d1 r0"}}},
    {"ZelDeleteDataWBZ",
     CASE_CALL(c.ZelDeleteDataWBZ(p.i[0])),
     {{"ZelDeleteDataWBZ", "i0 r0"}},
     kGate2017},
    {"ZelClipByRecttoWBZ",
     CASE_CALL(c.ZelClipByRecttoWBZ(p.d[0], p.d[1], p.d[2], p.d[3], true, false)),
     {{"ZelClipByRecttoWBZ", "r d0 d1 d2 d3 =0 =1"}},
     kGate2028},
    {"ZelChangeSelectedAtrWBZ",
     CASE_CALL(c.ZelChangeSelectedAtrWBZ(p.i[0], p.i[1])),
     {{"ZelChangeSelectedAtrWBZ", "i0 i1"}},
     kGate2033},
    {"ZelSearchByAttribWBZ",
     CASE_CALL(c.ZelSearchByAttribWBZ(p.i[0], p.i[1], p.i[2])),
     {{"ZelSearchByAttribWBZ", "i0 i1 i2 r"}},
     kGate2033},
    {"ZelSearchByMultiAttribWBZ",
     CASE_CALL(c.ZelSearchByMultiAttribWBZ(p.i[0], p.i[1], p.i[2], p.i[3], p.i[4], p.i[5], p.i[6],
                                           p.i[7], p.i[8])),
     {{"ZelSearchByMultiAttribWBZ", "i0 i1 =-1 i2 =-1 i3 i4 i5 i6 i7 i8 r"}},
     kGate2039},
    {"ZelPackDataWBZ", CASE_CALL(c.ZelPackDataWBZ()), {{"ZelPackDataWBZ", ""}}, kGate2033},
    {"ZelSearchPrimitiveWBZ",
     CASE_CALL(c.ZelSearchPrimitiveWBZ(p.d[0], p.d[1], p.s[0], p.s[1], true, p.i[0], false)),
     {{"ZelSearchPrimitiveWBZ", "d0 d1 =21 =22 =1 i0 =0 r"}},
     kGate2034},
    {"ZelSearchPrimitiveModeWBZ",
     CASE_CALL(
         c.ZelSearchPrimitiveModeWBZ(p.i[0], p.d[0], p.d[1], p.s[0], p.s[1], false, p.i[1], true)),
     {{"ZelSearchPrimitiveModeWBZ", "i0 d0 d1 =21 =22 =0 i1 =1 r"}},
     kGate2034},
    {"ZelClipByPolytoWBZ",
     CASE_CALL(c.ZelClipByPolytoWBZ(p.count, p.X, p.Y, true, false)),
     {{"ZelInitADouble", ""},
      {"ZelAddADouble", "X0 Y0 =0 =0 =0 =0 =0"},
      {"ZelAddADouble", "X1 Y1 =0 =0 =0 =0 =0"},
      {"ZelClipByPolytoWBZ", "count =0 =1 r"}}},
    {"ZelGetnSelectWBZ", CASE_CALL(c.ZelGetnSelectWBZ()), {{"ZelGetnSelectWBZ", "r"}}, kGate2035},
    {"ZelAddDatatoWBZ",
     CASE_CALL(c.ZelAddDatatoWBZ(p.i[0])),
     {{"ZelAddDatatoWBZ", "i0 r"}},
     kGate2039},
};

// Views and coordinates.
constexpr WrapperCase kViewsAndCoordinatesCases[] = {
    {"ZelGetWindowVRect",
     CASE_CALL(c.ZelGetWindowVRect(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelGetWindowVRect", "d0 d1 d2 d3"}}},
    {"ZelGetWindowSRect",
     CASE_CALL(c.ZelGetWindowSRect(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelGetWindowSRect", "d0 d1 d2 d3"}}},
    {"ZelGetratio", CASE_CALL(c.ZelGetratio()), {{"ZelGetratio", "r"}}},
    {"ZelGetVS", CASE_CALL(c.ZelGetVS(p.d[0], p.d[1])), {{"ZelGetVS", "d0 d1"}}},
    {"ZelGetSV", CASE_CALL(c.ZelGetSV(p.d[0], p.d[1])), {{"ZelGetSV", "d0 d1"}}},
    {"ZelGetClippingRect",
     CASE_CALL(c.ZelGetClippingRect(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelGetClippingRect", "d0 d1 d2 d3"}}},
    {"ZelWDConv",
     CASE_CALL(c.ZelWDConv(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelWDConv", "d0 d1 d2 d3"}}},
    {"ZelDWConv",
     CASE_CALL(c.ZelDWConv(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelDWConv", "d0 d1 d2 d3"}}},
    {"ZelVSConv",
     CASE_CALL(c.ZelVSConv(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0])),
     {{"ZelVSConv", "d0 d1 d2 d3 i0"}}},
    {"ZelSVConv",
     CASE_CALL(c.ZelSVConv(p.d[0], p.d[1], p.d[2], p.d[3], p.i[0])),
     {{"ZelSVConv", "d0 d1 d2 d3 i0"}}},
    {"ZelRefresh", CASE_CALL(c.ZelRefresh()), {{"ZelRefresh", ""}}, kGate2017},
    {"ZelSetWindow",
     CASE_CALL(c.ZelSetWindow(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelSetWindow", "d0 d1 d2 d3"}},
     kGate2017},
    {"ZelGetWindowExtents",
     CASE_CALL(c.ZelGetWindowExtents(p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelGetWindowExtents", "d0 d1 =0 d2 d3 =0"}},
     kGate2017},
    {"ZelMPZDisplay", CASE_CALL(c.ZelMPZDisplay(1234)), {{"ZelMPZDisplay", "=1234"}}, kGate2028},
    {"ZelSetViewPort",
     CASE_CALL(c.ZelSetViewPort(p.i[0], p.i[1], p.i[2], p.i[3])),
     {{"ZelSetViewPort", "i0 i1 i2 i3"}},
     kGate2028},
    {"ZelSetLP",
     CASE_CALL(c.ZelSetLP(p.d[0], p.d[1], p.d[2])),
     {{"ZelSetLP", "d0 d1 d2"}},
     kGate2033},
};

// Documents, windows and the host's frame.
constexpr WrapperCase kDocumentCases[] = {
    {"ZelDebugPrint", CASE_CALL(c.ZelDebugPrint(p.t[0])), {{"ZelDebugPrint", "t0"}}},
    {"ZelGetZelVersion", CASE_CALL(c.ZelGetZelVersion(p.t[0])), {{"ZelGetZelVersion", "t0"}}},
    {"ZelGetView", CASE_CALL(c.ZelGetView()), {{"ZelGetView", "r"}}, kGate2028},
    {"ZelUpdateStatusBar", CASE_CALL(c.ZelUpdateStatusBar()), {{"ZelUpdateStatusBar", ""}}},
    {"ZelOpenZelwinDoc",
     CASE_CALL(c.ZelOpenZelwinDoc(p.t[0], true, false, p.v)),
     {{"ZelOpenZelwinDoc", "t0 =1 =0 r0"}}},
    {"ZelCloseZelwinDoc", CASE_CALL(c.ZelCloseZelwinDoc()), {{"ZelCloseZelwinDoc", ""}}},
    {"ZelSaveZelwinDoc", CASE_CALL(c.ZelSaveZelwinDoc(p.t[0])), {{"ZelSaveZelwinDoc", "t0 r0"}}},
    {"ZelGetActiveZelwinTitle",
     CASE_CALL(c.ZelGetActiveZelwinTitle(p.t[0], p.t[1])),
     {{"ZelGetActiveZelwinTitle", "t0 t1 r0"}}},
    {"ZelSetActiveZelwinTitle",
     CASE_CALL(c.ZelSetActiveZelwinTitle(p.t[0], p.t[1], true)),
     {{"ZelSetActiveZelwinTitle", "t0 t1 =1 r0"}}},
    {"ZelUpdateOleLink", CASE_CALL(c.ZelUpdateOleLink()), {{"ZelUpdateOleLink", ""}}, kGate2017},
    {"ZelGetPathName",
     CASE_CALL(c.ZelGetPathName(p.t[0])),
     {{"ZelGetPathName", "t0 r1"}},
     kGate2019},
    {"ZelOpenedFile",
     CASE_CALL(c.ZelOpenedFile(p.t[0], p.b[0], p.b[1])),
     {{"ZelOpenedFile", "t0 =0 =0"}},
     kGate2021},
    {"ZelGetDocument", CASE_CALL(c.ZelGetDocument()), {{"ZelGetDocument", "r"}}, kGate2028},
    {"ZelSetActiveDocument",
     CASE_CALL(c.ZelSetActiveDocument(p.i[0])),
     {{"ZelSetActiveDocument", "i0 r0"}},
     kGate2028},
    {"ZelSetActiveView",
     CASE_CALL(c.ZelSetActiveView(p.i[0], true)),
     {{"ZelSetActiveView", "i0 =1 r0"}},
     kGate2028},
    {"ZelSendMessage_Minus7930",
     CASE_CALL(c.ZelSendMessage_Minus7930()),
     {{"ZelSendMessage", "=-7930"}},
     kGate2028},
    {"ZelSendMessage_Minus7928",
     CASE_CALL(c.ZelSendMessage_Minus7928()),
     {{"ZelSendMessage", "=-7928"}},
     kGate2028},
    {"ZelSendMessage_Minus7927",
     CASE_CALL(c.ZelSendMessage_Minus7927()),
     {{"ZelSendMessage", "=-7927"}},
     kGate2028},
    {"ZelDumpData_0", CASE_CALL(c.ZelDumpData_0()), {{"ZelDumpData", "=0"}}, kGate2029},
    {"ZelDumpData_1", CASE_CALL(c.ZelDumpData_1()), {{"ZelDumpData", "=1"}}, kGate2029},
    {"ZelDumpData_2", CASE_CALL(c.ZelDumpData_2()), {{"ZelDumpData", "=2"}}, kGate2029},
    {"ZelWndSendMessage_1050",
     CASE_CALL(c.ZelWndSendMessage_1050()),
     {{"ZelWndSendMessage", "=1050 =0 =0"}}},
    {"ZelWndSendMessage_1047",
     CASE_CALL(c.ZelWndSendMessage_1047()),
     {{"ZelWndSendMessage", "=1047 =0 =0"}}},
    {"ZelWndSendMessage_1039",
     CASE_CALL(c.ZelWndSendMessage_1039()),
     {{"ZelWndSendMessage", "=1039 =0 =0"}}},
    {"ZelSetPathName",
     CASE_CALL(c.ZelSetPathName(p.t[0], true)),
     {{"ZelSetPathName", "t0 =1"}},
     kGate2031},
    {"ZelShowPopupMenu",
     CASE_CALL(c.ZelShowPopupMenu(true)),
     {{"ZelShowPopupMenu", "=1"}},
     kGate2033},
    {"ZelGetAllDocument",
     CASE_CALL(c.ZelGetAllDocument(p.count, p.A)),
     {{"ZelGetAllDocument", "count>2"}, {"ZelGetADouble", "=0..."}, {"ZelGetADouble", "=1 ?..."}},
     kGate2035,
     "i4:0"},
    {"ZelGetAllView",
     CASE_CALL(c.ZelGetAllView(p.i[0], p.count, p.A)),
     {{"ZelGetAllView", "count>2 i0"}, {"ZelGetADouble", "=0..."}, {"ZelGetADouble", "=1 ?..."}},
     kGate2035,
     "i4:0"},
    {"ZelCountOpenedDoc",
     CASE_CALL(c.ZelCountOpenedDoc()),
     {{"ZelCountOpenedDoc", "r"}},
     kGate2035},
    {"ZelCountOpenedView",
     CASE_CALL(c.ZelCountOpenedView(p.i[0])),
     {{"ZelCountOpenedView", "r i0"}},
     kGate2035},
    {"ZelWindowNew", CASE_CALL(c.ZelWindowNew(false)), {{"ZelWindowNew", "=0"}}, kGate2035},
    {"ZelWindowClose", CASE_CALL(c.ZelWindowClose(p.i[0])), {{"ZelWindowClose", "i0"}}, kGate2035},
};

// Printing.
constexpr WrapperCase kPrintingCases[] = {
    {"ZelPrintColor_Get",
     CASE_CALL(c.ZelPrintColor_Get(p.i[0], p.b[0])),
     {{"ZelPrintColor", "=0 i0 =0"}},
     kGate2028},
    {"ZelPrintColor_Set",
     CASE_CALL(c.ZelPrintColor_Set(p.i[0], true)),
     {{"ZelPrintColor", "=1 i0 =1"}},
     kGate2028},
    {"ZelPrintMargin_Get",
     CASE_CALL(c.ZelPrintMargin_Get(p.b[0], p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelPrintMargin", "=0 =0 d0 d1 d2 d3"}},
     kGate2028},
    {"ZelPrintMargin_Set",
     CASE_CALL(c.ZelPrintMargin_Set(true, p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelPrintMargin", "=1 =1 d0 d1 d2 d3"}},
     kGate2028},
    {"ZelPrintScale_Get",
     CASE_CALL(c.ZelPrintScale_Get(p.i[0], p.d[0], p.b[0], p.d[1])),
     {{"ZelPrintScale", "=0 i0 d0 =0 d1"}},
     kGate2028},
    {"ZelPrintScale_Set",
     CASE_CALL(c.ZelPrintScale_Set(p.i[0], p.d[0], true, p.d[1])),
     {{"ZelPrintScale", "=1 i0 d0 =1 d1"}},
     kGate2028},
    {"ZelPrintMode_Get",
     CASE_CALL(c.ZelPrintMode_Get(p.b[0], p.b[1], p.b[2], p.b[3])),
     {{"ZelPrintMode", "=0 =0 =0 =0 =0"}},
     kGate2028},
    {"ZelPrintMode_Set",
     CASE_CALL(c.ZelPrintMode_Set(true, true, false, true)),
     {{"ZelPrintMode", "=1 =0 =1 =0 =1"}},
     kGate2028},
    {"ZelPrintPosition_Get",
     CASE_CALL(c.ZelPrintPosition_Get(p.i[0], p.i[1])),
     {{"ZelPrintPosition", "=0 i0 i1"}},
     kGate2028},
    {"ZelPrintPosition_Set",
     CASE_CALL(c.ZelPrintPosition_Set(p.i[0], p.i[1])),
     {{"ZelPrintPosition", "=1 i0 i1"}},
     kGate2028},
    {"ZelPrintArea_Get",
     CASE_CALL(c.ZelPrintArea_Get(p.b[0], p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelPrintArea", "=0 =0 d0 d1 d2 d3"}},
     kGate2028},
    {"ZelPrintArea_Set",
     CASE_CALL(c.ZelPrintArea_Set(false, p.d[0], p.d[1], p.d[2], p.d[3])),
     {{"ZelPrintArea", "=1 =0 d0 d1 d2 d3"}},
     kGate2028},
};

// Pickers and the current text style.
constexpr WrapperCase kPickerCases[] = {
    {"ZelGetLayerfromDialog",
     CASE_CALL(c.ZelGetLayerfromDialog(p.i[0], p.i[1])),
     {{"ZelGetLayerfromDialog", "i0 i1 r"}}},
    {"ZelGetColorfromDialog_number",
     CASE_CALL(c.ZelGetColorfromDialog(p.i[0], p.i[1])),
     {{"ZelGetColorfromDialog", "i0 i1 =0 =0 r"}}},
    {"ZelGetColorfromDialog_rgb",
     CASE_CALL(c.ZelGetColorfromDialog(p.i[0], p.i[1], p.i[2])),
     {{"ZelGetColorfromDialog", "i0 i1 =1 i2 r"}}},
    {"ZelGetLtypefromDialog",
     CASE_CALL(c.ZelGetLtypefromDialog(p.i[0], p.i[1])),
     {{"ZelGetLtypefromDialog", "i0 i1 r"}}},
    {"ZelGetWidthfromDialog",
     CASE_CALL(c.ZelGetWidthfromDialog(p.i[0], p.i[1])),
     {{"ZelGetWidthfromDialog", "i0 i1 r"}}},
    {"ZelAtrfromDialog",
     CASE_CALL(c.ZelAtrfromDialog(p.i[0], p.i[1], p.i[2], p.i[3], p.i[4], p.i[5], p.d[0], p.d[1],
                                  p.i[6], p.i[7], p.t[0])),
     {{"ZelAtrfromDialog", "i0 i1 i2 i3 i4 i5 d0 d1 i6 i7 t0 r"}}},
    {"ZelFromDrawingStart",
     CASE_CALL(c.ZelFromDrawingStart(p.i[0], true)),
     {{"ZelFromDrawingStart", "i0 =1"}}},
    {"ZelTextAtrFromDialog",
     CASE_CALL(c.ZelTextAtrFromDialog()),
     {{"ZelTextAtrFromDialog", "?... r1"}}},
    {"ZelGetCurrentTextAtr",
     CASE_CALL(c.ZelGetCurrentTextAtr()),
     {{"ZelGetCurrentTextAtr", "?..."}}},
    {"ZelSetCurrentTextAtr",
     CASE_CALL(c.ZelSetCurrentTextAtr()),
     {{"ZelSetCurrentTextAtr", "?..."}}},
};

// Profile strings.
constexpr WrapperCase kProfileStringsCases[] = {
    {"ZelSetProfileString",
     CASE_CALL(c.ZelSetProfileString(p.t[0], p.t[1], p.t[2])),
     {{"ZelSetProfileString", "t0 t1 t2"}}},
    {"ZelGetProfileString",
     CASE_CALL(c.ZelGetProfileString(p.t[0], p.t[1], p.t[2])),
     {{"ZelGetProfileString", "t0 t1 t2 r"}}},
    {"ZelSetProfileInt",
     CASE_CALL(c.ZelSetProfileInt(p.t[0], p.t[1], p.i[0])),
     {{"ZelSetProfileInt", "t0 t1 i0"}}},
    {"ZelGetProfileInt",
     CASE_CALL(c.ZelGetProfileInt(p.t[0], p.t[1], p.i[0])),
     {{"ZelGetProfileInt", "t0 t1 i0 r"}}},
};

// ---- Cases from the tables the wrappers are generated from ------------------------------

// The pool variables a case passes for a value of each table type, and their roles.
#define PROBE_ARGS_I2 p.s[0]
// The number in each table type picks the pool: I2 takes the s variables, I4 the i variables and
// R8 the d variables. The index is 0 throughout because each generated call gets a fresh value
// list of its own, starting at the first variable.
#define PROBE_ARGS_I4 p.i[0]
#define PROBE_ARGS_R8 p.d[0]
#define PROBE_ARGS_Str p.t[0]
// One type name can stand for several arguments. The commas do no harm inside CASE_CALL, because
// the list is pasted between the parentheses of the wrapper call and so still counts as part of a
// single macro argument.
#define PROBE_ARGS_R8x2 p.d[0], p.d[1]
#define PROBE_ARGS_R8x4 p.d[0], p.d[1], p.d[2], p.d[3]
// The role texts must stay in step with the PROBE_ARGS macros above. R8x2 passes p.d[0] and
// p.d[1], so its roles are "d0 d1" in the same order; if only one side were changed, the rows
// built from that type would expect the wrong variable.
#define PROBE_ROLES_I2 "s0"
#define PROBE_ROLES_I4 "i0"
#define PROBE_ROLES_R8 "d0"
#define PROBE_ROLES_Str "t0"
#define PROBE_ROLES_R8x2 "d0 d1"
#define PROBE_ROLES_R8x4 "d0 d1 d2 d3"

// The one table name serves three times: as the case name, as the method called and as the event
// expected. The comma at the end belongs to the row, so rows can follow one another without
// separators and a form that expands to nothing leaves no stray comma. The type is not needed,
// since the getter takes no argument.
#define PROBE_GET_Read(name, type, gate) {#name, CASE_CALL(c.name()), {{#name, "r"}}, gate},
// The role r1 asks for a Boolean that is true just when the host answers 1. With the answer 2 the
// getter must give false, where an r0 row would expect true, so the two roles may not be swapped.
#define PROBE_GET_ReadIsOne(name, type, gate) {#name, CASE_CALL(c.name()), {{#name, "r1"}}, gate},
// The name is replaced first and the argument list that follows it is then taken by
// PROBE_GET_Read. This works because the alias has no parameters of its own; a setting of this
// form gets the same row as a plain read.
#define PROBE_GET_ReadLow24 PROBE_GET_Read
// Here the wrapper takes its values as parameters, so the type chooses both the call and the
// roles. With the type R8x4 the call becomes c.name(p.d[0], p.d[1], p.d[2], p.d[3]) and the event
// is expected with "d0 d1 d2 d3".
#define PROBE_GET_Forward(name, type, gate) \
    {#name, CASE_CALL(c.name(PROBE_ARGS_##type)), {{#name, PROBE_ROLES_##type}}, gate},
// An empty expansion: the table row gives no case for its getter, while its setter may still give
// one. The parameters are kept so that the macro can be called in the same way as the other forms.
#define PROBE_GET_None(name, type, gate)
// No case is made here either, but the event still counts in the coverage test at the end. It must
// therefore be raised by a case in one of the hand-written tables or stand in the noWrapper list,
// or that test fails.
#define PROBE_GET_Elsewhere(name, type, gate)
// The row has the same shape as for a forwarding getter: arguments in, the same variables expected
// in the event. The setter's own name is passed in, so the case and its event carry that name and
// not the getter's.
#define PROBE_SET_Forward PROBE_GET_Forward
// The wrapper gets a bool and the event must carry exactly the number 1. A wrapper that sent
// another nonzero value for true, such as the -1 usual for Automation Booleans, would fail the
// row.
#define PROBE_SET_Flag(name, type, gate) {#name, CASE_CALL(c.name(true)), {{#name, "=1"}}, gate},
// Two events are expected, the setting first and ZelReCreateToolBar after it. Order counts, so a
// wrapper that rebuilt the toolbar before forwarding the new value would fail, and so would one
// that left the rebuild out.
#define PROBE_SET_ForwardReCreateToolBar(name, type, gate)      \
    {#name,                                                     \
     CASE_CALL(c.name(PROBE_ARGS_##type)),                      \
     {{#name, PROBE_ROLES_##type}, {"ZelReCreateToolBar", ""}}, \
     gate},
// As on the getter side, the table row adds no setter case. A setting with None for both forms
// leaves no trace at all in the array.
#define PROBE_SET_None(name, type, gate)
#define PROBE_SET_Elsewhere(name, type, gate)

// The table file is included inside the braces, and each of its rows becomes a getter case
// followed by a setter case, either of which may be empty. A form without a matching PROBE_GET_ or
// PROBE_SET_ macro stops the build here, so a new form in the table needs its probe macro first.
// The row macro is undefined afterwards, so the name can be defined again for another use.
constexpr WrapperCase kSettingCases[] = {
#define PELMORA_SETTING(getter, setter, type, getForm, setForm, gate) \
    PROBE_GET_##getForm(getter, type, gate) PROBE_SET_##setForm(setter, type, gate)
#include "control/families/SettingTable.inc"
#undef PELMORA_SETTING
};

// Integer draws on the same pool variable as the table type I2, and Long on the same one as I4.
// The kind must be spelled as it is in the typed table, because it is pasted onto the macro name.
#define PROBE_TYPED_ARG_Integer p.s[0]
#define PROBE_TYPED_ARG_Long p.i[0]
#define PROBE_TYPED_ARG_Double p.d[0]
#define PROBE_TYPED_ARG_String p.t[0]
// These roles mirror the four argument macros above, kind by kind. They are string literals
// because PROBE_TYPED_SET joins them to the identifier's text, so "=1008 " and "s0" end up as the
// one role text "=1008 s0".
#define PROBE_TYPED_ROLE_Integer "s0"
#define PROBE_TYPED_ROLE_Long "i0"
#define PROBE_TYPED_ROLE_Double "d0"
#define PROBE_TYPED_ROLE_String "t0"
// For the kind Integer and the identifier 1005 the case is named ZelGetInteger_1005 and calls
// c.ZelGetInteger_1005(). The event it expects is plain ZelGetInteger with the roles "=1005 r":
// the identifier has moved from the method name into the first argument, and the answer comes back
// through the second.
#define PROBE_TYPED_GET(kind, id, gate)  \
    {"ZelGet" #kind "_" #id,             \
     CASE_CALL(c.ZelGet##kind##_##id()), \
     {{"ZelGet" #kind, "=" #id " r"}},   \
     gate},
// For Integer and 1008 the call is c.ZelSetInteger_1008(p.s[0]) and the event ZelSetInteger must
// carry "=1008 s0". The event name is shared by the setters of one kind, so the fixed number is
// what shows that the wrapper addresses its own setting.
#define PROBE_TYPED_SET(kind, id, gate)                        \
    {"ZelSet" #kind "_" #id,                                   \
     CASE_CALL(c.ZelSet##kind##_##id(PROBE_TYPED_ARG_##kind)), \
     {{"ZelSet" #kind, "=" #id " " PROBE_TYPED_ROLE_##kind}},  \
     gate},
// Each half ends with its own comma, so the two rows can simply stand side by side. Their names
// differ in ZelGet and ZelSet, which keeps them unique although they share kind and identifier.
#define PROBE_TYPED_GetSet(kind, id, gate) \
    PROBE_TYPED_GET(kind, id, gate) PROBE_TYPED_SET(kind, id, gate)
// A form with one direction gives one row. If the table marked an identifier GetSet where the
// control has just a getter, the setter row would name a method that does not exist and the build
// would stop.
#define PROBE_TYPED_GetOnly PROBE_TYPED_GET
#define PROBE_TYPED_SetOnly PROBE_TYPED_SET
// Expects exactly what GetOnly expects: the event of its kind with the identifier fixed and the
// answer returned. The separate form name is needed because the table's word is pasted into the
// macro name.
#define PROBE_TYPED_GetVariant PROBE_TYPED_GET

// Built in the same way as kSettingCases, but from a table of kinds and identifiers. Several rows
// raise the same event here, so it is the case name, with the identifier in it, that tells them
// apart in the test output.
constexpr WrapperCase kTypedSettingCases[] = {
#define PELMORA_TYPED_SETTING(kind, id, forms, gate) PROBE_TYPED_##forms(kind, id, gate)
#include "control/families/TypedSettingTable.inc"
#undef PELMORA_TYPED_SETTING
};

// A geometry wrapper called with the first pool doubles, as many as it takes.
template <typename R, typename... A, std::size_t... I>
R CallWithDoubles(ZelOptCmd120& c, R (ZelOptCmd120::*m)(A...), Pool& p, std::index_sequence<I...>) {
    // The pack expands over the indices alone, so three parameters give (c.*m)(p.d[0], p.d[1],
    // p.d[2]). The elements are passed as lvalues, so a parameter taken by reference binds to the
    // pool variable itself. The pool must hold at least as many doubles as the widest wrapper has
    // parameters.
    return (c.*m)(p.d[I]...);
}

// The number of arguments is read from the member function's type, so the geometry table need not
// state it again for the test. The type is deduced from &ZelOptCmd120::event, which works while
// one method of that name fits; with two fitting overloads the deduction would fail and the build
// with it.
template <typename R, typename... A>
R CallWithPoolDoubles(ZelOptCmd120& c, R (ZelOptCmd120::*m)(A...), Pool& p) {
    // Turns the parameter list into indices: for three parameters index_sequence_for gives 0, 1,
    // 2. The second function is needed because the indices can be named as a pack only where they
    // are deduced from an argument.
    return CallWithDoubles(c, m, p, std::index_sequence_for<A...>{});
}

// The dots let one text cover a run of doubles of any length, so wrappers with different numbers
// of parameters share it. The r after the run is the place of the result, which comes last in the
// event.
#define PROBE_GEOMETRY_ROLES_R8 "d... r"
// The same text as for R8: the roles say where the answer sits and that it is returned as it
// stands, not which numeric type it has.
#define PROBE_GEOMETRY_ROLES_I4 "d... r"
// The last argument is still the host's answer, but the wrapper returns whether it equals 1. Such
// a case therefore counts as Boolean and is run with both answers, 1 and 2.
#define PROBE_GEOMETRY_ROLES_IsOne "d... r1"
// Without a result there is no answer variable, so the roles end with the doubles. An r here would
// claim one argument more than the wrapper sends.
#define PROBE_GEOMETRY_ROLES_None "d..."

// Of the four columns in the geometry table only the event and the result kind are used; the
// params and args columns are ignored, since CallWithPoolDoubles reads the parameters from the
// method itself. The rows give no gate, so none of them takes part in the GatedWrapper tests.
constexpr WrapperCase kGeometryCases[] = {
#define PELMORA_GEOMETRY(event, result, params, args)            \
    {#event,                                                     \
     CASE_CALL(CallWithPoolDoubles(c, &ZelOptCmd120::event, p)), \
     {{#event, PROBE_GEOMETRY_ROLES_##result}}},
#include "control/families/GeometryTable.inc"
#undef PELMORA_GEOMETRY
};

// The joined list is built on the first call and kept until the program ends, so later calls
// return a reference to the same vector and it never moves. Both test suites and the two plain
// tests at the end read their cases from here, so they all see the same set.
const std::vector<WrapperCase>& AllCases() {
    static const std::vector<WrapperCase> cases = [] {
        std::vector<WrapperCase> v;
        // The tables are arrays of different lengths, hence of different types; as spans they have
        // one type and can stand in one braced list. The list is kept by hand: a new table that is
        // not added here compiles but none of its cases runs. The order here is the order in which
        // the cases are registered.
        for (const auto& table : {std::span<const WrapperCase>(kPointingCases),
                                  std::span<const WrapperCase>(kAttributeAndLayerCases),
                                  std::span<const WrapperCase>(kAttributeTablesCases),
                                  std::span<const WrapperCase>(kDrawingEntitiesCases),
                                  std::span<const WrapperCase>(kDrawingDataTransferCases),
                                  std::span<const WrapperCase>(kSelectionAndSearchCases),
                                  std::span<const WrapperCase>(kWorkBufferCases),
                                  std::span<const WrapperCase>(kViewsAndCoordinatesCases),
                                  std::span<const WrapperCase>(kDocumentCases),
                                  std::span<const WrapperCase>(kPrintingCases),
                                  std::span<const WrapperCase>(kPickerCases),
                                  std::span<const WrapperCase>(kProfileStringsCases),
                                  std::span<const WrapperCase>(kSettingCases),
                                  std::span<const WrapperCase>(kTypedSettingCases),
                                  std::span<const WrapperCase>(kGeometryCases)})
            v.insert(v.end(), table.begin(), table.end());
        return v;
    }();
    return cases;
}

// A null gate means that the wrapper works with each host version. Such cases have to be left out,
// because the gated test computes a version and a message from the gate text. The picked cases are
// copied, so the result does not depend on the shared list.
std::vector<WrapperCase> GatedCases() {
    std::vector<WrapperCase> gated;
    for (const auto& c : AllCases())
        if (c.gate != nullptr) gated.push_back(c);
    return gated;
}

// Googletest uses this text as the last part of the test name and accepts only letters, digits and
// underscores, with no name used twice in a suite. That is why two cases for one wrapper have
// suffixes, such as ZelGetColorStr_rgb and ZelGetColorStr_pen.
std::string CaseName(const ::testing::TestParamInfo<WrapperCase>& info) {
    return info.param.name;
}

// The version text just below a gate: "2, 0, 2, 0" gives "2, 0, 1, 99".
std::string VersionBelow(const char* gate) {
    // The version is one number with two decimal digits for each of the last three parts. The gate
    // "2, 0, 2, 0" is 2000200, and taking 1 away gives 2000199, so the borrow runs into the third
    // part by itself. Splitting the text and lowering the last part would give -1 in this case.
    const int32_t v = VersionNumber(gate) - 1;
    // Takes the parts out again from the left: 2000199 / 1000000 is 2, 200 % 100 is 0, 20001 % 100
    // is 1 and 2000199 % 100 is 99. The separator is a comma and a space, as in the gate texts, so
    // the result can serve as a host version.
    return std::to_string(v / 1000000) + ", " + std::to_string(v / 10000 % 100) + ", " +
           std::to_string(v / 100 % 100) + ", " + std::to_string(v % 100);
}

// ControlTest supplies the control, the probe host and the recorded messages, and the second base
// supplies GetParam(). Googletest makes a new fixture object for each case, so what one case
// leaves in these members does not reach the next.
class CatalogueWrapper : public ControlTest, public ::testing::WithParamInterface<WrapperCase> {};

// Each case makes one test. RunCase makes the call and compares what the host saw with the row; it
// returns its findings as texts, and the test turns each of them into a failure.
TEST_P(CatalogueWrapper, RaisesItsEventsWithTheArgumentsItsRowGives) {
    // Must be set before the first call, since a gated wrapper would otherwise refuse and raise
    // nothing. The version also decides which event some wrappers use: ZelSearchPrimitive is
    // expected here to raise ZelSearchPrimitivePackage, while below 2, 0, 2, 6 the event without
    // Package is raised.
    hostVersion() = "2, 0, 3, 9";  // past every gate
    const WrapperCase& wc = GetParam();
    // Boolean results run with the answers 1 and 2, which "= 1" and "!= 0" tell apart.
    const std::vector<int16_t> answers =
        HasBooleanResult(wc) ? std::vector<int16_t>{1, 2} : std::vector<int16_t>{1};
    // With the answer 1 both tests, equal to 1 and not 0, give true, so that pass cannot tell an
    // r1 wrapper from an r0 wrapper. With the answer 2 the first gives false and the second true.
    // Wrappers without a Boolean result need one pass only. The same control serves both passes.
    for (int16_t answer : answers) {
        // Adds the current answer to each failure reported inside this turn of the loop. Without
        // it the same text from the two passes could not be told apart.
        SCOPED_TRACE("Boolean answer " + std::to_string(answer));
        // ADD_FAILURE does not end the test, so a case with several wrong arguments reports them
        // all, and the second answer is still tried when the first has failed.
        for (const auto& fault : RunCase(*control, wc, answer))
            ADD_FAILURE() << fault;
    }
    // Stands after the loop, so a single look covers the calls made with both answers. A message
    // here would mean that a wrapper asks for a later version than the one set above.
    EXPECT_TRUE(ui.messages().empty()) << "no gate refuses at 2, 0, 3, 9";
}

// The full names have the form
// Every/CatalogueWrapper.RaisesItsEventsWithTheArgumentsItsRowGives/ZelUndo, so a filter on the
// last part runs a single wrapper. A row added to one of the listed tables gets its test without
// any change here.
INSTANTIATE_TEST_SUITE_P(Every, CatalogueWrapper, ::testing::ValuesIn(AllCases()), CaseName);

// A suite of its own, so that it can be fed with gated cases only. An ungated case has a null
// gate, from which neither the version below nor the expected message could be made.
class GatedWrapper : public ControlTest, public ::testing::WithParamInterface<WrapperCase> {};

// The two halves share one control and one list of messages, and their order matters: the refusal
// leaves exactly one message, and the call at the gate must leave that count as it is.
TEST_P(GatedWrapper, RefusesJustBelowItsGateAndPassesAtIt) {
    const WrapperCase& wc = GetParam();
    // One step below is the sharpest test of the limit. For the gate "2, 0, 2, 6" the host reports
    // "2, 0, 2, 5", so a wrapper guarded by any earlier gate would pass here and raise its event.
    hostVersion() = VersionBelow(wc.gate);
    Pool pool;
    // Calls the row's function directly and not through RunCase, which compares against the listed
    // events; here the right number of events is none.
    const Result refused = wc.call(*control, pool);
    // The text after << is evaluated only when the check fails, that is when at least one event
    // exists. For that reason front() is never called on an empty list, and it names the first
    // event that got through.
    EXPECT_TRUE(host->events().empty()) << "raised " << host->names().front();
    // A refused wrapper must hand back a zero result. This matters for wrappers such as
    // ZelSetLayerStr, whose row expects true once the call goes through: the caller must not read
    // a refusal as success.
    EXPECT_TRUE(IsZero(refused)) << Describe(refused);
    // ASSERT and not EXPECT, because the next line reads element 0. With no message the test has
    // to stop here, and with two the wrapper has checked its gate or reported the refusal more
    // than once.
    ASSERT_EQ(ui.messages().size(), 1u);
    // The expected text is made from the row's gate. A wrapper guarded by a later gate would also
    // refuse at this version, with no event and a zero result; the version named in its message is
    // what gives it away.
    EXPECT_EQ(ui.messages()[0].text, VersionGateMessage(wc.gate));

    // The gate itself is the first version that passes, so the comparison has to include equality.
    // Since the control is the one that has just refused, the wrapper must look at the host
    // version on each call and not keep an earlier verdict.
    hostVersion() = wc.gate;
    // New variables for the second call, so that it starts from the same values as the first one
    // did, whatever the refused call may have done to them.
    Pool again;
    // The result is dropped on purpose: arguments and results are the business of the
    // CatalogueWrapper test, and this one only asks whether the gate opens.
    wc.call(*control, again);
    // Stops the test when nothing was raised, since the next line reads the first event.
    ASSERT_FALSE(host->events().empty());
    // The first event is enough to show that the call went past the gate. For ZelSetLayerStr that
    // is ZelGetLayerStr, the read that comes before the write, and not the event the wrapper is
    // named after.
    EXPECT_EQ(host->events()[0].name, wc.events[0].event);
    // The one message counted here is still the refusal from the first half. The list is not
    // cleared in between, so 1 means that the call at the gate added nothing.
    EXPECT_EQ(ui.messages().size(), 1u) << "no second message at the gate";
}

// The gated cases are a subset of AllCases(), so their names are unique as well and the same
// naming function serves. The prefix Every can be used twice because the suite names differ.
INSTANTIATE_TEST_SUITE_P(Every, GatedWrapper, ::testing::ValuesIn(GatedCases()), CaseName);

// The names checked after the loop sample the generated cases in both directions.
// ZelSetInteger_1008 must exist without a getter and ZelGetLong_3001 without a setter, which shows
// that the one-way forms make one case and not two.
TEST(CatalogueWrappers, CaseNamesAreUniqueAndEveryTableRowHasItsCases) {
    std::set<std::string> names;
    // insert() reports through its second member whether the name was new, so each repeated name
    // gives a failure of its own and the loop goes on. Names may clash between tables too, for
    // example when a setting has both a hand-written and a generated case.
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
    // The entries are event names, not wrapper names. ZelSearchPrimitive is listed although a case
    // has that name, because that case expects the event ZelSearchPrimitivePackage. When a wrapper
    // for a listed event is added with its case, the name has to be removed here, otherwise the
    // check below fails.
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
    // Collected from the rows and not from real calls, so the test needs no control. The link to
    // what the wrappers do comes from the CatalogueWrapper tests, which hold each wrapper to
    // exactly the events of its row.
    std::set<std::string> raised;
    // A row with fewer events than the array has room for leaves the rest with a null event, and
    // those have to be skipped, since a std::string may not be made from a null pointer. The set
    // drops repeats, so events shared by many rows, such as ZelSetCreateDate, count once.
    for (const auto& c : AllCases())
        for (const auto& e : c.events)
            if (e.event != nullptr) raised.insert(e.event);
    // Goes through the catalogue, so an event newly added to it fails here until a case raises it
    // or it is put into the list above. Both branches use EXPECT, so one run names all the events
    // concerned.
    for (const auto& e : EventCatalogue()) {
        if (noWrapper.count(e.name))
            EXPECT_FALSE(raised.count(e.name)) << e.name;
        else
            EXPECT_TRUE(raised.count(e.name)) << e.name << " is raised by no case";
    }
}

}  // namespace
}  // namespace pelmora::testing
