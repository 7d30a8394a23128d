// The Win32 binder: one window class for every form, built from the form model's controls
// (push and default push buttons, option buttons, group boxes, single- and multi-line edit
// boxes, static labels), shown modally in a message loop of its own inside the caller's
// call. The form model keeps every rule; the window mirrors its state and turns window
// messages into its actions.
#pragma once

#include "ui-win32/Win32.h"

#include <string_view>

#include "ui/FormModel.h"

namespace pelmora::uiwin32 {

// The window class of every form.
inline constexpr const wchar_t* kFormClass = L"PelmoraForm";

// Shows the form modally, owned by the innermost open form, else by owner (may be null):
// the owner is disabled meanwhile
// and enabled and activated again however the run ends. Returns when the form has closed;
// an error thrown by one of the form's handlers ends the run and is thrown again here.
void RunModal(ui::FormModel& form, HWND owner);

// The window of the innermost form shown now, or null.
HWND InnermostFormWindow();

// The window of a control of an open form window, or null.
HWND ControlWindow(HWND form, std::string_view control);

// The screen's pixels per inch, horizontally and vertically.
int PixelsPerInchX();
int PixelsPerInchY();

}  // namespace pelmora::uiwin32
