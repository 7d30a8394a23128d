// The cases that drive a control: properties, entry methods, a failed call, a whole
// measurement with the scripted user interface, several sinks, and the end of the control.
#include <windows.h>

#include <oaidl.h>
#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ClientSupport.h"
#include "Tavomark.h"
#include "WindowSteps.h"
#include "control/Catalogue.h"
#include "pelmora/host_abi.h"
#include "ui-win32/FormWindow.h"

using namespace client;

namespace {

// Event numbers of the control as its sinks receive them. The cases use them both to choose what
// to answer and to count or order what was seen.
constexpr DISPID kExitCommand = 1, kGcinStart = 3, kNewGroup = 100, kSetPoint = 107, kSetText = 111,
                 kGetVersion = 224, kGetTitle = 255, kGetRestGcin = 264, kGetView = 323;

// A value for each property, by its type and position: what a round trip must bring back.
VARIANT SampleValue(const pelmora::MemberInfo& p, size_t i) {
    switch (p.type) {
        case pelmora::VarType::I4:
            // The values lie outside the 16-bit range, so a property cut down to a short on the
            // way would not come back equal. Position 2 gives -70006, and no two positions share a
            // value.
            return I4(LONG(-70000 - LONG(i) * 3));
        case pelmora::VarType::R8:
            // An eighth is exact in binary, so the value read back can be compared with == and
            // needs no tolerance.
            return R8(double(i) + 0.125);
        case pelmora::VarType::Str:
            // The last character takes two UTF-16 units and four UTF-8 bytes, which shows a
            // conversion that handles only single units. The string belongs to the caller, who
            // clears the VARIANT.
            return Str("測点" + std::to_string(i) + " \xF0\x9F\x98\x80");  // beyond the BMP
        default: {
            VARIANT b;
            V_VT(&b) = VT_BOOL;
            V_BOOL(&b) = i % 2 ? VARIANT_TRUE : VARIANT_FALSE;
            return b;
        }
    }
}

bool SameValue(const VARIANT& a, const VARIANT& b) {
    // The types must agree before the values count: a Long 42 and a Double 42 differ here, so a
    // property that changes its type fails the round trip. Strings are compared by their text, not
    // by pointer.
    if (V_VT(&a) != V_VT(&b)) return false;
    switch (V_VT(&a)) {
        case VT_I4:
            return V_I4(&a) == V_I4(&b);
        case VT_R8:
            return V_R8(&a) == V_R8(&b);
        case VT_BOOL:
            return V_BOOL(&a) == V_BOOL(&b);
        case VT_BSTR:
            return VariantText(a) == VariantText(b);
        default:
            return false;
    }
}

// The user's action for the scripted interface.
struct Action {
    // One of the PELMORA_UI_ codes, which decides what the other fields carry: a click names a
    // control, typing adds the text, saving has the path in text, and a key press uses key. Unused
    // fields stay empty or 0.
    LONG kind;
    std::string control;
    std::string text;
    LONG key = 0;
};

// Callers queue the actions before the call that opens the forms, because that call returns only
// after the forms have been dealt with. The strings are input parameters, so this side frees them
// after each call.
void Queue(_ZelOptCmd120Script* hook, const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        BSTR control = ::SysAllocString(Wide(a.control).c_str());
        BSTR text = ::SysAllocString(Wide(a.text).c_str());
        CHECK_HR(hook->QueueAction(a.kind, control, text, a.key, 0, 0, 0, 0, 0));
        ::SysFreeString(control);
        ::SysFreeString(text);
    }
}

// The host's end of a pointing input: ZelGCINEnd late-bound, every parameter by reference.
HRESULT FinishInput(IDispatch* control, LONG sw, double x, double y, LONG key) {
    // Each argument is a reference to one of these locals, so they have to live until the call
    // returns. sw and key are copied first, and whatever the control writes back is dropped. The
    // cases pass sw 1 with a picked point and sw 2 to end the picking.
    LONG m[4] = {}, flags = 0, flagsUp = 0, psw = sw, pkey = key;
    double g[2] = {x, y}, rest[6] = {};
    // Passed as a reference to the BSTR, so the callee may put another string in its place. What
    // gets freed after the call is therefore whatever str holds then, not necessarily this one.
    BSTR str = ::SysAllocString(L"");
    CallResult r = Call(
        control, L"ZelGCINEnd", DISPATCH_METHOD,
        {I4Ref(&m[0]), I4Ref(&m[1]), I4Ref(&m[2]), I4Ref(&m[3]), R8Ref(&g[0]), R8Ref(&g[1]),
         R8Ref(&rest[0]), R8Ref(&rest[1]), R8Ref(&rest[2]), R8Ref(&rest[3]), R8Ref(&rest[4]),
         R8Ref(&rest[5]), I4Ref(&psw), I4Ref(&flags), I4Ref(&flagsUp), I4Ref(&pkey), StrRef(&str)});
    ::SysFreeString(str);
    return r.hr;
}

// A host's sink: version, view, titles, groups and entity positions answered.
struct HostSink {
    Sink sink{DIID___ZelOptCmd120};
    // A plain pointer without a reference of its own, so the control must outlive the events that
    // use it. While it is null no titles are recorded.
    IDispatch* control = nullptr;  // read back from inside events when set
    LONG groups = 0, entities = 0;
    std::vector<std::string> texts, prompts, titles;
    HostSink() {
        // The lambda keeps the address of this object, so a HostSink has to stay where it was
        // built: the answer of a copied or moved one would still write to the old object. The
        // arguments come in declared order, a[0] being the first parameter.
        sink.answer = [this](DISPID id, std::vector<VARIANTARG*>& a) {
            switch (id) {
                case kGetVersion:
                    ReplaceBstr(a[0], "2, 0, 2, 8");
                    break;
                case kGetView:
                    *V_I4REF(a[0]) = 7;
                    break;
                case kGetTitle:
                    ReplaceBstr(a[0], "site.dxf");
                    ReplaceBstr(a[1], "平面図");
                    *V_I2REF(a[2]) = 1;
                    break;
                // Group and entity numbers count up from 1, so groups and entities also tell how
                // many the control has asked for. Points and texts draw on the same entity
                // counter.
                case kNewGroup:
                    *V_I4REF(a[1]) = ++groups;
                    break;
                case kSetPoint:
                    *V_I4REF(a[3]) = ++entities;
                    break;
                case kSetText:
                    texts.push_back(VariantText(*a[0]));
                    *V_I4REF(a[6]) = ++entities;
                    break;
                case kGcinStart:
                    prompts.push_back(VariantText(*a[0]));
                    break;
                case kGetRestGcin:
                    // The titles the host wrote are in the control's properties by now.
                    if (control != nullptr) {
                        // This calls back into the control while it is still raising the event, so
                        // it also shows that properties can be read at that moment. The two titles
                        // are joined as "site.dxf|平面図".
                        CallResult doc = GetProperty(control, L"ZelwinDocName");
                        CallResult view = GetProperty(control, L"ZelwinViewName");
                        titles.push_back(VariantText(doc.result) + "|" + VariantText(view.result));
                    }
                    break;
            }
        };
    }
};

}  // namespace

int RunProperties() {
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    Ptr<_ZelOptCmd120> early;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120, early.OutVoid()));
    const auto& props = pelmora::PropertyCatalogue();
    for (size_t i = 0; i < props.size(); ++i) {
        const std::wstring name = Wide(props[i].name);
        // Each property is written and read back by name before the next one is touched. A string
        // value is owned here, hence the VariantClear at the end of the round.
        VARIANT v = SampleValue(props[i], i);
        CHECK_MSG(SUCCEEDED(PutProperty(control.get(), name.c_str(), v)), props[i].name);
        CallResult late = GetProperty(control.get(), name.c_str());
        CHECK_MSG(SUCCEEDED(late.hr) && SameValue(late.result, v), props[i].name);
        ::VariantClear(&v);
    }
    // Early and late binding see the same variables; numbers convert on the way in.
    LONG sw = 0;
    // A Double given to a Long property is rounded, not cut off: 41.6 is read back as 42. Writing
    // by name and reading through the function table shows that both reach one variable.
    CHECK_HR(PutProperty(control.get(), L"sw", R8(41.6)));
    CHECK_HR(early->get_sw(&sw));
    CHECK(sw == 42);
    CHECK_HR(early->put_Snap(VARIANT_TRUE));
    CallResult snap = GetProperty(control.get(), L"snap");  // names without case
    CHECK(V_VT(&snap.result) == VT_BOOL && V_BOOL(&snap.result) == VARIANT_TRUE);
    // An input BSTR stays with the caller, so it can be freed straight after the call; the
    // late-bound read that follows shows that the property kept a copy of its own.
    BSTR msg = ::SysAllocString(L"測定点を指示");
    CHECK_HR(early->put_msg(msg));
    ::SysFreeString(msg);
    CallResult late = GetProperty(control.get(), L"msg");
    CHECK(VariantText(late.result) == "測定点を指示");
    // Text that is no number must be refused with the type mismatch code itself, not merely with
    // some failure.
    CHECK(PutProperty(control.get(), L"nFlags", Str("abc")) == DISP_E_TYPEMISMATCH);

    // The entity record through the testing hook: every field kind, both bindings.
    Ptr<_ZelOptCmd120Script> hook;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
    Ptr<_MPZ_Class> record;
    if (hook) CHECK_HR(hook->get_CurrentEntity(record.Out()));
    if (!record) return 1;
    CHECK_HR(record->put_layer(12));
    // A negative value other than -1 shows that the field is a signed short and not a Boolean: -3
    // has to come back as -3.
    CHECK_HR(record->put_ts_bold(-3));
    CHECK_HR(record->put_kaiten(45.5));
    // Set late-bound, while the other three fields go through the function table; the values are
    // all read back only after the last write, so a field that overwrote another would show.
    CHECK_HR(PutProperty(record.get(), L"text", Str("ラベル")));
    LONG layer = 0;
    SHORT bold = 0;
    double kaiten = 0;
    CHECK_HR(record->get_layer(&layer));
    CHECK_HR(record->get_ts_bold(&bold));
    CHECK_HR(record->get_kaiten(&kaiten));
    CallResult text = GetProperty(record.get(), L"text");
    CHECK(layer == 12 && bold == -3 && kaiten == 45.5 && VariantText(text.result) == "ラベル");
    return 0;
}

int RunEntryMethods() {
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    // Every entry method late-bound with its parameters by reference; a value for each.
    for (const pelmora::MemberInfo& m : pelmora::EntryCatalogue()) {
        // One slot per parameter in each of the typed lists, of which only the one that fits the
        // parameter's type is used. The lists get their full size here because the arguments point
        // into them and must not see them grow.
        std::vector<LONG> i4(m.params.size(), 5);
        std::vector<SHORT> i2(m.params.size(), 3);
        std::vector<double> r8(m.params.size(), 2.5);
        std::vector<BSTR> str(m.params.size(), nullptr);
        std::vector<VARIANTARG> args;
        for (size_t k = 0; k < m.params.size(); ++k) {
            switch (m.params[k].type) {
                case pelmora::VarType::I2:
                    args.push_back(I2Ref(&i2[k]));
                    break;
                case pelmora::VarType::I4:
                    args.push_back(I4Ref(&i4[k]));
                    break;
                case pelmora::VarType::R8:
                    args.push_back(R8Ref(&r8[k]));
                    break;
                default:
                    str[k] = ::SysAllocString(L"入力");
                    args.push_back(StrRef(&str[k]));
            }
        }
        CallResult r = Call(control.get(), Wide(m.name).c_str(), DISPATCH_METHOD, args);
        if (m.name == "ZelGCINEnd") {
            // No command runs (ZelInitCommand ended it: no host version): OnInputEnd finds
            // no host, error 91, after the copies into the properties.
            CHECK_MSG(r.hr == DISP_E_EXCEPTION && r.exception.scode == HRESULT(0x800A005B),
                      HexOf(r.exception.scode));
            CHECK(Utf8(r.exception.bstrDescription) ==
                  "オブジェクト変数または With ブロック変数が設定されていません。");
        } else {
            CHECK_MSG(r.hr == S_OK, m.name + " " + HexOf(r.hr));
        }
        // The entry methods hand nothing back, so the result has to stay empty, also for the one
        // that fails.
        CHECK_MSG(V_VT(&r.result) == VT_EMPTY, m.name);
        for (size_t k = 0; k < m.params.size(); ++k) {
            // A cont parameter goes in as 5 and must come back as 0, which shows that the method
            // writes through the caller's reference.
            if (m.params[k].name == "cont") CHECK_MSG(i4[k] == 0, m.name + " cont := 0");
            ::SysFreeString(str[k]);
        }
    }
    // What the input ends copied into the properties.
    CallResult gcx = GetProperty(control.get(), L"gcx");
    CallResult str = GetProperty(control.get(), L"str");
    CallResult fd = GetProperty(control.get(), L"FDgcy2");
    CallResult fdm = GetProperty(control.get(), L"FDmcx0");
    CHECK(V_VT(&gcx.result) == VT_R8 && V_R8(&gcx.result) == 2.5);
    CHECK(VariantText(str.result) == "入力");
    CHECK(V_R8(&fd.result) == 2.5 && V_I4(&fdm.result) == 5);

    // Early bound: the same method through the function table.
    Ptr<_ZelOptCmd120> early;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120, early.OutVoid()));
    // c starts at 1 so that the 0 written by the method can be told from an untouched value, while
    // x must keep its 10.
    LONG c = 1, flags = 0, x = 10, y = 20;
    SHORT delta = 120;
    VARIANT result;
    ::VariantInit(&result);
    CHECK_HR(early->ZelOnMouseWheel(&flags, &delta, &x, &y, &c, &result));
    CHECK(c == 0 && V_VT(&result) == VT_EMPTY && x == 10);
    return 0;
}

int RunError() {
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    // psw beyond 16 bits: the overflow error 6 fails ZelFromDrawingEnd after the copies.
    LONG psw = 70000, m[6] = {1, 2, 3, 4, 5, 6};
    double g[6] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
    // The method takes its arguments in this order: psw, the six Longs, then the six Doubles. The
    // loops need references, since the arguments keep the addresses of the array elements and a
    // copied loop variable would be gone.
    std::vector<VARIANTARG> args = {I4Ref(&psw)};
    for (LONG& v : m)
        args.push_back(I4Ref(&v));
    for (double& v : g)
        args.push_back(R8Ref(&v));
    CallResult late = Call(control.get(), L"ZelFromDrawingEnd", DISPATCH_METHOD, args);
    // Late binding reports the failure in two parts: the fixed DISP_E_EXCEPTION as the return
    // value and the real code in scode, whose low word 6 is the overflow. wCode has to stay 0,
    // because only one of the two code fields may be filled.
    CHECK_MSG(late.hr == DISP_E_EXCEPTION, HexOf(late.hr));
    CHECK_MSG(late.exception.scode == HRESULT(0x800A0006), HexOf(late.exception.scode));
    CHECK(late.exception.wCode == 0);
    CHECK(Utf8(late.exception.bstrDescription) == "オーバーフローしました。");
    CHECK(Utf8(late.exception.bstrSource) == "Tavomark.ZelOptCmd120");
    // 6.5 is the last of the six Doubles, so finding it in the property shows that the copying
    // took place although the call failed.
    CallResult copied = GetProperty(control.get(), L"FDgcy2");
    CHECK(V_R8(&copied.result) == 6.5);

    // Through the function table: the same HRESULT, the description in the error object.
    Ptr<_ZelOptCmd120> early;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120, early.OutVoid()));
    VARIANT result;
    ::VariantInit(&result);
    const HRESULT hr = early->ZelFromDrawingEnd(&psw, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5],
                                                &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &result);
    CHECK_MSG(hr == HRESULT(0x800A0006), HexOf(hr));
    Ptr<IErrorInfo> info;
    // GetErrorInfo takes the error object away from the thread, so it has to be read directly
    // after the failed call, before another COM call can replace or clear it.
    CHECK(::GetErrorInfo(0, info.Out()) == S_OK);
    if (info) {
        BSTR text = nullptr;
        info->GetDescription(&text);
        CHECK(Utf8(text, ::SysStringLen(text)) == "オーバーフローしました。");
        ::SysFreeString(text);
        // The error object names the interface that raised it, which must be the one
        // InterfaceSupportsErrorInfo vouches for.
        GUID iid{};
        info->GetGUID(&iid);
        CHECK(IsEqualIID(iid, IID__ZelOptCmd120));
    }
    // A call that succeeds leaves no stale error behind.
    psw = 1;
    CHECK_HR(early->ZelFromDrawingEnd(&psw, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &g[0], &g[1],
                                      &g[2], &g[3], &g[4], &g[5], &result));
    Ptr<IErrorInfo> none;
    CHECK(::GetErrorInfo(0, none.Out()) == S_FALSE);
    return 0;
}

int RunMeasurement(const std::string& goldenDir, const std::string& outDir) {
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    Ptr<_ZelOptCmd120Script> hook;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
    if (!hook) return 1;
    HostSink host;
    // Set before any event can arrive, so that the sink can read the titles back from inside the
    // control.
    host.control = control.get();
    const DWORD cookie = Advise(control.get(), host.sink);
    CHECK_HR(hook->UseScript(VARIANT_TRUE));
    const auto done = [&] {
        // Starts at -1 so that a get_Pending that fails without writing cannot look like an empty
        // queue. Both conditions are needed: nothing left over, and no action that found its form
        // or control missing.
        LONG pending = -1;
        BSTR failure = nullptr;
        CHECK_HR(hook->get_Pending(&pending));
        CHECK_HR(hook->get_Failure(&failure));
        CHECK_MSG(pending == 0 && ::SysStringLen(failure) == 0,
                  Utf8(failure, ::SysStringLen(failure)));
        ::SysFreeString(failure);
    };

    // Two known points, three measurement points named through the input box.
    Queue(hook.get(), {{PELMORA_UI_CLICK, "Op2", ""},
                       {PELMORA_UI_CLICK, "Op4", ""},
                       {PELMORA_UI_KEY, "Op4", "", 13}});
    CallResult init = Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD);
    CHECK_HR(init.hr);
    done();
    CHECK(!host.prompts.empty() && host.prompts.back() == "既知点1点目を指示");
    // The first known point opens no form, so nothing is queued for it. The form for both known
    // points comes with the second one.
    CHECK_HR(FinishInput(control.get(), 1, 0, 0, 0));
    // The first cmdOK confirms the first point and raises a message box, which the answer closes;
    // only then are the fields of the second point filled. The picks lie 10000 apart in the
    // drawing and the typed coordinates 10 apart.
    Queue(hook.get(), {{PELMORA_UI_TYPE, "txtName1", "BM1"},
                       {PELMORA_UI_TYPE, "txtX", "0"},
                       {PELMORA_UI_TYPE, "txtY", "0"},
                       {PELMORA_UI_CLICK, "cmdOK", ""},
                       {PELMORA_UI_ANSWER, "", ""},
                       {PELMORA_UI_TYPE, "txtName2", "BM2"},
                       {PELMORA_UI_TYPE, "txtX2", "10"},
                       {PELMORA_UI_TYPE, "txtY2", "0"},
                       {PELMORA_UI_CLICK, "cmdOK", ""}});
    CHECK_HR(FinishInput(control.get(), 1, 10000, 0, 0));
    done();
    CHECK(host.prompts.back() == "回転角 =  90-00-00.00 ： 測定点を指示 ： ESC で終了");
    // Each measured point asks for its name while FinishInput runs, so the name is queued just
    // before it. The third question is cancelled, and that point is kept with an empty label.
    Queue(hook.get(), {{PELMORA_UI_INPUT_TEXT, "", "甲乙丙"}});
    CHECK_HR(FinishInput(control.get(), 1, 0, 5000, 0));
    Queue(hook.get(), {{PELMORA_UI_INPUT_TEXT, "", "Q2"}});
    CHECK_HR(FinishInput(control.get(), 1, 3000, 4000, 0));
    Queue(hook.get(), {{PELMORA_UI_INPUT_CANCEL, "", ""}});
    CHECK_HR(FinishInput(control.get(), 1, -5000, 0, 0));
    done();
    // The titles the host wrote came back into the control's properties.
    CHECK(host.titles.size() == 5 &&
          host.titles == std::vector<std::string>(host.titles.size(), "site.dxf|平面図"));

    const std::string sim = outDir + "\\run.sim", txt = outDir + "\\run.txt";
    ::DeleteFileW(Wide(sim).c_str());  // left by an earlier run: no overwrite question
    ::DeleteFileW(Wide(txt).c_str());
    // The order follows the windows: save the first file and close its message, do the same for
    // the second, close the result list, then cancel the start dialog that comes up again. The
    // cancel ends the command.
    Queue(hook.get(), {{PELMORA_UI_CLICK, "cmdSim", ""},
                       {PELMORA_UI_SAVE_AS, "", sim},
                       {PELMORA_UI_ANSWER, "", ""},
                       {PELMORA_UI_CLICK, "cmdST", ""},
                       {PELMORA_UI_SAVE_AS, "", txt},
                       {PELMORA_UI_ANSWER, "", ""},
                       {PELMORA_UI_CLICK, "cmdCansel", ""},
                       {PELMORA_UI_CLICK, "Cancel", ""}});
    CHECK_HR(FinishInput(control.get(), 2, 0, 0, 0));
    done();

    bool simRead = false, txtRead = false;
    // The read flag is tested as well, because two results that are both empty would compare
    // equal. It stands last so that ReadBytes has set it by the time it is looked at.
    CHECK(ReadBytes(sim, &simRead) == ReadBytes(goldenDir + "\\run_method2.sim") && simRead);
    CHECK(ReadBytes(txt, &txtRead) == ReadBytes(goldenDir + "\\run_method2.txt") && txtRead);

    // The host answered through its sink: one group, a marker and a label per point.
    const std::vector<std::string> labels = {"甲乙丙", "Q2", ""};
    CHECK(host.texts == labels);
    // Three measured points give three groups and, with a marker and a label each, 3 x 2 = 6
    // entities. The known points add none.
    CHECK(host.groups == 3 && host.entities == 6);
    const std::vector<DISPID> seen = host.sink.Numbers();
    // The host's version must be the first thing the command asks for, before any other event.
    CHECK(!seen.empty() && seen.front() == kGetVersion);
    CHECK(std::count(seen.begin(), seen.end(), kGetView) == 1);
    CHECK(std::count(seen.begin(), seen.end(), kGetTitle) == 6);     // one per finished input
    CHECK(std::count(seen.begin(), seen.end(), kExitCommand) == 1);  // the start dialog cancelled
    // Every argument came by reference of its declared type (hDC alone by value).
    for (size_t i = 0; i < host.sink.seen.size(); ++i) {
        const pelmora::MemberInfo* e = pelmora::FindEvent(host.sink.seen[i].number);
        CHECK(e != nullptr && e->params.size() == host.sink.types[i].size());
        for (size_t k = 0; e && k < e->params.size() && k < host.sink.types[i].size(); ++k) {
            const VARTYPE vt = VARTYPE(e->params[k].type);
            CHECK_MSG(host.sink.types[i][k] == (e->params[k].byValue ? vt : (vt | VT_BYREF)),
                      e->name);
        }
    }
    CHECK_HR(hook->UseScript(VARIANT_FALSE));
    Unadvise(control.get(), cookie);
    return 0;
}

// ---- The same measurement through the forms as windows -----------------------------------

namespace {

// The keys are posted, not sent, so that they pass through the message loop of the modal window,
// where keys such as Enter and Escape can be handled. The key-up value sets the two top bits, as a
// real release does, with a repeat count of 1.
void PostKey(HWND w, WPARAM key) {
    ::PostMessageW(w, WM_KEYDOWN, key, 1);
    ::PostMessageW(w, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}
// Typed over what the box has, as after selecting all of it.
void TypeInto(HWND w, const std::string& text) {
    ::PostMessageW(w, EM_SETSEL, 0, -1);
    // The select-all posted before makes the first character replace the old content. An empty
    // text would therefore leave the box selected but unchanged. Each UTF-16 unit is posted as its
    // own message, and posted messages keep their order.
    for (wchar_t ch : Wide(text))
        ::PostMessageW(w, WM_CHAR, static_cast<WPARAM>(ch), 1);
}
// Sent, so it returns only after the button's handler is done. When the click opens another modal
// window, that window's loop runs inside this call, and the following steps are taken from there.
void Click(HWND w) {
    ::SendMessageW(w, BM_CLICK, 0, 0);
}
HWND Item(HWND form, const char* name) {
    HWND w = pelmora::uiwin32::ControlWindow(form, name);
    if (!w) std::fprintf(stderr, "FAILED: no control %s\n", name);
    return w;
}
// The enumeration stops at the first match because FALSE is returned; hidden edits are passed
// over. When nothing matches, the caller's handle keeps its null.
BOOL CALLBACK FirstEdit(HWND w, LPARAM p) {
    wchar_t name[16] = {};
    ::GetClassNameW(w, name, 16);
    if (_wcsicmp(name, L"Edit") != 0 || !::IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(p) = w;
    return FALSE;
}

// The file name box of the save dialog: the edit that has the focus when it opens, else
// the first edit shown.
HWND FileNameBox(HWND dialog) {
    // GetFocus sees only the calling thread's focus. That is enough here, as a step runs on the
    // thread whose modal loop shows the dialog. Without a focus the class name stays empty and the
    // search below takes over.
    HWND focus = ::GetFocus();
    wchar_t cls[16] = {};
    ::GetClassNameW(focus, cls, 16);
    if (::IsChild(dialog, focus) && _wcsicmp(cls, L"Edit") == 0) return focus;
    HWND found = nullptr;
    ::EnumChildWindows(dialog, FirstEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

constexpr const wchar_t* kForm = pelmora::uiwin32::kFormClass;
// The window class of the system's dialogs, used here for message boxes and for the save dialog;
// the caption tells them apart.
constexpr const wchar_t* kBox = L"#32770";

}  // namespace

int RunWindowedMeasurement(const std::string& goldenDir, const std::string& outDir) {
    // UseScript is not called in this case, so the forms open as real windows and WindowSteps
    // works them. Points, names and expected files are those of RunMeasurement, so both ways must
    // give the same output.
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    HostSink host;
    const DWORD cookie = Advise(control.get(), host.sink);
    const auto form = [](const wchar_t* caption, std::function<void(HWND)> act) {
        return WindowStep{kForm, caption, std::move(act)};
    };
    const auto okBox = [](const wchar_t* caption) {
        return WindowStep{kBox, caption, [](HWND box) { Click(::GetDlgItem(box, IDOK)); }};
    };
    const auto save = [](const std::string& path) {
        // The path is captured by value because the step runs later, from a timer tick. Path and
        // Enter are both posted, so the Enter arrives after the last character.
        return WindowStep{kBox, L"名前を付けて保存", [path](HWND dialog) {
                              HWND box = FileNameBox(dialog);
                              if (!box) std::fprintf(stderr, "FAILED: no file name box\n");
                              TypeInto(box, path);
                              PostKey(box, VK_RETURN);
                          }};
    };
    const wchar_t* kStart = L"Pelmora（測量用）";
    const wchar_t* kReference = L"原点座標入力";
    const wchar_t* kName = L"点名入力";
    const wchar_t* kTable = L"測定結果一覧";

    // Two known points, three measurement points named through the input box.
    {
        // The steps must exist before the call, which does not return while the dialog is open.
        // The braces matter as well: only one WindowSteps can be the current one, so this one has
        // to be destroyed before the next is built.
        WindowSteps steps({form(kStart, [](HWND f) {
            Click(Item(f, "Op2"));
            Click(Item(f, "Op4"));
            // Follows the two clicks and goes to whatever control has the focus after them, as a
            // key pressed by a user would.
            PostKey(::GetFocus(), VK_RETURN);
        })});
        CHECK_HR(Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD).hr);
        // Equality shows that every expected window came up. A window that never opens leaves its
        // step and those after it undone.
        CHECK(steps.run() == steps.total());
    }
    CHECK(!host.prompts.empty() && host.prompts.back() == "既知点1点目を指示");
    CHECK_HR(FinishInput(control.get(), 1, 0, 0, 0));
    {
        // Typing and pressing cmdOK are separate steps on the same form. Typed characters are only
        // posted, while a click is sent at once, so a click in the same step would overtake the
        // text and confirm empty or old fields.
        WindowSteps steps({
            form(kReference,
                 [](HWND f) {
                     TypeInto(Item(f, "txtName1"), "BM1");
                     TypeInto(Item(f, "txtX"), "0");
                     TypeInto(Item(f, "txtY"), "0");
                 }),
            form(kReference, [](HWND f) { Click(Item(f, "cmdOK")); }),
            okBox(L"Pelmora"),
            form(kReference,
                 [](HWND f) {
                     TypeInto(Item(f, "txtName2"), "BM2");
                     TypeInto(Item(f, "txtX2"), "10");
                     TypeInto(Item(f, "txtY2"), "0");
                 }),
            form(kReference, [](HWND f) { Click(Item(f, "cmdOK")); }),
        });
        CHECK_HR(FinishInput(control.get(), 1, 10000, 0, 0));
        CHECK(steps.run() == steps.total());
    }
    CHECK(host.prompts.back() == "回転角 =  90-00-00.00 ： 測定点を指示 ： ESC で終了");
    const auto name = [&](const char* typed) {
        // One step is enough here, since the Enter is posted behind the characters and so cannot
        // overtake them.
        return form(kName, [typed](HWND f) {
            TypeInto(Item(f, "Text"), typed);
            PostKey(Item(f, "Text"), VK_RETURN);
        });
    };
    const double points[][2] = {{0, 5000}, {3000, 4000}, {-5000, 0}};
    // The null stands for a question that is cancelled: that round presses Escape instead of
    // typing a name.
    const char* names[] = {"甲乙丙", "Q2", nullptr};
    for (size_t i = 0; i < 3; ++i) {
        // Built anew in each round, so the timer and the step counter of one point are gone before
        // the next point starts.
        WindowSteps steps({names[i] ? name(names[i]) : form(kName, [](HWND f) {
            PostKey(Item(f, "Text"), VK_ESCAPE);
        })});
        CHECK_HR(FinishInput(control.get(), 1, points[i][0], points[i][1], 0));
        CHECK(steps.run() == steps.total());
    }

    const std::string sim = outDir + "\\wrun.sim", txt = outDir + "\\wrun.txt";
    ::DeleteFileW(Wide(sim).c_str());  // left by an earlier run: no overwrite question
    ::DeleteFileW(Wide(txt).c_str());
    {
        // The click on cmdSim opens the save dialog before it returns, so the next steps run from
        // loops nested inside it. This works because the step counter moves on before a step acts.
        // The two saves end in message boxes with different captions.
        WindowSteps steps({
            form(kTable, [](HWND f) { Click(Item(f, "cmdSim")); }),
            save(sim),
            okBox(L"Pelmora"),
            form(kTable, [](HWND f) { Click(Item(f, "cmdST")); }),
            save(txt),
            okBox(L"逆計算"),
            form(kTable, [](HWND f) { Click(Item(f, "cmdCansel")); }),
            form(kStart, [](HWND f) { Click(Item(f, "Cancel")); }),
        });
        CHECK_HR(FinishInput(control.get(), 2, 0, 0, 0));
        // On failure the message is the number of steps that ran, which is also the index of the
        // step whose window did not come up.
        CHECK_MSG(steps.run() == steps.total(), std::to_string(steps.run()));
    }

    bool simRead = false, txtRead = false;
    CHECK(ReadBytes(sim, &simRead) == ReadBytes(goldenDir + "\\run_method2.sim") && simRead);
    CHECK(ReadBytes(txt, &txtRead) == ReadBytes(goldenDir + "\\run_method2.txt") && txtRead);
    const std::vector<std::string> labels = {"甲乙丙", "Q2", ""};
    CHECK(host.texts == labels);
    Unadvise(control.get(), cookie);
    return 0;
}

// ---- A host's lifecycle: the library freed and loaded again, a form that cannot be shown --

namespace {

// What OutputDebugString gave while installed: the control's details for whoever debugs.
struct DebugOutput {
    // Static because the exception handler is a plain function without a context. The text is only
    // ever added to, so a second DebugOutput in the same run would still hold what the first
    // collected.
    static inline std::wstring text;
    static LONG CALLBACK Seen(EXCEPTION_POINTERS* e) {
        // OutputDebugString raises an exception that carries the string's address as its second
        // value. Some messages can arrive in the wide and the narrow form and then stand in the
        // text twice, which a search for a part does not mind. The search for a handler goes on,
        // so the normal output still happens.
        const EXCEPTION_RECORD* r = e->ExceptionRecord;
        if (r->NumberParameters >= 2 && r->ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C)
            text += reinterpret_cast<const wchar_t*>(r->ExceptionInformation[1]);
        if (r->NumberParameters >= 2 && r->ExceptionCode == DBG_PRINTEXCEPTION_C)
            text += Wide(reinterpret_cast<const char*>(r->ExceptionInformation[1]));
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* handler = ::AddVectoredExceptionHandler(1, Seen);
    ~DebugOutput() { ::RemoveVectoredExceptionHandler(handler); }
};

bool ClassThere(HINSTANCE instance, const wchar_t* name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Classes are looked up by name and instance together, so the same name registered by another
    // module does not count.
    return ::GetClassInfoExW(instance, name, &wc) != FALSE;
}

// ZelInitCommand with the start dialog cancelled as soon as it is up: whether it was.
bool StartDialogShown(IDispatch* control) {
    // Returns true only when the dialog came up and its Cancel was pressed. If the command ends
    // without a dialog, the call returns, the step stays undone and the result is false.
    WindowSteps steps({{kForm, L"Pelmora（測量用）", [](HWND f) { Click(Item(f, "Cancel")); }}});
    CHECK_HR(Call(control, L"ZelInitCommand", DISPATCH_METHOD).hr);
    return steps.run() == steps.total();
}

int RunReload() {
    // The second round shows that a freshly loaded library can register its classes and show its
    // dialog again after the first was unloaded.
    for (int round = 1; round <= 2; ++round) {
        const std::string where = "round " + std::to_string(round);
        HINSTANCE library = nullptr;
        {
            // The inner block releases the control at its end. Were the control declared outside,
            // it would still be alive when unused libraries are freed, and the library would stay
            // loaded.
            Ptr<IDispatch> control(CreateControl());
            if (!control) return 1;
            library = ::GetModuleHandleW(L"Pelmora.ocx");
            HostSink host;
            const DWORD cookie = Advise(control.get(), host.sink);
            CHECK_MSG(StartDialogShown(control.get()), where);
            Unadvise(control.get(), cookie);
        }
        // The host frees what it no longer uses; the library goes, and its classes with it.
        ::CoFreeUnusedLibrariesEx(0, 0);
        CHECK_MSG(::GetModuleHandleW(L"Pelmora.ocx") == nullptr, where + ": still loaded");
        for (const wchar_t* cls : {L"PelmoraForm", L"PelmoraGrid"}) {
            // The library is unloaded by now, so its handle serves only as the number under which
            // a leftover class would still be found. The next check looks under the program's own
            // instance, where a library might also have registered it.
            CHECK_MSG(!ClassThere(library, cls), where + ": " + Utf8(cls) + " left behind");
            CHECK_MSG(!ClassThere(::GetModuleHandleW(nullptr), cls), where + ": " + Utf8(cls));
        }
    }
    return 0;
}

int RunFormFailure() {
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    HostSink host;
    const DWORD cookie = Advise(control.get(), host.sink);
    // A class of the forms' name under the library's instance that the library did not
    // register: no form can be shown.
    HINSTANCE library = ::GetModuleHandleW(L"Pelmora.ocx");
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = library;
    wc.lpszClassName = L"PelmoraForm";
    // This works only as long as the library has not registered its own class under that name, so
    // no form may be shown before it in this load. RunLifecycle provides for that, since the
    // reload case ends with the library freed.
    CHECK(::RegisterClassExW(&wc) != 0);
    {
        DebugOutput debug;
        CallResult init = Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD);
        CHECK_MSG(init.hr == DISP_E_EXCEPTION, HexOf(init.hr));
        // The low word 0x33 is 51, the number of the internal error whose text is checked next.
        CHECK_MSG(init.exception.scode == HRESULT(0x800A0033), HexOf(init.exception.scode));
        // The user reads Japanese only; the detail went to the debugger's output.
        CHECK_MSG(Utf8(init.exception.bstrDescription) == "内部エラーです。",
                  Utf8(init.exception.bstrDescription));
        CHECK_MSG(debug.text.find(L"PelmoraForm cannot be registered") != std::wstring::npos,
                  Utf8(debug.text.c_str()));
        const std::vector<DISPID> seen = host.sink.Numbers();
        // Even a command that fails before its first form must tell the host once that it has
        // ended, or the host would go on waiting for it.
        CHECK(std::count(seen.begin(), seen.end(), kExitCommand) == 1);  // the command ended
    }
    CHECK(::UnregisterClassW(L"PelmoraForm", library));
    // The failure is not kept: with the class gone, the next run shows its dialog.
    CHECK(StartDialogShown(control.get()));
    Unadvise(control.get(), cookie);
    return 0;
}

}  // namespace

// Both under one library load each: the reload first, as it counts on being the first to
// load the library.
int RunLifecycle() {
    const int reload = RunReload();
    // A failed check in the reload does not hold back the second case; only a reload that had to
    // stop early does, and its code is then the result.
    return reload != 0 ? reload : RunFormFailure();
}

int RunTwoSinks() {
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    Sink first(DIID___ZelOptCmd120), second(DIID___ZelOptCmd120);
    std::string secondSaw;
    // Filled by Advise further down. The lambda captures it by reference and reads it when the
    // event arrives, so it sees the real cookie and not this 0.
    DWORD firstCookie = 0;
    // The first sink answers the version and unadvises itself from inside its first event;
    // the second sees what the first wrote, and its answer is what the control keeps.
    first.answer = [&](DISPID id, std::vector<VARIANTARG*>& a) {
        if (id != kGetVersion) return;
        ReplaceBstr(a[0], "1, 0, 0, 0");
        Unadvise(control.get(), firstCookie);
    };
    second.answer = [&](DISPID id, std::vector<VARIANTARG*>& a) {
        if (id == kGetVersion) {
            // Read before it is replaced: both sinks are handed the same argument one after the
            // other, so what the first wrote is visible here.
            secondSaw = VariantText(*a[0]);
            ReplaceBstr(a[0], "2, 0, 2, 8");
        }
        if (id == kGetView) *V_I4REF(a[0]) = 0;  // no view: the command ends at once
    };
    firstCookie = Advise(control.get(), first);
    const DWORD secondCookie = Advise(control.get(), second);
    CHECK(firstCookie != 0 && secondCookie != 0 && firstCookie != secondCookie);

    Ptr<IConnectionPointContainer> container;
    Ptr<IConnectionPoint> point;
    CHECK_HR(control->QueryInterface(IID_IConnectionPointContainer, container.OutVoid()));
    if (!container) return 1;
    // The control offers only its own event interface, so asking for plain IDispatch must be
    // refused, and with this particular code.
    CHECK(container->FindConnectionPoint(IID_IDispatch, point.Out()) == CONNECT_E_NOCONNECTION);
    Ptr<IEnumConnectionPoints> points;
    CHECK_HR(container->EnumConnectionPoints(points.Out()));
    IConnectionPoint* got[2] = {};
    ULONG fetched = 0;
    // Two are asked for while one exists, so the right answer is S_FALSE together with a count of
    // 1; S_OK would claim a second point. The pointer received carries a reference, which is
    // released below.
    if (points) CHECK(points->Next(2, got, &fetched) == S_FALSE && fetched == 1);
    if (fetched == 1) {
        IID iid{};
        got[0]->GetConnectionInterface(&iid);
        CHECK(IsEqualIID(iid, DIID___ZelOptCmd120));
        got[0]->Release();
    }
    CHECK_HR(container->FindConnectionPoint(DIID___ZelOptCmd120, point.Out()));
    // Takes a new enumerator on each call, so it shows the connections as they are at that moment.
    // Every entry brings a reference to its sink, which has to be released or the reference counts
    // checked later would be too high.
    const auto cookies = [&] {
        std::vector<DWORD> c;
        Ptr<IEnumConnections> connections;
        CHECK_HR(point->EnumConnections(connections.Out()));
        CONNECTDATA data{};
        while (connections && connections->Next(1, &data, nullptr) == S_OK) {
            c.push_back(data.dwCookie);
            data.pUnk->Release();
        }
        return c;
    };
    CHECK(cookies() == (std::vector<DWORD>{firstCookie, secondCookie}));
    CHECK(point->Unadvise(999) == CONNECT_E_NOCONNECTION);

    CallResult init = Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD);
    CHECK_HR(init.hr);
    CHECK(secondSaw == "1, 0, 0, 0");
    // The command went on to raise more events, yet the first sink saw just the one from which it
    // removed itself. The second, later in the list, must still have received that same event.
    CHECK(first.Numbers() == std::vector<DISPID>{kGetVersion});
    const std::vector<DISPID> later = second.Numbers();
    CHECK(later.size() >= 2 && later[0] == kGetVersion && later[1] == kGetView);
    CHECK(cookies() == std::vector<DWORD>{secondCookie});
    points.Reset();
    CHECK(first.refs() == 1);  // the control let go of the sink it no longer calls
    CHECK(point->Unadvise(firstCookie) == CONNECT_E_NOCONNECTION);
    // The connection point and its container belong to the control and may keep it alive, so they
    // go before it. Only then can the control's reference to the second sink be expected to drop,
    // leaving the sink's own count of 1.
    point.Reset();
    container.Reset();
    control.Reset();
    CHECK(second.refs() == 1);  // released with the control
    return 0;
}

int RunRelease() {
    // Declared outside the block so that it outlives the control, which still raises an event to
    // it while it is being released.
    HostSink host;
    {
        Ptr<IDispatch> control(CreateControl());
        if (!control) return 1;
        Ptr<_ZelOptCmd120Script> hook;
        CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
        if (!hook) return 1;
        // The cookie is dropped on purpose of the check at the end: the sink stays advised, and
        // the control itself has to let go of it.
        Advise(control.get(), host.sink);
        CHECK_HR(hook->UseScript(VARIANT_TRUE));
        Queue(hook.get(), {{PELMORA_UI_CLICK, "Op2", ""},
                           {PELMORA_UI_CLICK, "Op4", ""},
                           {PELMORA_UI_KEY, "Op4", "", 13}});
        CallResult init = Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD);
        CHECK_HR(init.hr);
        CHECK(host.sink.Numbers().back() == kGcinStart);  // waiting for the first point
        CallResult exit = Call(control.get(), L"ZelUrgentExit", DISPATCH_METHOD);
        CHECK_HR(exit.hr);
        const std::vector<DISPID> seen = host.sink.Numbers();
        CHECK(std::count(seen.begin(), seen.end(), kExitCommand) == 1);
        CHECK_HR(hook->UseScript(VARIANT_FALSE));
    }
    // Releasing the control raised ZelExitCommand once more, to the sink still advised.
    const std::vector<DISPID> seen = host.sink.Numbers();
    CHECK(std::count(seen.begin(), seen.end(), kExitCommand) == 2);
    CHECK(!seen.empty() && seen.back() == kExitCommand);
    // Back at 1, so the control gave up its reference although nobody called Unadvise.
    CHECK(host.sink.refs() == 1);
    return 0;
}

int RunHelp(const std::string& expectation) {
    // The start dialog's help button is there only when 操作方法.txt is beside the library
    // (not beside this program): then the help window opens and closes, else the click
    // finds the button disabled.
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    Ptr<_ZelOptCmd120Script> hook;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
    if (!hook) return 1;
    HostSink host;
    Advise(control.get(), host.sink);
    CHECK_HR(hook->UseScript(VARIANT_TRUE));
    // The middle action makes sense only when the help window has opened. With the button disabled
    // the first click is already recorded as a failure, while ZelInitCommand still has to return
    // success in both situations.
    Queue(hook.get(), {{PELMORA_UI_CLICK, "cmdHelp", ""},
                       {PELMORA_UI_CLICK, "HClose", ""},
                       {PELMORA_UI_CLICK, "Cancel", ""}});
    CallResult init = Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD);
    CHECK_HR(init.hr);
    BSTR failure = nullptr;
    CHECK_HR(hook->get_Failure(&failure));
    const std::string text = Utf8(failure, ::SysStringLen(failure));
    ::SysFreeString(failure);
    // Every word other than "present" stands for the missing help file. The recorded failure must
    // then name cmdHelp, so that some other failure is not taken for the expected one.
    if (expectation == "present") {
        CHECK_MSG(text.empty(), text);
    } else {
        CHECK_MSG(text.find("cmdHelp") != std::string::npos, text);
    }
    CHECK_HR(hook->UseScript(VARIANT_FALSE));
    return 0;
}

int RunOverwrite(const std::string& outDir) {
    // Saving the SIMA file twice under a folder with a Japanese name: the second time the
    // command finds the file there and asks before it replaces it.
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    Ptr<_ZelOptCmd120Script> hook;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
    if (!hook) return 1;
    HostSink host;
    Advise(control.get(), host.sink);
    const std::string folder = outDir + "\\測量データ";
    ::CreateDirectoryW(Wide(folder).c_str(), nullptr);
    const std::string sim = folder + "\\現場.sim";
    ::DeleteFileW(Wide(sim).c_str());
    CHECK_HR(hook->UseScript(VARIANT_TRUE));
    Queue(hook.get(), {{PELMORA_UI_CLICK, "Op2", ""},
                       {PELMORA_UI_CLICK, "Op4", ""},
                       {PELMORA_UI_KEY, "Op4", "", 13}});
    CHECK_HR(Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD).hr);
    CHECK_HR(FinishInput(control.get(), 1, 0, 0, 0));
    // Here both points are filled in before a single cmdOK, so no message box comes up between
    // them as it does in RunMeasurement, and no answer is queued for one.
    Queue(hook.get(), {{PELMORA_UI_TYPE, "txtName1", "BM1"},
                       {PELMORA_UI_TYPE, "txtX", "0"},
                       {PELMORA_UI_TYPE, "txtY", "0"},
                       {PELMORA_UI_TYPE, "txtName2", "BM2"},
                       {PELMORA_UI_TYPE, "txtX2", "10"},
                       {PELMORA_UI_TYPE, "txtY2", "0"},
                       {PELMORA_UI_CLICK, "cmdOK", ""}});
    CHECK_HR(FinishInput(control.get(), 1, 10000, 0, 0));
    Queue(hook.get(), {{PELMORA_UI_INPUT_TEXT, "", "P1"}});
    CHECK_HR(FinishInput(control.get(), 1, 0, 5000, 0));
    // Carries no reply code: Queue passes 0 in the last place for every action, so this merely
    // closes the message box after the second save.
    Action yes{PELMORA_UI_ANSWER, "", ""};
    Queue(hook.get(), {{PELMORA_UI_CLICK, "cmdSim", ""},
                       {PELMORA_UI_SAVE_AS, "", sim},
                       {PELMORA_UI_ANSWER, "", ""},  // 保存しました
                       {PELMORA_UI_CLICK, "cmdSim", ""},
                       {PELMORA_UI_SAVE_AS, "", sim}});
    // Called directly because the reply goes in the last argument, which Queue always fills with
    // 0. It has to stand between the second file choice and the answer to the message that follows
    // the save.
    CHECK_HR(hook->QueueAction(PELMORA_UI_ANSWER, nullptr, nullptr, 0, 0, 0, 0, 0,
                               PELMORA_MSG_YES));  // 同名ファイルがあります 上書きしますか
    Queue(hook.get(), {yes,                        // 保存しました
                       {PELMORA_UI_CLICK, "cmdCansel", ""},
                       {PELMORA_UI_CLICK, "Cancel", ""}});
    CHECK_HR(FinishInput(control.get(), 2, 0, 0, 0));
    BSTR failure = nullptr;
    CHECK_HR(hook->get_Failure(&failure));
    CHECK_MSG(::SysStringLen(failure) == 0, Utf8(failure, ::SysStringLen(failure)));
    ::SysFreeString(failure);
    bool read = false;
    // Only shows that the file is there, readable and not empty after being replaced; the content
    // is compared in the measurement cases.
    CHECK(!ReadBytes(sim, &read).empty() && read);
    CHECK_HR(hook->UseScript(VARIANT_FALSE));
    return 0;
}

namespace {

// Watches the task allocator, which BSTRs use when the string cache is off (OANOCACHE):
// every block freed must be one allocated and not yet freed.
struct AllocationWatch final : IMallocSpy {
    // Blocks allocated while the watch is registered and not yet freed. What remains here at the
    // end was leaked or is still in use.
    std::set<void*> live;
    long allocations = 0, strayFrees = 0;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMallocSpy)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the watch is a static object that no release may destroy.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override { return size; }
    STDMETHODIMP_(void*) PostAlloc(void* p) override {
        // A null pointer is a failed allocation and is not counted. The pointer must be returned
        // unchanged, since the allocator hands the caller whatever comes back from here.
        if (p != nullptr) {
            live.insert(p);
            ++allocations;
        }
        return p;
    }
    STDMETHODIMP_(void*) PreFree(void* p, BOOL) override {
        // Freeing null is allowed and not counted. A block the set does not know was freed twice
        // or was allocated before the watch began, so what is freed under the watch must also have
        // been allocated under it.
        if (p != nullptr && live.erase(p) == 0) ++strayFrees;
        return p;
    }
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* p, SIZE_T size, void** out, BOOL) override {
        // A reallocation may move the block, so the old address leaves the set here and
        // PostRealloc enters the new one. Neither counter changes.
        live.erase(p);
        *out = p;
        return size;
    }
    STDMETHODIMP_(void*) PostRealloc(void* p, BOOL) override {
        if (p != nullptr) live.insert(p);
        return p;
    }
    STDMETHODIMP_(void*) PreGetSize(void* p, BOOL) override { return p; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* p, BOOL) override { return p; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}
};

}  // namespace

int RunStringOwnership() {
    // Two sinks replace the strings of the control's events: each frees what it replaces,
    // and the control frees what is left once, after the last sink.
    Ptr<IDispatch> control(CreateControl());
    if (!control) return 1;
    Ptr<_ZelOptCmd120Script> hook;
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
    if (!hook) return 1;
    Sink first(DIID___ZelOptCmd120), second(DIID___ZelOptCmd120);
    // The second sink replaces the version and the first title again, so one string passes through
    // two owners within a single event. The prompt is replaced with an empty string by this sink
    // alone.
    first.answer = [](DISPID id, std::vector<VARIANTARG*>& a) {
        if (id == kGetVersion) ReplaceBstr(a[0], "1, 0, 0, 0");
        if (id == kGetTitle) ReplaceBstr(a[0], "図面1.dxf");
        if (id == kGcinStart) ReplaceBstr(a[0], "");
    };
    second.answer = [](DISPID id, std::vector<VARIANTARG*>& a) {
        if (id == kGetVersion) ReplaceBstr(a[0], "2, 0, 2, 8");
        if (id == kGetView) *V_I4REF(a[0]) = 7;
        if (id == kGetTitle) {
            ReplaceBstr(a[0], "site.dxf");
            ReplaceBstr(a[1], "平面図");
        }
    };
    Advise(control.get(), first);
    Advise(control.get(), second);
    CHECK_HR(hook->UseScript(VARIANT_TRUE));
    Queue(hook.get(), {{PELMORA_UI_CLICK, "Op2", ""},
                       {PELMORA_UI_CLICK, "Op4", ""},
                       {PELMORA_UI_KEY, "Op4", "", 13}});

    // The type library's own first-use allocations stay with it: warm it up first.
    {
        // These two calls cover a property and a method by name, the kinds of call made under the
        // watch. Without them, blocks kept by the type library would look like leaks.
        CallResult warm = GetProperty(control.get(), L"ZelwinDocName");
        CallResult method = Call(control.get(), L"ZelEscape", DISPATCH_METHOD);
    }
    // Static because COM may hold on to a spy after it is revoked, for as long as blocks allocated
    // under it are still outstanding.
    static AllocationWatch watch;
    CHECK_HR(::CoRegisterMallocSpy(&watch));
    HRESULT init = E_FAIL;
    {
        // The inner block destroys the call's result while the watch is still on, so that anything
        // it frees is matched with its allocation. Only the HRESULT is carried out.
        CallResult r = Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD);
        init = r.hr;
    }
    const HRESULT pick = FinishInput(control.get(), 1, 0, 0, 0);
    ::CoRevokeMallocSpy();
    CHECK_HR(init);
    CHECK_HR(pick);
    CHECK(watch.allocations >= 6);  // the strings were seen: the cache is off
    CHECK(watch.strayFrees == 0);
    CHECK_MSG(watch.live.empty(), std::to_string(watch.live.size()) + " blocks left of " +
                                      std::to_string(watch.allocations));
    const std::vector<DISPID> seen = second.Numbers();
    // One input was finished, so the titles were asked for once; this confirms that the replaced
    // title strings were part of what was watched.
    CHECK(std::count(seen.begin(), seen.end(), kGetTitle) == 1);
    CHECK_HR(hook->UseScript(VARIANT_FALSE));
    return 0;
}
