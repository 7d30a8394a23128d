/*
 * Lends this program's message boxes, dialogs, screen data and form windows to a control library
 * through a table of C callbacks. Lookup finds the entry points of a library that is already
 * loaded, Install registers the table with this object as the context, and the destructor takes it
 * back. The callbacks turn C strings and codes into the ui types, show the box and answer with
 * plain values. Answers that are texts stay in members, because the library receives only a
 * pointer.
 */
#include "ui-qt/AbiUiHost.h"

#include <dlfcn.h>

#include <optional>

#include "ui-qt/Boxes.h"
#include "ui-qt/Desktop.h"
#include "ui-qt/FormWindow.h"

namespace pelmora::uiqt {
namespace {

// An unknown code falls back to a lone OK button.
ui::MsgButtons ButtonsOf(int32_t code) {
    switch (code) {
        case PELMORA_MB_OKCANCEL:
            return ui::MsgButtons::OKCancel;
        case PELMORA_MB_ABORTRETRYIGNORE:
            return ui::MsgButtons::AbortRetryIgnore;
        case PELMORA_MB_YESNOCANCEL:
            return ui::MsgButtons::YesNoCancel;
        case PELMORA_MB_YESNO:
            return ui::MsgButtons::YesNo;
        case PELMORA_MB_RETRYCANCEL:
            return ui::MsgButtons::RetryCancel;
        default:
            return ui::MsgButtons::OK;
    }
}

ui::MsgIcon IconOf(int32_t code) {
    switch (code) {
        case PELMORA_MB_ICONCRITICAL:
            return ui::MsgIcon::Critical;
        case PELMORA_MB_ICONQUESTION:
            return ui::MsgIcon::Question;
        case PELMORA_MB_ICONEXCLAMATION:
            return ui::MsgIcon::Exclamation;
        case PELMORA_MB_ICONINFORMATION:
            return ui::MsgIcon::Information;
        default:
            return ui::MsgIcon::None;
    }
}

std::string Str(const char* s) {
    return s ? std::string(s) : std::string();
}

// F is deduced from the variable to fill, so the symbol is cast to exactly that function type; a
// name the library does not export leaves it null.
template <typename F>
void Find(void* handle, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
}

}  // namespace

AbiUiHost::AbiUiHost(decltype(&pelmora_ui_use_host) useHost, const FormAbi& forms)
    : useHost_(useHost), forms_(forms) {}

AbiUiHost::~AbiUiHost() {
    // After this the library no longer holds the context pointer to this object. If Install did
    // not succeed there is nothing to take back.
    if (installed_ && useHost_) useHost_(nullptr, nullptr);
}

bool AbiUiHost::Install() {
    // Static, so the table stays valid after Install returns. The object itself is the context and
    // must stay at its address until it is destroyed. The order of the entries has to match the
    // fields of PelmoraUiHost.
    static const PelmoraUiHost table{&MessageBox, &InputBox,      &SaveDialog,
                                     &CursorPos,  &ScreenMetrics, &RunForm};
    // A library without the entry point gives a null useHost_, and Install then returns false
    // without a call.
    installed_ = useHost_ && useHost_(&table, this) == PELMORA_OK;
    return installed_;
}

AbiUiHost::Functions AbiUiHost::Lookup(const std::string& libraryPath) {
    Functions f;
    // The library is loaded already; this only finds its handle.
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // With RTLD_NOLOAD, null means that the library is not loaded under this path; nothing gets
    // loaded as a side effect.
    if (handle == nullptr) return f;
    Find(handle, "pelmora_ui_use_host", f.useHost);
    Find(handle, "pelmora_form_get", f.forms.get);
    Find(handle, "pelmora_form_control", f.forms.control);
    Find(handle, "pelmora_form_act", f.forms.act);
    dlclose(handle);  // drops the reference NOLOAD took; the host's own stays
    return f;
}

// Nothing may unwind through the library: a callback that fails answers as cancelled.
int32_t AbiUiHost::MessageBox(void*, const char* text, const char* title, int32_t buttons,
                              int32_t icon) {
    try {
        // A missing title is passed on as no value, which keeps it apart from an empty one.
        const std::optional<std::string> t =
            title ? std::optional<std::string>(title) : std::nullopt;
        // The answer crosses as the number of its enum value, so those numbers are part of the
        // agreement with the library.
        return static_cast<int32_t>(ShowMessageBox(Str(text), t, IconOf(icon), ButtonsOf(buttons)));
    } catch (...) {
        return 0;  // the library takes the box's first button
    }
}

const char* AbiUiHost::InputBox(void* context, const char* prompt, const char* title,
                                const char* defaultText) {
    auto* self = static_cast<AbiUiHost*>(context);
    try {
        const auto answer = ShowInputBox(Str(prompt), Str(title), Str(defaultText));
        if (!answer) return nullptr;
        // The returned pointer must outlive this call, so the text is kept in the object; it holds
        // until the next answered input box replaces it. An empty answer is a pointer to an empty
        // text, while null means cancelled.
        self->inputAnswer_ = *answer;
        return self->inputAnswer_.c_str();
    } catch (...) {
        return nullptr;
    }
}

const char* AbiUiHost::SaveDialog(void* context, const char* title, const char* filter,
                                  const char* defaultName) {
    auto* self = static_cast<AbiUiHost*>(context);
    try {
        const auto answer = ShowSaveDialog(Str(title), Str(filter), Str(defaultName));
        if (!answer) return nullptr;
        // Kept apart from the input box's answer, so one kind of box does not overwrite the text
        // of the other.
        self->saveAnswer_ = *answer;
        return self->saveAnswer_.c_str();
    } catch (...) {
        return nullptr;
    }
}

int32_t AbiUiHost::CursorPos(void*, int32_t* x, int32_t* y) {
    const ui::CursorPos p = ReadCursor();
    *x = p.x;
    *y = p.y;
    // The position is stored in either case; the result tells whether it was really read.
    return p.read ? 1 : 0;
}

void AbiUiHost::ScreenMetrics(void*, int32_t* width, int32_t* height, int32_t* tx, int32_t* ty) {
    const ui::ScreenMetrics m = ReadScreen();
    *width = m.fullScreenWidth;
    *height = m.fullScreenHeight;
    *tx = m.twipsPerPixelX;
    *ty = m.twipsPerPixelY;
}

void AbiUiHost::RunForm(void* context, PelmoraForm* form) {
    auto* self = static_cast<AbiUiHost*>(context);
    try {
        AbiFormSource source(self->forms_, form);
        // The window works on source, so source is declared first and destroyed last. Both live
        // only for this call, and the form still belongs to the library.
        FormWindow window(source);
        window.RunModal();
    } catch (...) {
        // The form, left open, counts as closed by its close box.
    }
}

}  // namespace pelmora::uiqt
