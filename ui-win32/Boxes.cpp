/*
 * Shows three modal boxes and turns their outcome into the port's types: an answer of the button
 * set, or a text that is absent when the save dialog gives no name. The message box and the save
 * dialog are system calls fed with widened copies of the strings, while the input box is a form
 * run through RunModal. Nothing is kept between calls.
 */
#include "ui-win32/Boxes.h"

#include <commdlg.h>

#include <vector>

#include "text/platform/windows/WideText.h"
#include "ui-win32/FormWindow.h"
#include "ui-win32/InputBoxForm.h"
#include "ui/ButtonSets.h"
#include "ui/SaveNames.h"

namespace pelmora::uiwin32 {
namespace {

using ui::MsgAnswer;
using ui::MsgButtons;

UINT ButtonsFlag(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return MB_OK;
        case MsgButtons::OKCancel:
            return MB_OKCANCEL;
        case MsgButtons::AbortRetryIgnore:
            return MB_ABORTRETRYIGNORE;
        case MsgButtons::YesNoCancel:
            return MB_YESNOCANCEL;
        case MsgButtons::YesNo:
            return MB_YESNO;
        case MsgButtons::RetryCancel:
            return MB_RETRYCANCEL;
    }
    // Reached only by a value outside the enumeration.
    return MB_OK;
}

UINT IconFlag(ui::MsgIcon icon) {
    switch (icon) {
        case ui::MsgIcon::Critical:
            return MB_ICONHAND;
        case ui::MsgIcon::Question:
            return MB_ICONQUESTION;
        case ui::MsgIcon::Exclamation:
            return MB_ICONEXCLAMATION;
        case ui::MsgIcon::Information:
            return MB_ICONASTERISK;
        case ui::MsgIcon::None:
            break;
    }
    return 0;
}

// The system's own default-button flag for the position of the set's default answer.
UINT DefaultButtonFlag(MsgButtons buttons) {
    // Button positions count from one, indexes from zero: a default answer that stands second has
    // i == 1 and gives MB_DEFBUTTON2.
    constexpr UINT flags[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};
    const auto answers = ui::AnswersOf(buttons);
    for (std::size_t i = 0; i < answers.size() && i < 3; ++i)
        if (answers[i] == ui::DefaultAnswer(buttons)) return flags[i];
    return MB_DEFBUTTON1;
}

}  // namespace

MsgAnswer ShowMessageBox(HWND owner, const std::string& text,
                         const std::optional<std::string>& title, ui::MsgIcon icon,
                         MsgButtons buttons) {
    const std::wstring caption = windows::Widen(title ? *title : std::string(kDefaultTitle));
    // The three flag groups use separate bits, so they can be joined with a plain OR.
    const int id = MessageBoxW(owner, windows::Widen(text).c_str(), caption.c_str(),
                               ButtonsFlag(buttons) | IconFlag(icon) | DefaultButtonFlag(buttons) |
                                   MB_APPLMODAL | MB_SETFOREGROUND);
    // The system numbers its answers as the port does; anything else (a failed box) is
    // taken as the box closed without a choice.
    const auto answer = static_cast<MsgAnswer>(id);
    // A failed box returns 0, so the sign is tested before the set is asked whether it offers the
    // answer.
    if (id > 0 && ui::Offers(buttons, answer)) return answer;
    return ui::EscapeAnswer(buttons).value_or(ui::DefaultAnswer(buttons));
}

std::optional<std::string> ShowInputBox(HWND owner, const std::string& prompt,
                                        const std::string& title, const std::string& defaultText) {
    InputBoxForm box(title.empty() ? std::string(kDefaultTitle) : title, prompt, defaultText);
    // Open may already close the form; then no window is made and the answer is read at once.
    box.Open();
    if (!box.closed()) RunModal(box, owner);
    return box.answer();
}

std::wstring SaveFilter(const std::string& filter) {
    std::wstring out = windows::Widen(filter);
    for (wchar_t& ch : out)
        if (ch == L'|') ch = L'\0';
    // Two NULs are added even to an empty filter. "A|*.a" becomes A, NUL, *.a, NUL, NUL, and the
    // double NUL is where the dialog stops reading.
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

std::optional<std::string> ShowSaveDialog(HWND owner, const std::string& title,
                                          const std::string& filter,
                                          const std::string& defaultName) {
    // Serves as input and output: the suggested name goes in and the chosen path comes back in the
    // same buffer.
    std::vector<wchar_t> file(32768, L'\0');
    // The name chosen last, with the filter's extension: the report's dialog never offers
    // the SIMA file to replace.
    const std::wstring name = windows::Widen(ui::SuggestedName(defaultName, filter));
    // The strict comparison leaves room for the closing NUL, which the zero-filled buffer
    // supplies. A longer name is left out and the dialog starts with an empty one.
    if (name.size() < file.size()) name.copy(file.data(), name.size());
    // These strings stay in locals because ofn holds bare pointers to them until the dialog
    // returns.
    const std::wstring filters = SaveFilter(filter);
    const std::wstring ext = windows::Widen(ui::DefaultExtension(filter));
    const std::wstring caption = windows::Widen(title.empty() ? std::string(kSaveTitle) : title);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters.c_str();
    // The index counts from one, so this selects the first pair of the filter.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = caption.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    // The forms ask about an existing file themselves.
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling and a failing dialog both return zero and look the same to the caller.
    if (!GetSaveFileNameW(&ofn) || file[0] == L'\0') return std::nullopt;
    return windows::Narrow(file.data());
}

}  // namespace pelmora::uiwin32
