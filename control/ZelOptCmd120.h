// The control ZelOptCmd120: the host's view of the measurement command. Its properties
// are plain stored values (the pointing-state settings and results); its entry methods are
// what the host calls; its wrapper methods raise the events through which the control asks
// the host for every service. All of it runs on the host's one user-interface thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "control/ArgRef.h"
#include "control/Catalogue.h"
#include "control/CommandEndings.h"
#include "control/EventSignatures.h"
#include "control/EventSink.h"
#include "control/Variant.h"
#include "control/families/WrapperDeclarations.h"

namespace pelmora {

// C++ types of the property types of the table.
using PropType_I4 = int32_t;
using PropType_R8 = double;
using PropType_Str = std::string;
using PropType_Bool = VbBool;

class ZelOptCmd120 {
  public:
    ZelOptCmd120() = default;
    // Raises ZelExitCommand once more and resets the entity list.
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

    // ---- The host-service catalogue: the wrappers of every family --------------------
    // Forms as the event rows name them: a caller's Boolean travels as 1 or 0 (flag); a
    // Boolean that a wrapper returns is true exactly when the host's answer was 1 or
    // non-zero, as each row says; a Boolean it writes (VbBool&) is -1 or 0. A gated
    // wrapper whose gate refuses raises nothing, leaves the caller's variables alone and
    // returns 0, false, an empty string or an empty variant. Where one event has several
    // wrappers that take the same arguments, a suffix after an underscore tells them apart.

    // Pointing input and command flow.
    void ZelSelectStart();
    // A pointing input whose results come back at once into the pointing properties.
    void ZelGCIN2();
    int16_t ZelSelect2(int32_t& nPack, int32_t& nSelect);
    void ZelGRectangleDraft(double& x1, double& y1, double& x2, double& y2);
    void ZelMakeShiftRubberSnap(double& x0, double& y0, double& x1, double& y1, double& x,
                                double& y);
    void ZelMakeShiftRectSnap(double& x0, double& y0, double& x1, double& y1, double& x, double& y);
    void ZelWaitCursor(bool sw);                  // Gate "2, 0, 1, 9"
    bool ZelGetAsyncKeyState(int16_t& nVirtKey);  // Gate "2, 0, 1, 9"
    void ZelGetMouseEvent(bool getMouseEvent);    // Gate "2, 0, 1, 9"
    void ZelGetKeyEvent(bool getKeyEvent);        // Gate "2, 0, 1, 9"
    void ZelInterruptExec(std::string& CommandName, bool exitCommand,
                          int32_t& Mode);  // Gate "2, 0, 1, 9"
    void ZelClearKeyBuf();                 // Gate "2, 0, 2, 0"

    // Program settings and current drawing attributes: the get/set pairs of the table.
#define PELMORA_SETTING PELMORA_SETTING_DECL
#include "control/families/SettingTable.inc"
#undef PELMORA_SETTING
    bool ZelPushActiveAtr();
    bool ZelPopActiveAtr();

    // Layers, groups, segments and attribute tables.
    void ZelAllLayer(int32_t& OnOff, bool Disp);
    void ZelAllLayerLock(int32_t& OnOff, bool Disp);
    bool ZelAskLayer(int32_t& no);
    bool ZelAskLayerLock(int32_t& no);
    bool ZelLayerOn(int32_t& no, int32_t& OnOff, bool Disp);
    bool ZelLayerLock(int32_t& no, int32_t& OnOff, bool Disp);
    bool ZelPushLayer();
    bool ZelPopLayer();
    int32_t ZelNewLayer(int32_t& no);
    int32_t ZelNewSegment(int32_t& no);
    // One field of a row of an attribute table.
    std::string ZelGetLayerStr(int32_t& no);       // the layer's Name
    int32_t ZelGetColorStr(int32_t& no);           // RGB form: rgb, low 24 bits
    int32_t ZelGetLtypeStr(int32_t& no);           // PenStyle
    std::string ZelGetWidthStr(int32_t& no);       // name form: Name
    int32_t ZelGetWidthStr_PenWidth(int32_t& no);  // width form: PenWidth
    // Gate "2, 0, 2, 6": pen form, the caller's variables receive the host's values; the
    // setters read the row and write it back with the caller's values in place. True
    // after the events, false when the gate refuses.
    bool ZelGetColorStr(int32_t& no, int32_t& PenWidth, int32_t& rgb, int32_t& rgbOutput);
    bool ZelSetLayerStr(int32_t& no, std::string& Name);
    bool ZelSetColorStr(int32_t& no, int32_t& rgb);  // RGB form
    bool ZelSetColorStr(int32_t& no, int32_t& PenWidth, int32_t& rgb,
                        int32_t& rgbOutput);  // pen form
    bool ZelSetLtypeStr(int32_t& no, int32_t& PenStyle);
    bool ZelSetWidthStr(int32_t& no, std::string& Name);  // name form
    bool ZelSetWidthStr(int32_t& no, int32_t& PenWidth);  // width form

    // Drawing entities. The creating wrappers return the new entity's number; when it is
    // not negative they also date-stamp and draw it.
    int32_t ZelGetiendp();
    int32_t ZelSetLine(double& x1, double& y1, double& x2, double& y2);
    int32_t ZelSetCircle(double& x, double& y, double& r);
    int32_t ZelSetArc(double& x, double& y, double& r, double& s, double& e);
    int32_t ZelSetNumText(double& Value, double& x0, double& y0, double& h, double& kaiten,
                          int16_t& genten);
    int32_t ZelSetDimPoint(int32_t& dimension, double& x, double& y);
    int32_t ZelSetDimLine(int32_t& dimension, double& x1, double& y1, double& x2, double& y2);
    int32_t ZelSetDimCircle(int32_t& dimension, double& x, double& y, double& r);
    int32_t ZelSetDimArc(int32_t& dimension, double& x, double& y, double& r, double& s, double& e);
    int32_t ZelSetDimText(int32_t& dimension, double& Value, double& x0, double& y0, double& h,
                          double& kaiten, int16_t& genten, int16_t& item);
    void ZelMovePrimitive(int32_t& n, double& x, double& y);
    void ZelScalePrimitive(int32_t& n, double& xo, double& yo, double& xs, double& ys);
    void ZelRotatePrimitive(int32_t& n, double& xo, double& yo, double& angle, double& cs,
                            double& ss);
    void ZelSetFlag(int32_t& n, int32_t& FlagBit, bool Switch);
    int32_t ZelSetFlagAfter(int32_t& nAfter, int32_t& flag, bool Switch);  // amount
    bool ZelCheckFlag(int32_t& n, int32_t& FlagBit);
    void ZelDrawObject(int32_t& n, bool Draw);
    void ZelDrawHighlight(int32_t& n);
    void ZelDrawCtrlBox(int32_t& n, bool Draw);
    void ZelCheckMinmax(double& xmin, double& ymin, double& xmax, double& ymax, bool bLayer,
                        int32_t& nStart, bool bArcCenter, bool bBlockIns);
    void ZelCheckMinmaxXYZ(double& x, double& y);
    void ZelPackData();
    void ZelSetCreateDate(int32_t& n);
    void ZelSetDeleteDate(int32_t& n);
    void ZelSetDeleteDateSelectedData();
    double ZelGetAreaPrimitive(int32_t& n);
    double ZelGetLengthPrimitive(int32_t& n);
    bool ZelPtInPolyline(int32_t& n, double& x0, double& y0);
    int32_t ZelSearchNewDimNo(int32_t& nStart);
    void ZelGetMinmaxPrimitive(int32_t& n, double& xmin, double& ymin, double& xmax, double& ymax,
                               bool ArcCenter, bool BlockIns);  // Gate "2, 0, 1, 7"
    void ZelUndo();                                             // Gate "2, 0, 1, 7"
    void ZelRedo();                                             // Gate "2, 0, 1, 7"
    std::string ZelSetDimentionText(double& Value, bool nRound, bool nComma, bool nHideZero,
                                    int32_t& nodec, int32_t& Unit);  // Gate "2, 0, 3, 3"

    // Selection and search.
    void ZelAllSelect(bool OnOff, bool Draw);
    int32_t ZelGetnSelect();
    void ZelGetMinmaxSelected(double& xmin, double& ymin, double& xmax, double& ymax);
    void ZelDeleteSelectedData();
    void ZelDrawSelectedData(bool Highlight, bool Draw);
    // The entity found near (x, y); below host version 2, 0, 2, 6 without the package
    // choice, which is then unused.
    int32_t ZelSearchPrimitive(double& x, double& y, int16_t& sel, int16_t& locklayer, bool range,
                               int32_t& start, bool nPackage);
    int32_t ZelSearchPrimitiveMode(int32_t& Mode, double& x, double& y, int16_t& sel,
                                   int16_t& locklayer, bool range, int32_t& start, bool nPackage);
    void ZelSelectObject(double& x1, double& y1, double& x2, double& y2,
                         int32_t& Mode);  // Gate "2, 0, 2, 9"
    void ZelSearchSnap(double& x, double& y, double& px, double& py,
                       int16_t& WakuIgnore);  // Gate "2, 0, 2, 9"
    // Gate "2, 0, 3, 3".
    bool ZelSelectWindow(double& x1, double& y1, double& x2, double& y2, int32_t& Mode, bool Draw);
    bool ZelSelectCross(double& x1, double& y1, double& x2, double& y2, int32_t& Mode, bool Draw);
    bool ZelSelectCrossLine(double& x1, double& y1, double& x2, double& y2, int32_t& Mode,
                            bool Draw);
    void ZelSetSelectFlagByAttrib(int32_t& AtrMode, int32_t& AtrValue, int32_t& Mode, bool Draw);
    int32_t ZelSearchTextDimAtr(int32_t& DimNo, int32_t& nStart);
    int32_t ZelSearchEntityDimAtr(int32_t& DimNo, int32_t& nStart);
    void ZelChangeSelectedAtr(int32_t& AtrMode, int32_t& AtrValue);
    int32_t ZelSearchByAttrib(int32_t& AtrMode, int32_t& AtrValue, int32_t& nStart);
    // Gate "2, 0, 3, 9"; atrflag and AtrSegment always -1.
    int32_t ZelSearchByMultiAttrib(int32_t& nStart, int32_t& atrid, int32_t& AtrLayer,
                                   int32_t& AtrColor, int32_t& AtrLtype, int32_t& AtrWidth,
                                   int32_t& AtrPage, int32_t& AtrGroup, int32_t& AtrDim);
    // Gate "2, 0, 3, 9"; o1 to o3 go to the value-array buffer first.
    bool ZelSelectWindowEndPoint(double& x1, double& y1, double& x2, double& y2, int32_t& Mode,
                                 bool Draw, bool o1, bool o2, bool o3);

    // Work buffer. The creating wrappers return the new entity's number and raise nothing
    // more.
    int32_t ZelCopySelectedDataWBZ();
    void ZelInitWBZ();
    int32_t ZelGetnWBZ();
    int32_t ZelSetPointWBZ(double& x, double& y);
    int32_t ZelSetLineWBZ(double& x1, double& y1, double& x2, double& y2);
    int32_t ZelSetCircleWBZ(double& x, double& y, double& r);
    int32_t ZelSetArcWBZ(double& x, double& y, double& r, double& s, double& e);
    int32_t ZelSetTextWBZ(std::string& text, double& x0, double& y0, double& h, double& kaiten,
                          int16_t& genten);
    int32_t ZelSetNumTextWBZ(double& Value, double& x0, double& y0, double& h, double& kaiten,
                             int16_t& genten);
    int32_t ZelSetDimPointWBZ(int32_t& dimension, double& x, double& y);
    int32_t ZelSetDimLineWBZ(int32_t& dimension, double& x1, double& y1, double& x2, double& y2);
    int32_t ZelSetDimCircleWBZ(int32_t& dimension, double& x, double& y, double& r);
    int32_t ZelSetDimArcWBZ(int32_t& dimension, double& x, double& y, double& r, double& s,
                            double& e);
    int32_t ZelSetDimTextWBZ(int32_t& dimension, double& Value, double& x0, double& y0, double& h,
                             double& kaiten, int16_t& genten, int16_t& item);
    void ZelMoveWBZ(double& x, double& y);
    void ZelScaleWBZ(double& xo, double& yo, double& zo, double& xs, double& ys, double& zs);
    void ZelRotateWBZ(double& xo, double& yo, double& zo, double& angle, double& cs, double& ss);
    void ZelDrawWBZ(int32_t& n, bool Draw);
    void ZelCheckMinmaxWBZ(int16_t& bLayer, int32_t& nStart, double& xmax, double& xmin,
                           double& ymax, double& ymin);
    // Adds the work buffer (or the drag entities) to the drawing data; the amount added.
    int32_t ZelAddWBZtoData(bool cRef, bool cDim, bool cPac);
    int32_t ZelAddGCINDragtoData(bool cRef, bool cDim, bool cPac);
    Variant ZelCopyWBZtoGCINDrag();  // the amount, as a 32-bit value
    Variant ZelCopyGCINDragtoWBZ();  // the amount, as a 32-bit value
    double ZelGetAreaPrimitiveWBZ(int32_t& n);
    double ZelGetLengthPrimitiveWBZ(int32_t& n);
    bool ZelPtInPolylineWBZ(int32_t& n, double& x0, double& y0);
    bool ZelDeleteDataWBZ(int32_t& n);  // Gate "2, 0, 1, 7"
    // Gate "2, 0, 2, 8"; cut drives nCut and select drives nSelect, the reverse of the
    // event's order. Returns ndata.
    int32_t ZelClipByRecttoWBZ(double& x0, double& y0, double& x1, double& y1, bool cut,
                               bool select);
    void ZelChangeSelectedAtrWBZ(int32_t& AtrMode, int32_t& AtrValue);  // Gate "2, 0, 3, 3"
    int32_t ZelSearchByAttribWBZ(int32_t& AtrMode, int32_t& AtrValue,
                                 int32_t& nStart);  // Gate "2, 0, 3, 3"
    int32_t ZelSearchByMultiAttribWBZ(int32_t& nStart, int32_t& atrid, int32_t& AtrLayer,
                                      int32_t& AtrColor, int32_t& AtrLtype, int32_t& AtrWidth,
                                      int32_t& AtrPage, int32_t& AtrGroup,
                                      int32_t& AtrDim);  // Gate "2, 0, 3, 9"
    void ZelPackDataWBZ();                               // Gate "2, 0, 3, 3"
    // Gate "2, 0, 3, 4".
    int32_t ZelSearchPrimitiveWBZ(double& x, double& y, int16_t& sel, int16_t& locklayer,
                                  bool range, int32_t& start, bool nPackage);
    int32_t ZelSearchPrimitiveModeWBZ(int32_t& Mode, double& x, double& y, int16_t& sel,
                                      int16_t& locklayer, bool range, int32_t& start,
                                      bool nPackage);
    // The polygon X(i), Y(i) for i from 0 to ndata - 1 through the value-array buffer;
    // an index the arrays lack fails with error 9 after the events raised so far, an
    // ndata of -2147483648 with error 6. cut drives nCut and select drives nSelect.
    int32_t ZelClipByPolytoWBZ(int32_t& ndata, std::vector<double>& X, std::vector<double>& Y,
                               bool cut, bool select);
    int32_t ZelGetnSelectWBZ();           // Gate "2, 0, 3, 5"
    int32_t ZelAddDatatoWBZ(int32_t& n);  // Gate "2, 0, 3, 9"

    // Views and coordinates.
    void ZelGetWindowVRect(double& xwl, double& ywt, double& xwr, double& ywb);
    void ZelGetWindowSRect(double& ixwl, double& iywt, double& ixwr, double& iywb);
    double ZelGetratio();
    void ZelGetVS(double& vs1, double& vs2);
    void ZelGetSV(double& sv1, double& sv2);
    void ZelGetClippingRect(double& xcl, double& ycb, double& xcr, double& yct);
    void ZelWDConv(double& wx, double& wy, double& dx, double& dy);
    void ZelDWConv(double& dx, double& dy, double& wx, double& wy);
    void ZelVSConv(double& x, double& y, double& sx, double& sy, int32_t& nFlag);
    void ZelSVConv(double& sx, double& sy, double& x, double& y, int32_t& nFlag);
    void ZelRefresh();                                                  // Gate "2, 0, 1, 7"
    void ZelSetWindow(double& x1, double& y1, double& x2, double& y2);  // Gate "2, 0, 1, 7"
    void ZelGetWindowExtents(double& xmin, double& ymin, double& xmax,
                             double& ymax);  // Gate "2, 0, 1, 7"
    void ZelMPZDisplay(int32_t hDC);         // Gate "2, 0, 2, 8"; hDC goes by value
    void ZelSetViewPort(int32_t& x1, int32_t& y1, int32_t& x2,
                        int32_t& y2);                // Gate "2, 0, 2, 8"
    void ZelSetLP(double& x, double& y, double& z);  // Gate "2, 0, 3, 3"

    // Plane geometry: the rows of the table.
#define PELMORA_GEOMETRY PELMORA_GEOMETRY_DECL
#include "control/families/GeometryTable.inc"
#undef PELMORA_GEOMETRY

    // Documents, windows and the host's frame.
    void ZelDebugPrint(std::string& text);
    void ZelUpdateStatusBar();
    // False when the host answered 0; `second` receives true only for the answer 2.
    bool ZelOpenZelwinDoc(std::string& filename, bool bDialog, bool bView, Variant& second);
    void ZelCloseZelwinDoc();
    bool ZelSaveZelwinDoc(std::string& filename);
    bool ZelGetActiveZelwinTitle(std::string& DocTitle, std::string& VwTitle);
    bool ZelSetActiveZelwinTitle(std::string& DocTitle, std::string& VwTitle, bool vShow);
    void ZelUpdateOleLink();                     // Gate "2, 0, 1, 7"
    bool ZelGetPathName(std::string& PathName);  // Gate "2, 0, 1, 9"
    // Gate "2, 0, 2, 1"; both Booleans false first, then whether the file is open and
    // visible (no event for an empty name).
    void ZelOpenedFile(std::string& filename, VbBool& isOpen, VbBool& isVisible);
    int32_t ZelGetDocument();                           // Gate "2, 0, 2, 8"
    bool ZelSetActiveDocument(int32_t& pDoc);           // Gate "2, 0, 2, 8"
    bool ZelSetActiveView(int32_t& pView, bool nShow);  // Gate "2, 0, 2, 8"
    // Gate "2, 0, 2, 8"; nwParam -7930, -7928 and -7927.
    void ZelSendMessage_Minus7930();
    void ZelSendMessage_Minus7928();
    void ZelSendMessage_Minus7927();
    // Gate "2, 0, 2, 9"; target 0, 1 and 2.
    void ZelDumpData_0();
    void ZelDumpData_1();
    void ZelDumpData_2();
    // No gate; message 1050, 1047 and 1039 with nwParam and nlParam 0.
    void ZelWndSendMessage_1050();
    void ZelWndSendMessage_1047();
    void ZelWndSendMessage_1039();
    void ZelSetPathName(std::string& PathName, bool AddToMRU);  // Gate "2, 0, 3, 1"
    void ZelShowPopupMenu(bool nShow);                          // Gate "2, 0, 3, 3"
    // Gate "2, 0, 3, 5": the handles of the open documents (of pDoc's views) into the
    // array from index 0, through the value-array buffer; n receives their count. Always
    // 0; an index the array lacks fails with error 9, a handle beyond 32 bits with error 6.
    int32_t ZelGetAllDocument(int32_t& n, std::vector<int32_t>& handles);
    int32_t ZelGetAllView(int32_t& pDoc, int32_t& n, std::vector<int32_t>& handles);
    int32_t ZelCountOpenedDoc();                // Gate "2, 0, 3, 5"
    int32_t ZelCountOpenedView(int32_t& pDoc);  // Gate "2, 0, 3, 5"
    void ZelWindowNew(bool nShow);              // Gate "2, 0, 3, 5"
    void ZelWindowClose(int32_t& pView);        // Gate "2, 0, 3, 5"

    // Printing, Gate "2, 0, 2, 8": a get form (Mode 0) whose Booleans receive the host's
    // answers, and a set form (Mode 1) that sends them. Nothing is returned.
    void ZelPrintColor_Get(int32_t& ColorMode, VbBool& widthColor);
    void ZelPrintColor_Set(int32_t& ColorMode, bool widthColor);
    void ZelPrintMargin_Get(VbBool& room, double& dBottom, double& dLeft, double& dRight,
                            double& dTop);
    void ZelPrintMargin_Set(bool room, double& dBottom, double& dLeft, double& dRight,
                            double& dTop);
    void ZelPrintScale_Get(int32_t& ScaleMode, double& PlotScalePrint, VbBool& divide,
                           double& OverWrapPrint);
    void ZelPrintScale_Set(int32_t& ScaleMode, double& PlotScalePrint, bool divide,
                           double& OverWrapPrint);
    // printLocked is the reverse of nNoPrintLock.
    void ZelPrintMode_Get(VbBool& printLocked, VbBool& reduce, VbBool& quick, VbBool& rotate90);
    void ZelPrintMode_Set(bool printLocked, bool reduce, bool quick, bool rotate90);
    void ZelPrintPosition_Get(int32_t& PositionFlag, int32_t& nPosition);
    void ZelPrintPosition_Set(int32_t& PositionFlag, int32_t& nPosition);
    void ZelPrintArea_Get(VbBool& area, double& dPrintX1, double& dPrintY1, double& dPrintX2,
                          double& dPrintY2);
    void ZelPrintArea_Set(bool area, double& dPrintX1, double& dPrintY1, double& dPrintX2,
                          double& dPrintY2);

    // Profile strings.
    void ZelSetProfileString(std::string& section, std::string& key, std::string& setting);
    std::string ZelGetProfileString(std::string& section, std::string& key,
                                    std::string& defaultValue);
    void ZelSetProfileInt(std::string& section, std::string& key, int32_t& setting);
    int32_t ZelGetProfileInt(std::string& section, std::string& key, int32_t& defaultValue);

    // Typed settings by identifier: the rows of the table.
#define PELMORA_TYPED_SETTING PELMORA_TYPED_SETTING_DECL
#include "control/families/TypedSettingTable.inc"
#undef PELMORA_TYPED_SETTING

    // ---- Drawing-data transfer through currentEntity (created first when missing) ----
    // The entity n into currentEntity, all 62 fields; text kinds (5 and 20) bring their
    // text style, other kinds atrid to refno. The text form takes the text style whatever
    // the kind.
    void ZelGetData(int32_t& n);
    void ZelGetData_Text(int32_t& n);
    void ZelGetDataWBZ(int32_t& n);
    // currentEntity as a new entity; its number (date-stamped when not negative).
    int32_t ZelAddData();
    int32_t ZelAddDataWBZ();
    // Gate "2, 0, 3, 3": entity n := currentEntity.
    void ZelChangeData(int32_t& n);
    void ZelChangeDataWBZ(int32_t& n);
    void ChangeEntity(int32_t& n, bool wbz);
    bool ZelDeleteData(int32_t& n);
    // id to dimension of entity n to or from currentEntity.
    void ZelGetAttribute(int32_t& n);     // Gate "2, 0, 3, 3"
    void ZelSetAttribute(int32_t& n);     // Gate "2, 0, 3, 3"
    void ZelGetAttributeWBZ(int32_t& n);  // Gate "2, 0, 3, 3"
    void ZelSetAttributeWBZ(int32_t& n);  // Gate "2, 0, 3, 3"
    void ZelGetAtribute(int32_t& n);      // Gate "2, 0, 1, 9"
    void ZelSetAtribute(int32_t& n);      // Gate "2, 0, 1, 9"
    // The host's seven active attributes to or from currentEntity.
    void ZelGetActiveAtr();
    void ZelSetActiveAtr();
    // The multi-part entity at n into entityList; the number of records stored.
    int32_t GetEntityList(int32_t& n);
    // entityList as one new multi-part entity: the first new entity's number, or -1.
    int32_t AddEntityList();

    // ---- Version gate ---------------------------------------------------------------
    // True when hostVersion is at least `required`; otherwise shows the gate's message box
    // and returns false. Conversion failures throw RuntimeError.
    bool CheckHostVersion(const std::string& required);

    // Raises one event after checking the arguments against its declared signature
    // (count, types, by value or by reference); a mismatch throws RuntimeError 5.
    void Raise(Event event, std::initializer_list<ArgRef> args) {
        const int32_t number = static_cast<int32_t>(event);
        // A host writes through these references as the declared types say; an argument of
        // another type would let it write past the variable.
        const int32_t row = signatures::RowOf(number);
        if (row < 0 || !signatures::ArgsMatch(row, args)) signatures::ThrowRefusedRaise(number);
        if (sink_ != nullptr) sink_->Deliver(number, std::span(args.begin(), args.size()));
    }

  private:
    void CopyInputEnd(int32_t& pmcx, int32_t& pmcy, int32_t& pmcxUp, int32_t& pmcyUp, double& pgcx,
                      double& pgcy, double& pgcxUp, double& pgcyUp, double& pdcx, double& pdcy,
                      double& pdcxUp, double& pdcyUp, int32_t& psw, int32_t& pnFlags,
                      int32_t& pnFlagsUp, int32_t& pkey, std::string& pstr);
    // Stamps and draws a new entity, unless the host refused it or ended the command since
    // `watch` was made (then nothing more is raised).
    int32_t StampAndDraw(int32_t position, const CommandEndWatch& watch);
    int32_t StampAndDraw(int32_t position) {
        return StampAndDraw(position, CommandEndWatch());
    }
    // ZelExitCommand without counting an end of the command: a control being destroyed
    // ends no command that another control runs.
    void RaiseExitCommand();
    int32_t Picker(Event event, int32_t& x, int32_t& y);

    EventSink* sink_ = nullptr;
};

}  // namespace pelmora
