/*
 * Forwards the control's scripting interface to the pelmora_ui_* functions and turns their integer
 * results into HRESULTs through FromAbi. Methods that build strings run inside Guarded with the
 * interface's IID, while the others call straight through. Nothing is stored here, so queued
 * actions and failure text belong to the library behind those functions.
 */
#include "ScriptHook.h"

#include <new>
#include <string>

#include "ComText.h"
#include "ErrorReport.h"
#include "Record.h"
#include "pelmora/host_abi.h"

namespace pelmora::com {
namespace {

// The result of a pelmora_ui_* call as an HRESULT.
HRESULT FromAbi(int rc) {
    switch (rc) {
        case PELMORA_OK:
            return S_OK;
        case PELMORA_E_INVALIDARG:
            return E_INVALIDARG;
        case PELMORA_E_BUSY:
            return E_UNEXPECTED;  // no scripted interface in use
        case PELMORA_E_OUTOFMEMORY:
            return E_OUTOFMEMORY;
        // Codes without a case of their own still reach the client as a failure.
        default:
            return E_FAIL;
    }
}

}  // namespace

STDMETHODIMP ScriptHook::UseScript(VARIANT_BOOL on) {
    return FromAbi(pelmora_ui_use_script(on ? 1 : 0, nullptr, nullptr));
}

STDMETHODIMP ScriptHook::QueueAction(LONG kind, BSTR control, BSTR text, LONG key, LONG row,
                                     LONG col, LONG width, LONG height, LONG answer) {
    return Guarded(IID__ZelOptCmd120Script, [&] {
        // These strings own the text that the action points to, and they live only until the
        // lambda returns.
        const std::string controlText = BstrText(control), textText = BstrText(text);
        PelmoraUiAction a{};
        a.kind = kind;
        a.control = controlText.c_str();
        a.text = textText.c_str();
        a.key = key;
        a.row = row;
        a.col = col;
        a.width = width;
        a.height = height;
        a.answer = answer;
        return FromAbi(pelmora_ui_queue(&a));
    });
}

STDMETHODIMP ScriptHook::get_Pending(LONG* count) {
    if (count == nullptr) return E_POINTER;
    // Starts at zero so that the caller gets a defined count even if the call fails without
    // setting one.
    int32_t n = 0;
    const HRESULT hr = FromAbi(pelmora_ui_pending(&n));
    *count = n;
    return hr;
}

STDMETHODIMP ScriptHook::get_Failure(BSTR* message) {
    if (message == nullptr) return E_POINTER;
    *message = nullptr;
    return Guarded(IID__ZelOptCmd120Script, [&] {
        size_t length = 0;
        // The first call only asks for the length. The second fills a buffer one character longer,
        // for the terminator, which the resize then cuts off.
        pelmora_ui_failure(nullptr, 0, &length);
        std::string text(length + 1, '\0');
        pelmora_ui_failure(text.data(), text.size(), nullptr);
        text.resize(length);
        *message = NewBstr(text);
        return *message != nullptr ? S_OK : E_OUTOFMEMORY;
    });
}

STDMETHODIMP ScriptHook::get_CurrentEntity(_MPZ_Class** record) {
    // Each call hands out a new Record object; nothrow makes a failed allocation a null pointer,
    // reported below.
    if (record == nullptr) return E_POINTER;
    *record = new (std::nothrow) Record();
    return *record != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace pelmora::com
