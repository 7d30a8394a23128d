#include "OleEmbedding.h"

#include <olectl.h>

#include "Tavomark.h"
#include "ui-win32/PlatformPort.h"

namespace pelmora::com {
namespace {

template <typename T>
void Drop(T*& p) {
    if (p != nullptr) p->Release();
    p = nullptr;
}

// The caption of the design surface's one label.
constexpr wchar_t kLabel[] = L"ZelOptCmd120";

}  // namespace

OleEmbedding::~OleEmbedding() {
    uiwin32::ClearFormsOwnerSource(this);
    if (window_ != nullptr) ::DestroyWindow(window_);
    Drop(inPlaceSite_);
    Drop(site_);
    Drop(adviseHolder_);
    Drop(viewSink_);
}

void* OleEmbedding::Find(REFIID iid) {
    if (IsEqualIID(iid, IID_IOleObject)) return static_cast<IOleObject*>(this);
    if (IsEqualIID(iid, IID_IOleControl)) return static_cast<IOleControl*>(this);
    if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
        return static_cast<IOleInPlaceObject*>(this);
    if (IsEqualIID(iid, IID_IOleInPlaceActiveObject))
        return static_cast<IOleInPlaceActiveObject*>(this);
    if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2))
        return static_cast<IViewObject2*>(this);
    if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistStreamInit))
        return static_cast<IPersistStreamInit*>(this);
    if (IsEqualIID(iid, IID_IPersistPropertyBag)) return static_cast<IPersistPropertyBag*>(this);
    return nullptr;
}

STDMETHODIMP OleEmbedding::SetClientSite(IOleClientSite* site) {
    if (site != nullptr) site->AddRef();
    Drop(site_);
    site_ = site;
    if (site_ != nullptr)
        uiwin32::SetFormsOwnerSource(this, [this] { return SiteWindow(); });
    else
        uiwin32::ClearFormsOwnerSource(this);
    return S_OK;
}

HWND OleEmbedding::SiteWindow() const {
    HWND w = nullptr;
    if (inPlaceSite_ != nullptr) {
        inPlaceSite_->GetWindow(&w);
    } else if (site_ != nullptr) {
        IOleWindow* window = nullptr;
        if (SUCCEEDED(site_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
            window->GetWindow(&w);
            window->Release();
        }
    }
    return w != nullptr ? ::GetAncestor(w, GA_ROOT) : nullptr;
}

STDMETHODIMP OleEmbedding::GetClientSite(IOleClientSite** site) {
    if (site == nullptr) return E_POINTER;
    *site = site_;
    if (site_ != nullptr) site_->AddRef();
    return S_OK;
}

STDMETHODIMP OleEmbedding::Close(DWORD) {
    InPlaceDeactivate();
    if (adviseHolder_ != nullptr) adviseHolder_->SendOnClose();
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetMoniker(DWORD, DWORD, IMoniker** out) {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP OleEmbedding::GetClipboardData(DWORD, IDataObject** out) {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT OleEmbedding::ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT rect) {
    if (window_ != nullptr) return S_OK;
    if (site == nullptr) site = site_;
    if (site == nullptr) return E_UNEXPECTED;
    IOleInPlaceSite* inPlace = nullptr;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))))
        return E_NOINTERFACE;
    if (inPlace->CanInPlaceActivate() != S_OK) {
        inPlace->Release();
        return E_FAIL;
    }
    inPlace->OnInPlaceActivate();
    if (parent == nullptr) inPlace->GetWindow(&parent);
    RECT r = rect != nullptr ? *rect : RECT{0, 0, 0, 0};
    // Never shown: the control is invisible at run time.
    window_ =
        ::CreateWindowExW(0, L"STATIC", kLabel, WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    Drop(inPlaceSite_);
    inPlaceSite_ = inPlace;
    return S_OK;
}

STDMETHODIMP OleEmbedding::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                  LPCRECT rect) {
    switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return ActivateInPlace(site, parent, rect);
        case OLEIVERB_HIDE:
            return S_OK;
        default:
            return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
    }
}

STDMETHODIMP OleEmbedding::EnumVerbs(IEnumOLEVERB** out) {
    if (out != nullptr) *out = nullptr;
    return OLE_S_USEREG;
}

STDMETHODIMP OleEmbedding::GetUserClassID(CLSID* clsid) {
    return GetClassID(clsid);
}

STDMETHODIMP OleEmbedding::GetUserType(DWORD form, LPOLESTR* type) {
    return ::OleRegGetUserType(CLSID_ZelOptCmd120, form, type);
}

STDMETHODIMP OleEmbedding::SetExtent(DWORD aspect, SIZEL* size) {
    if (size == nullptr) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    extent_ = *size;
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetExtent(DWORD aspect, SIZEL* size) {
    if (size == nullptr) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    *size = extent_;
    return S_OK;
}

STDMETHODIMP OleEmbedding::Advise(IAdviseSink* sink, DWORD* cookie) {
    if (adviseHolder_ == nullptr && FAILED(::CreateOleAdviseHolder(&adviseHolder_)))
        return E_OUTOFMEMORY;
    return adviseHolder_->Advise(sink, cookie);
}

STDMETHODIMP OleEmbedding::Unadvise(DWORD cookie) {
    return adviseHolder_ != nullptr ? adviseHolder_->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP OleEmbedding::EnumAdvise(IEnumSTATDATA** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return adviseHolder_ != nullptr ? adviseHolder_->EnumAdvise(out) : S_OK;
}

STDMETHODIMP OleEmbedding::GetMiscStatus(DWORD, DWORD* status) {
    if (status == nullptr) return E_POINTER;
    *status = kMiscStatus;
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetControlInfo(CONTROLINFO* info) {
    if (info == nullptr) return E_POINTER;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP OleEmbedding::FreezeEvents(BOOL freeze) {
    frozen_ += freeze ? 1 : (frozen_ > 0 ? -1 : 0);
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetWindow(HWND* window) {
    if (window == nullptr) return E_POINTER;
    *window = window_;
    return window_ != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP OleEmbedding::InPlaceDeactivate() {
    if (window_ != nullptr) ::DestroyWindow(window_);
    window_ = nullptr;
    if (inPlaceSite_ != nullptr) inPlaceSite_->OnInPlaceDeactivate();
    Drop(inPlaceSite_);
    return S_OK;
}

STDMETHODIMP OleEmbedding::SetObjectRects(LPCRECT position, LPCRECT) {
    if (position == nullptr) return E_POINTER;
    if (window_ != nullptr)
        ::MoveWindow(window_, position->left, position->top, position->right - position->left,
                     position->bottom - position->top, FALSE);
    return S_OK;
}

STDMETHODIMP OleEmbedding::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdc,
                                LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (hdc == nullptr || bounds == nullptr) return E_INVALIDARG;
    RECT r{bounds->left, bounds->top, bounds->right, bounds->bottom};
    ::DrawTextW(hdc, kLabel, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** set) {
    if (set != nullptr) *set = nullptr;
    return S_FALSE;
}

STDMETHODIMP OleEmbedding::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    if (sink != nullptr) sink->AddRef();
    Drop(viewSink_);
    viewSink_ = sink;
    viewAspects_ = aspects;
    viewFlags_ = flags;
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects != nullptr) *aspects = viewAspects_;
    if (flags != nullptr) *flags = viewFlags_;
    if (sink != nullptr) {
        *sink = viewSink_;
        if (viewSink_ != nullptr) viewSink_->AddRef();
    }
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
    return GetExtent(aspect, size);
}

STDMETHODIMP OleEmbedding::GetClassID(CLSID* clsid) {
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_ZelOptCmd120;
    return S_OK;
}

STDMETHODIMP OleEmbedding::GetSizeMax(ULARGE_INTEGER* size) {
    if (size == nullptr) return E_POINTER;
    size->QuadPart = 0;
    return S_OK;
}

}  // namespace pelmora::com
