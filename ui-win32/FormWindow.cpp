/*
 * Runs a form model as a real window in a nested message loop. RunModal makes a FormWindow, whose
 * Run builds the windows, loops until the form is done and rethrows what a handler threw. Input
 * reaches the model through Act, called from PreTranslate for keys and presses and from Handle for
 * notifications; after an action, Mirror writes the model's state back to the windows. While
 * mirroring_ is above zero, Act ignores the notifications that those writes cause. openForms holds
 * the windows of nested runs and supplies the owner of the next one.
 */
#include "ui-win32/FormWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "text/Unicode.h"
#include "text/platform/windows/WideText.h"
#include "ui-win32/GridWindow.h"
#include "ui-win32/WindowClasses.h"

namespace pelmora::uiwin32 {
namespace {

using ui::Control;
using ui::ControlKind;

constexpr int kFirstId = 1000;  // clear of IDOK and IDCANCEL, which the dialog manager sends

// The forms open now, innermost last: a form opened from a form's handler is owned by it.
std::vector<HWND> openForms;

// Falls back to 96 when the device reports nothing usable, so the conversions below never divide
// by zero.
int ScreenCaps(int index) {
    HDC dc = GetDC(nullptr);
    const int v = GetDeviceCaps(dc, index);
    ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
}

// An inch has 1440 twips, so at 96 pixels per inch one pixel is 15 twips: 200 twips give 13.33 and
// round to 13.
int Pixels(double twips, int ppi) {
    return static_cast<int>(std::lround(twips * ppi / 1440.0));
}

// The inverse of Pixels only up to rounding: 200 twips become 13 pixels, and those come back as
// 195 twips.
int Twips(int pixels, int ppi) {
    return static_cast<int>(std::lround(pixels * 1440.0 / ppi));
}

// The edit control's position (UTF-16 units) of a character index of the form's text.
int Utf16Index(const std::string& text, int characters) {
    // The text before the position is converted and its units counted, because bytes, characters
    // and UTF-16 units differ: a kana takes three bytes in UTF-8 but one unit here. A negative
    // index counts as 0.
    const std::size_t byte =
        Utf8CharOffset(text, static_cast<std::size_t>(std::max(characters, 0)));
    return static_cast<int>(Utf8ToUtf16(std::string_view(text).substr(0, byte)).size());
}

std::string WindowText(HWND w) {
    // The reported length leaves out the closing NUL, so one more unit is reserved; the string is
    // then cut to what was really copied, which may be less than announced.
    const int n = GetWindowTextLengthW(w);
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    s.resize(static_cast<std::size_t>(GetWindowTextW(w, s.data(), n + 1)));
    return windows::Narrow(s);
}

bool SameFont(const ui::Font& a, const ui::Font& b) {
    return a.name == b.name && a.points == b.points && a.charset == b.charset;
}

struct ClassOf {
    const wchar_t* name;
    DWORD style;
};

// Gives the system class and style for a control kind. WS_VISIBLE is absent on purpose of the
// flow: MirrorControl shows a window once it has its place, font and state from the model.
ClassOf WindowClassOf(const Control& c) {
    constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (c.kind) {
        case ControlKind::CommandButton:
            // The form says which button Enter presses; the window only shows it.
            return {L"BUTTON", child | WS_TABSTOP | BS_NOTIFY |
                                   (c.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)};
        case ControlKind::OptionButton:
            // Not automatic: the form decides which option of a group is selected.
            return {L"BUTTON", child | WS_TABSTOP | BS_NOTIFY | BS_RADIOBUTTON};
        // Without WS_TABSTOP, since a group box is a frame and no stop for the focus.
        case ControlKind::GroupBox:
            return {L"BUTTON", child | BS_GROUPBOX};
        case ControlKind::Label:
            return {L"STATIC", child | SS_LEFT | SS_NOPREFIX};
        case ControlKind::TextBox: {
            DWORD style = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
            if (c.multiLine) style |= ES_MULTILINE | ES_AUTOVSCROLL;
            if (c.multiLine && c.scrollBars) style |= WS_HSCROLL | WS_VSCROLL;
            return {L"EDIT", style};
        }
        case ControlKind::Grid:
            return {kGridClass, child | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL};
    }
    return {L"STATIC", child};
}

// Compares the cells too, so that an action which leaves the grid alone does not make
// ShowGridState repaint it.
bool SameGrid(const ui::GridState& a, const ui::GridState& b) {
    return a.rows == b.rows && a.cols == b.cols && a.fixedRows == b.fixedRows &&
           a.fixedCols == b.fixedCols && a.cells == b.cells && a.colWidths == b.colWidths &&
           a.row == b.row && a.col == b.col;
}

// Binds one form model to its windows for a single run. It keeps a reference to the model, which
// must outlive it, and is not copyable because it owns the window and the fonts.
class FormWindow {
  public:
    FormWindow(ui::FormModel& form, HWND owner)
        : form_(form), owner_(owner), ppiX_(PixelsPerInchX()), ppiY_(PixelsPerInchY()) {}
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void Run();
    HWND Child(std::string_view name) const;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  private:
    void Build();
    void Mirror();
    void MirrorWindow(bool first);
    void MirrorControl(std::size_t i, const Control& c, bool first);
    void ApplySelection(std::size_t i, const Control& c);
    void MirrorFocus();
    bool PreTranslate(const MSG& msg);
    void Act(const std::function<void()>& action);
    int IndexOf(HWND w) const;
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    HFONT FontFor(const ui::Font& font);
    RECT PixelRect(const Control& c) const;

    ui::FormModel& form_;
    HWND owner_;
    // Null until CreateWindowExW has returned; Proc relies on this to keep early messages away
    // from Handle.
    HWND hwnd_ = nullptr;
    int ppiX_, ppiY_;
    // Runs parallel to shown_: the same index means the same control, and its command id is
    // kFirstId plus that index.
    std::vector<HWND> children_;
    // The controls as they were last written to the windows. Mirror compares the model with these
    // copies to find what changed.
    std::vector<Control> shown_;
    std::vector<std::pair<ui::Font, HFONT>> fonts_;
    // This and the four sizes below are the form's own values as mirrored last, in the model's
    // units and not in pixels.
    std::string caption_;
    double left_ = 0, top_ = 0;
    int clientWidth_ = 0, clientHeight_ = 0;
    // A depth, not a flag, because MirrorFocus and other writes may nest. It must return to zero,
    // or the form would take no more input.
    int mirroring_ = 0;
    bool done_ = false;
    // Holds what a handler threw until Run is out of the message loop and can throw it again.
    std::exception_ptr failure_;
};

void RegisterFormClass() {
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = FormWindow::Proc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    EnsureWindowClass(wc);
}

// The pointer is cleared first, so messages sent while the window is destroyed go to
// DefWindowProcW and not to a half-destroyed object. Fonts go last, after the child windows that
// use them; those are destroyed together with their parent.
FormWindow::~FormWindow() {
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    for (auto& f : fonts_)
        DeleteObject(f.second);
}

HWND FormWindow::Child(std::string_view name) const {
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].name == name) return children_[i];
    return nullptr;
}

// Also false ground for foreign windows: the result is -1 for the form's own window and for
// windows of other forms, so callers must test it before indexing.
int FormWindow::IndexOf(HWND w) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i] == w) return static_cast<int>(i);
    return -1;
}

// Makes a font once per name, size and charset and keeps the handle until the destructor, because
// WM_SETFONT does not pass ownership to the control.
HFONT FormWindow::FontFor(const ui::Font& font) {
    for (auto& f : fonts_)
        if (SameFont(f.first, font)) return f.second;
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading. 9 points at 96
    // pixels per inch give 9 * 96 / 72 = 12, stored as -12.
    lf.lfHeight = -static_cast<LONG>(std::lround(font.points * ppiY_ / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = static_cast<BYTE>(font.charset);
    lf.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = windows::Widen(font.name);
    // At most LF_FACESIZE - 1 units are copied; the zeroed structure supplies the closing NUL.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT h = CreateFontIndirectW(&lf);
    fonts_.emplace_back(font, h);
    return h;
}

RECT FormWindow::PixelRect(const Control& c) const {
    // Controls of a group box stand beside it in the window, offset by its place.
    double x = c.left, y = c.top;
    for (std::string container = c.container; !container.empty();) {
        const Control& box = form_.control(container);
        x += box.left;
        y += box.top;
        container = box.container;
    }
    // Both edges are converted, not the width, so controls that touch in twips also touch in
    // pixels. At 96 pixels per inch, left 100 and width 100 give 7 to 13, and a neighbour at 200
    // starts at 13 too; converting the width by itself would end at 14.
    return {Pixels(x, ppiX_), Pixels(y, ppiY_), Pixels(x + c.width, ppiX_),
            Pixels(y + c.height, ppiY_)};
}

// Creates the hidden form window and its children, then writes the whole model state to them once.
// If a step throws, the destructor still takes down what exists by then.
void FormWindow::Build() {
    RegisterFormClass();
    const bool sizable = form_.border() == ui::BorderStyle::Sizable;
    // Not clipping its children: a group box leaves its inside to the form's background.
    const DWORD style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | (sizable ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0);
    const DWORD exStyle = WS_EX_CONTROLPARENT | (sizable ? 0 : WS_EX_DLGMODALFRAME);
    // Size and place are provisional; MirrorWindow sets the real ones. The last argument hands
    // this object to Proc, which reads it from WM_NCCREATE.
    hwnd_ = CreateWindowExW(exStyle, kFormClass, windows::Widen(form_.caption()).c_str(), style, 0,
                            0, 100, 100, owner_, nullptr, BinderInstance(), this);
    if (hwnd_ == nullptr)
        throw PlatformFailure("the window of the form " + form_.name() + " cannot be created");

    // Group boxes last: the first window made is on top, and a group box must lie beneath
    // what it holds.
    shown_ = form_.controls();
    children_.assign(shown_.size(), nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Control& c = shown_[i];
            // Pass 0 makes everything except group boxes and pass 1 only those. Ids come from i
            // and not from the order of creation, so the mapping in Handle holds in both passes.
            if ((c.kind == ControlKind::GroupBox) != (pass == 1)) continue;
            const ClassOf cls = WindowClassOf(c);
            if (c.kind == ControlKind::Grid) {
                // The callback outlives this loop and therefore captures its own copy of the name.
                const std::string name = c.name;
                children_[i] = CreateGridWindow(
                    hwnd_, kFirstId + static_cast<int>(i), cls.style,
                    [this, name](int r, int k) { Act([&] { form_.ClickCell(name, r, k); }); });
            } else {
                children_[i] = CreateWindowExW(
                    c.kind == ControlKind::TextBox ? WS_EX_CLIENTEDGE : 0, cls.name, L"", cls.style,
                    0, 0, 10, 10, hwnd_, reinterpret_cast<HMENU>(kFirstId + i), BinderInstance(),
                    nullptr);
            }
            if (children_[i] == nullptr)
                throw PlatformFailure("the window of the control " + c.name + " of the form " +
                                      form_.name() + " cannot be created");
        }
    }
    // Setting texts and sizes sends EN_CHANGE and WM_SIZE back to this form; the raised count
    // keeps them from being taken for the user's input.
    ++mirroring_;
    for (std::size_t i = 0; i < shown_.size(); ++i)
        MirrorControl(i, shown_[i], true);
    MirrorWindow(true);
    --mirroring_;
}

void FormWindow::MirrorWindow(bool first) {
    if (first || form_.caption() != caption_)
        SetWindowTextW(hwnd_, windows::Widen(form_.caption()).c_str());
    // Compared with the values mirrored last, not with the window's real place, so a window the
    // user has dragged stays put until the form changes one of these four.
    if (first || form_.left() != left_ || form_.top() != top_ ||
        form_.clientWidth() != clientWidth_ || form_.clientHeight() != clientHeight_) {
        // The form states the size of its client area; the rectangle is grown by frame and caption
        // to get the outer size that SetWindowPos expects.
        RECT r{0, 0, Pixels(form_.clientWidth(), ppiX_), Pixels(form_.clientHeight(), ppiY_)};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
        SetWindowPos(hwnd_, nullptr, Pixels(form_.left(), ppiX_), Pixels(form_.top(), ppiY_),
                     r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    caption_ = form_.caption();
    left_ = form_.left();
    top_ = form_.top();
    clientWidth_ = form_.clientWidth();
    clientHeight_ = form_.clientHeight();
}

// Writes to the window only what differs from shown_[i]. In Build, c is that very entry and
// nothing would differ, which is why first forces the steps.
void FormWindow::MirrorControl(std::size_t i, const Control& c, bool first) {
    HWND w = children_[i];
    const Control& was = shown_[i];
    if (first || !SameFont(c.font, was.font))
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c.font)), TRUE);
    // Every control's place follows its container's, so every one is placed again.
    const RECT r = PixelRect(c);
    SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const bool shown = form_.ShownOnScreen(c.name);
    if (first || shown != (IsWindowVisible(w) != FALSE)) ShowWindow(w, shown ? SW_SHOWNA : SW_HIDE);
    const bool usable = form_.Usable(c.name);
    if (first || usable != (IsWindowEnabled(w) != FALSE)) EnableWindow(w, usable);

    if (c.kind == ControlKind::TextBox) {
        // Compared with the window's real text and not with the last copy, because the user may
        // have typed since. Setting an equal text would needlessly reset the caret.
        if (WindowText(w) != c.text) SetWindowTextW(w, windows::Widen(c.text).c_str());
        // Comes after the text, since new text drops the selection.
        if (first || c.selStart != was.selStart || c.selLength != was.selLength ||
            c.text != was.text)
            ApplySelection(i, c);
        return;
    }
    if (c.kind == ControlKind::Grid) {
        if (first || !SameGrid(c.grid, was.grid)) ShowGridState(w, c.grid, ppiX_);
        return;
    }
    if (first || c.caption != was.caption) SetWindowTextW(w, windows::Widen(c.caption).c_str());
    if (c.kind == ControlKind::OptionButton && (first || c.value != was.value))
        SendMessageW(w, BM_SETCHECK, c.value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (c.kind == ControlKind::CommandButton && (first || c.isDefault != was.isDefault))
        SendMessageW(w, BM_SETSTYLE, c.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void FormWindow::ApplySelection(std::size_t i, const Control& c) {
    const int from = Utf16Index(c.text, c.selStart);
    // The end is converted from the start of the text as well, since the length counts characters
    // and may not equal the number of UTF-16 units.
    const int to = Utf16Index(c.text, c.selStart + c.selLength);
    SendMessageW(children_[i], EM_SETSEL, static_cast<WPARAM>(from), to);
}

void FormWindow::MirrorFocus() {
    HWND w = form_.focus().empty() ? nullptr : Child(form_.focus());
    // A disabled window cannot take the focus, and one that has it is left alone so that its caret
    // and selection do not change.
    if (w == nullptr || GetFocus() == w || !IsWindowEnabled(w)) return;
    ++mirroring_;
    SetFocus(w);
    --mirroring_;
}

void FormWindow::Mirror() {
    if (hwnd_ == nullptr) return;
    // Controls are matched by position, so the model must keep their order during a run.
    ++mirroring_;
    const std::vector<Control>& now = form_.controls();
    for (std::size_t i = 0; i < now.size() && i < shown_.size(); ++i) {
        MirrorControl(i, now[i], false);
        // Updated only after MirrorControl, which needs the old copy for its comparisons.
        shown_[i] = now[i];
    }
    MirrorWindow(false);
    --mirroring_;
    // Comes last, when a control that the action has just shown or enabled can accept the focus.
    MirrorFocus();
}

// The single way from input to the model: runs the action, then either ends the run or mirrors the
// result. Calls made during mirroring or after the end are dropped.
void FormWindow::Act(const std::function<void()>& action) {
    if (done_ || mirroring_ > 0) return;
    try {
        action();
    } catch (...) {
        // Nothing may unwind through the system's window procedures: the run ends and the
        // caller gets the error.
        failure_ = std::current_exception();
        done_ = true;
        return;
    }
    // A closed form is not mirrored again; the loop in Run sees done_ and leaves.
    if (form_.closed()) {
        done_ = true;
        return;
    }
    Mirror();
}

// Sees messages before the dialog manager does and returns true for those it has used up. Run then
// skips TranslateMessage too, so a key consumed here produces no WM_CHAR.
bool FormWindow::PreTranslate(const MSG& msg) {
    const int index = IndexOf(msg.hwnd);
    if (msg.hwnd != hwnd_ && index < 0) return false;
    const Control* c = index < 0 ? nullptr : &shown_[static_cast<std::size_t>(index)];
    // Stays empty when the message is for the form's own window and not for a control.
    const std::string name = c ? c->name : std::string();
    const bool edit = c && c->kind == ControlKind::TextBox;
    switch (msg.message) {
        case WM_KEYDOWN: {
            int key = 0;
            switch (msg.wParam) {
                // Taken from edit boxes as well, so neither the edit control nor the dialog
                // manager acts on Enter, Escape or Tab.
                case VK_RETURN:
                    key = ui::kKeyEnter;
                    break;
                case VK_ESCAPE:
                    key = ui::kKeyEscape;
                    break;
                case VK_TAB:
                    // The forms know one focus order only: Shift+Tab does nothing.
                    if (GetKeyState(VK_SHIFT) < 0) return true;
                    key = ui::kKeyTab;
                    break;
                case VK_SPACE:
                    // In an edit box Space is ordinary text and reaches the model through
                    // EN_CHANGE.
                    if (edit || c == nullptr) return false;
                    key = ui::kKeySpace;
                    break;
                default:
                    return false;
            }
            if (c == nullptr && form_.focus().empty()) return true;
            Act([&] { form_.PressKey(name, key); });
            return true;
        }
        case WM_KEYUP:
            // A button's own Space would press it on release.
            return msg.wParam == VK_SPACE && c != nullptr && !edit;
        case WM_CHAR:
            if (edit || c == nullptr) return false;
            // Control characters below kKeySpace are swallowed. Space itself does not come twice,
            // since its WM_KEYDOWN was consumed before it could become a character.
            if (msg.wParam >= ui::kKeySpace)
                Act([&] { form_.PressKey(name, static_cast<int>(msg.wParam)); });
            return true;
        case WM_LBUTTONDOWN:
            // A press on the control that already has the focus, or on one that cannot take it, is
            // left to the system; in a focused edit box that places the caret.
            if (c == nullptr || form_.focus() == name || !form_.CanFocus(name)) return false;
            if (edit) {
                // A click into a box is the form's: its focus rules may select the text.
                Act([&] { form_.Click(name); });
                return true;
            }
            // A press moves the focus at once; the click follows on release.
            Act([&] { form_.Focus(name); });
            return false;
        default:
            return false;
    }
}

LRESULT FormWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND: {
            // Turns the id back into an index: 1002 means entry 2. IDOK and IDCANCEL give negative
            // numbers and are ignored.
            const int index = static_cast<int>(LOWORD(wp)) - kFirstId;
            if (index < 0 || index >= static_cast<int>(shown_.size()) || mirroring_ > 0) return 0;
            const std::size_t i = static_cast<std::size_t>(index);
            const std::string name = shown_[i].name;
            switch (HIWORD(wp)) {
                case BN_CLICKED:
                    if (shown_[i].kind != ControlKind::GroupBox) Act([&] { form_.Click(name); });
                    break;
                case EN_CHANGE:
                    Act([&] { form_.EditText(name, WindowText(children_[i])); });
                    // The box already shows the edit and its caret; only what the form made
                    // of the text goes back.
                    if (!done_ && form_.control(name).text == WindowText(children_[i]))
                        shown_[i] = form_.control(name);
                    break;
                // Edit boxes and the grid report EN_SETFOCUS, buttons BN_SETFOCUS. The comparison
                // with the model's focus ends the exchange once both sides agree.
                case BN_SETFOCUS:
                case EN_SETFOCUS:
                    if (form_.focus() != name && form_.CanFocus(name))
                        Act([&] { form_.Focus(name); });
                    break;
                default:
                    break;
            }
            return 0;
        }
        case WM_SIZE:
            if (form_.border() == ui::BorderStyle::Sizable && mirroring_ == 0 &&
                wp != SIZE_MINIMIZED) {
                const int w = Twips(LOWORD(lp), ppiX_), h = Twips(HIWORD(lp), ppiY_);
                // Compared in pixels, so rounding does not alter the form. At 96 pixels per inch a
                // width of 4007 twips is shown as 267 pixels, which would come back as 4005.
                if (Pixels(form_.clientWidth(), ppiX_) != LOWORD(lp) ||
                    Pixels(form_.clientHeight(), ppiY_) != HIWORD(lp))
                    Act([&] { form_.ResizeClient(w, h); });
            }
            return 0;
        // Not passed to DefWindowProcW, which would destroy the window: the form decides whether
        // it closes, and the destructor removes the window.
        case WM_CLOSE:
            Act([&] { form_.CloseBox(); });
            return 0;
        default:
            return DefWindowProcW(hwnd_, msg, wp, lp);
    }
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages sent during CreateWindowExW arrive before hwnd_ is set, and some even before
    // WM_NCCREATE; both kinds get the default treatment.
    if (self == nullptr || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Handle(msg, wp, lp);
}

// Gives the owner back whichever way the run ends.
class OwnerDisabled {
  public:
    explicit OwnerDisabled(HWND owner) : owner_(owner) {
        if (owner_ != nullptr) EnableWindow(owner_, FALSE);
    }
    ~OwnerDisabled() {
        if (owner_ == nullptr) return;
        EnableWindow(owner_, TRUE);
        SetActiveWindow(owner_);
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

  private:
    HWND owner_;
};

// Runs nest strictly, so the entry removed is the one this object added, also when an exception
// ends the run.
class OpenForm {
  public:
    explicit OpenForm(HWND hwnd) { openForms.push_back(hwnd); }
    ~OpenForm() { openForms.pop_back(); }
    OpenForm(const OpenForm&) = delete;
    OpenForm& operator=(const OpenForm&) = delete;
};

void FormWindow::Run() {
    Build();
    if (form_.closed()) return;  // closed by its own load or activate handler
    OpenForm open(hwnd_);
    {
        // The owner is enabled again before the form goes, so that it is activated next.
        OwnerDisabled disabled(owner_);
        ShowWindow(hwnd_, SW_SHOW);
        // Build leaves the focus alone; this call sets it, now that the window is visible.
        Mirror();
        MSG msg;
        while (!done_ && !form_.closed()) {
            // No window filter: the loop also serves the disabled owner and outer forms, which
            // must go on painting.
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // A quit request ends the run as the close box would, and goes on outwards.
                if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (PreTranslate(msg)) continue;
            // Follows PreTranslate, so the dialog manager gets only the keys that the form has not
            // claimed.
            if (IsDialogMessageW(hwnd_, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        ShowWindow(hwnd_, SW_HIDE);
    }
    // Thrown after the block above has enabled the owner again; the entry in openForms goes as the
    // exception leaves.
    if (failure_) std::rethrow_exception(failure_);
}

}  // namespace

void RunModal(ui::FormModel& form, HWND owner) {
    // The outermost run takes the classes away again once its window is gone, however it
    // ends.
    struct ClassesInUse {
        // Read before this run adds its own window to openForms. The object is declared before
        // window and so destroyed after it, as a class can be unregistered only when no window
        // uses it.
        bool outermost = openForms.empty();
        ~ClassesInUse() {
            if (outermost) UnregisterWindowClasses();
        }
    } classes;
    // An open form takes precedence over the owner passed in.
    if (!openForms.empty()) owner = openForms.back();
    FormWindow window(form, owner);
    window.Run();
}

HWND InnermostFormWindow() {
    return openForms.empty() ? nullptr : openForms.back();
}

HWND ControlWindow(HWND form, std::string_view control) {
    wchar_t cls[64] = {};
    // The class is checked first, because the user data of a window of another class is no
    // FormWindow pointer.
    if (GetClassNameW(form, cls, 64) == 0 || std::wstring_view(cls) != kFormClass) return nullptr;
    auto* w = reinterpret_cast<const FormWindow*>(GetWindowLongPtrW(form, GWLP_USERDATA));
    return w ? w->Child(control) : nullptr;
}

int PixelsPerInchX() {
    return ScreenCaps(LOGPIXELSX);
}

int PixelsPerInchY() {
    return ScreenCaps(LOGPIXELSY);
}

}  // namespace pelmora::uiwin32
