// The control sited in a container none of us wrote: Wine's own ATL (atl.dll), through
// AtlAxCreateControl on a window of this program, as a CAD host with an ATL host window
// does. Exit status 0 when every check held.
#include <windows.h>

#include <ocidl.h>
#include <oleidl.h>

#include <cstdio>

#include "ClientSupport.h"
#include "Tavomark.h"
#include "WindowSteps.h"

using namespace client;

namespace {

constexpr DISPID kGetVersion = 224, kGetView = 323;    // the host's answers the command needs
constexpr const wchar_t* kFormClass = L"PelmoraForm";  // of the control's form windows

using AxWinInit = BOOL(WINAPI*)();
using AxCreateControl = HRESULT(WINAPI*)(LPCOLESTR, HWND, IStream*, IUnknown**);
using AxGetControl = HRESULT(WINAPI*)(HWND, IUnknown**);

// An export of the library as the function type it has.
template <typename F>
F Bind(HMODULE library, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

int SiteInAtl() {
    HMODULE atl = ::LoadLibraryW(L"atl.dll");
    CHECK(atl != nullptr);
    if (!atl) return 1;
    auto init = Bind<AxWinInit>(atl, "AtlAxWinInit");
    auto create = Bind<AxCreateControl>(atl, "AtlAxCreateControl");
    auto get = Bind<AxGetControl>(atl, "AtlAxGetControl");
    CHECK(init && create && get);
    if (!init || !create || !get) return 1;
    CHECK(init());

    HWND frame = ::CreateWindowExW(0, L"STATIC", L"Zelora", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                   nullptr, nullptr, nullptr, nullptr);
    CHECK(frame != nullptr);
    if (!frame) return 1;
    Ptr<IUnknown> host, unknown;
    CHECK_HR(create(L"Tavomark.ZelOptCmd120", frame, nullptr, host.Out()));
    CHECK_HR(get(frame, unknown.Out()));
    if (!unknown) return 1;

    // Sited: the container's client site, in-place active with a window that stays hidden.
    Ptr<IOleObject> object;
    CHECK_HR(unknown->QueryInterface(IID_IOleObject, object.OutVoid()));
    Ptr<IOleClientSite> site;
    if (object) CHECK_HR(object->GetClientSite(site.Out()));
    CHECK(site);
    DWORD status = 0;
    if (object) CHECK_HR(object->GetMiscStatus(DVASPECT_CONTENT, &status));
    CHECK(status & OLEMISC_INVISIBLEATRUNTIME);
    Ptr<IOleInPlaceObject> inPlace;
    CHECK_HR(unknown->QueryInterface(IID_IOleInPlaceObject, inPlace.OutVoid()));
    HWND window = nullptr;
    if (inPlace) CHECK_HR(inPlace->GetWindow(&window));
    CHECK(window != nullptr && !::IsWindowVisible(window));

    // Driven through automation while sited; its events reach a sink of ours.
    Ptr<IDispatch> control;
    CHECK_HR(unknown->QueryInterface(IID_IDispatch, control.OutVoid()));
    if (!control) return 1;
    // A form opened while sited is owned by the container's window: the start dialog, closed
    // by its close box, which ends the command.
    {
        Sink versionAndView(DIID___ZelOptCmd120);
        versionAndView.answer = [](DISPID id, std::vector<VARIANTARG*>& a) {
            if (id == kGetVersion) ReplaceBstr(a[0], "2, 0, 2, 8");
            if (id == kGetView) *V_I4REF(a[0]) = 7;
        };
        const DWORD cookie = Advise(control.get(), versionAndView);
        HWND owner = nullptr;
        WindowSteps steps({{kFormClass, L"Pelmora（測量用）", [&](HWND form) {
                                owner = ::GetWindow(form, GW_OWNER);
                                ::PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
                            }}});
        CHECK_HR(Call(control.get(), L"ZelInitCommand", DISPATCH_METHOD).hr);
        CHECK(steps.run() == 1);
        CHECK_MSG(owner == frame, "the form's owner is not the container's window");
        Unadvise(control.get(), cookie);
    }

    Sink sink(DIID___ZelOptCmd120);
    Advise(control.get(), sink);
    CHECK_HR(PutProperty(control.get(), L"Rubber", I4(3)));
    CallResult rubber = GetProperty(control.get(), L"Rubber");
    CHECK(V_VT(&rubber.result) == VT_I4 && V_I4(&rubber.result) == 3);
    CallResult escape = Call(control.get(), L"ZelEscape", DISPATCH_METHOD);
    CHECK_HR(escape.hr);

    // Closing the frame lets the container release the control: ZelExitCommand once more.
    inPlace.Reset();
    site.Reset();
    object.Reset();
    control.Reset();
    unknown.Reset();
    host.Reset();
    ::DestroyWindow(frame);
    CHECK(sink.Numbers() == std::vector<DISPID>{1});
    CHECK(sink.refs() == 1);
    return 0;
}

}  // namespace

int main() {
    if (FAILED(::OleInitialize(nullptr))) return 2;
    const int rc = SiteInAtl();
    ::OleUninitialize();
    std::printf("atl_container: %s (%d failed checks)\n",
                rc == 0 && failures == 0 ? "passed" : "FAILED", failures);
    return rc == 0 && failures == 0 ? 0 : 1;
}
