// The form model: a modal window as data and rules, with no toolkit behind it.
//
// A form is built from its design table (written once per form as data) at each opening:
// its controls with kind, name, caption, twips geometry (relative to the container), tab
// index, visibility, enabled state, default / cancel roles and font. The model keeps the
// live state (text and selection of text boxes, option values, grid cells, focus, the
// window's place and client size) and runs the form's handlers (load, activate, resize,
// got-focus, key press, click, close box).
//
// Runners drive it through the user actions below (Click, TypeText, PressKey, ClickCell,
// ResizeClient, CloseBox) and mirror it back: every change bumps revision() and tells the
// observer which control changed (an empty name for the window itself). Runners never
// call the handlers directly, and never activate a form: ShowModal does that.
//
// Texts are UTF-8; selections count characters. Multi-line text keeps CR LF line ends.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::ui {

enum class ControlKind { TextBox, OptionButton, CommandButton, Label, GroupBox, Grid };

// How the window's frame looks; it decides the outer size and whether the user may resize.
enum class BorderStyle { FixedDialog, Sizable };

// Character set number of a font: 128 is the Japanese (Shift-JIS) set.
inline constexpr int kJapaneseCharset = 128;

struct FontDesign {
    std::string_view name;
    double points = 9;
    int charset = kJapaneseCharset;
};

// Flags of a design row: what differs from a visible, enabled, plain control.
namespace design {
inline constexpr unsigned kHidden = 1;
inline constexpr unsigned kDisabled = 2;
inline constexpr unsigned kDefault = 4;    // Enter presses it
inline constexpr unsigned kCancel = 8;     // Esc presses it
inline constexpr unsigned kSelected = 16;  // an option button's value at opening
inline constexpr unsigned kMultiLine = 32;
inline constexpr unsigned kBothScrollBars = 64;
}  // namespace design

// The shape of a grid at opening; the current cell starts on the first cell after the
// headings.
struct GridDesign {
    int rows, cols, fixedRows, fixedCols;
};

// One row of a form's design table.
struct ControlDesign {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;
    std::string_view container;  // empty: the form itself
    int left, top, width, height;
    int tabIndex;
    unsigned flags = 0;
    const FontDesign* font = nullptr;  // nullptr: the form's font
    const GridDesign* grid = nullptr;  // grids only
};

struct FormDesign {
    std::string_view name;
    std::string_view caption;
    int clientWidth, clientHeight;  // twips
    BorderStyle border;
    FontDesign font;  // for every control without a font of its own
    std::span<const ControlDesign> controls;
};

// Twips the frame adds around the client area (borders and caption bar, at 15 twips a
// pixel): a fixed dialog frame has 3-pixel borders, a sizable one 4, both a 19-pixel caption.
int FrameWidthTwips(BorderStyle border);
int FrameHeightTwips(BorderStyle border);

struct Font {
    std::string name;
    double points = 9;
    int charset = kJapaneseCharset;
};

// The cells of a grid, row-major; row 0 .. fixedRows - 1 and column 0 .. fixedCols - 1 are
// the headings. The current cell is never a heading cell.
struct GridState {
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    std::vector<std::string> cells;
    std::vector<int> colWidths;  // twips
    int row = 0;                 // current cell
    int col = 0;

    const std::string& Cell(int r, int c) const;
};

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string caption;
    std::string container;
    int left = 0, top = 0, width = 0, height = 0;
    int tabIndex = 0;
    bool visible = true;
    bool enabled = true;
    bool isDefault = false;
    bool isCancel = false;
    bool value = false;  // option buttons: selected
    bool multiLine = false;
    bool scrollBars = false;
    Font font;
    std::string text;  // text boxes
    int selStart = 0;  // characters
    int selLength = 0;
    GridState grid;  // grids
};

// Character codes of the keys the forms react to.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;

class FormModel {
  public:
    // Told the name of each control that changed; an empty name is the window itself.
    using Observer = std::function<void(std::string_view control)>;

    explicit FormModel(const FormDesign& design);
    virtual ~FormModel() = default;
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    // ---- What a binder reads ------------------------------------------------------------
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    BorderStyle border() const { return border_; }
    double left() const { return left_; }  // twips on the screen
    double top() const { return top_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    int outerWidth() const { return clientWidth_ + FrameWidthTwips(border_); }
    int outerHeight() const { return clientHeight_ + FrameHeightTwips(border_); }
    const std::vector<Control>& controls() const { return controls_; }
    // Throws UiError for a name the form does not have.
    const Control& control(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The control with the keyboard focus; empty when none has it.
    const std::string& focus() const { return focus_; }
    bool opened() const { return opened_; }
    bool closed() const { return closed_; }

    // Visible (enabled) itself and in every container around it.
    bool ShownOnScreen(std::string_view name) const;
    bool Usable(std::string_view name) const;
    // Can take the keyboard focus: a shown, usable text box, button, option or grid.
    bool CanFocus(std::string_view name) const;
    // The Tab order: focusable controls by tab index; in a group of option buttons only
    // the selected one is a tab stop.
    std::vector<std::string> FocusOrder() const;

    std::uint64_t revision() const { return revision_; }
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // ---- Life (ShowModal runs these) --------------------------------------------------------
    // Load, the first resize, activation, then the focus on the first control in the Tab
    // order unless a handler has put it elsewhere. A handler may close the form meanwhile.
    void Open();
    // The form became the active window again after another form above it closed.
    void Reactivate();

    // ---- User actions (runners call these; misfits throw UiError) ---------------------------
    // A click: a button is pressed, an option selected, a text box focused.
    void Click(std::string_view control);
    // Typing: focuses the box if needed (which may select its text), then the text replaces
    // the selection. An empty control name types into the focused control.
    void TypeText(std::string_view control, std::string_view text);
    // The whole text as a widget's own editing left it; the caret at its end.
    void EditText(std::string_view control, std::string text);
    // One key: focuses the control if needed, then Enter presses a focused button or else
    // the default button, Esc the cancel button, Space presses a focused button or selects
    // a focused option, Tab moves the focus; anything else goes to the key-press handler,
    // and what it does not swallow edits a text box. An empty control name is the focused
    // control.
    void PressKey(std::string_view control, int key);
    // A click on a cell of a grid (headings excluded): the cell becomes the current cell.
    // An empty grid name is the form's only grid.
    void ClickCell(std::string_view grid, int row, int col);
    // The user moved the focus to a control (a mouse click on it, the platform's own keys).
    void Focus(std::string_view control);
    // The user resized a sizable window; the client area in twips.
    void ResizeClient(int width, int height);
    // The title bar's close box.
    void CloseBox();

  protected:
    // ---- Handlers ---------------------------------------------------------------------------
    virtual void OnLoad() {}
    virtual void OnActivate() {}
    virtual void OnResize() {}
    virtual void OnClick(std::string_view /*control*/) {}
    virtual void OnGotFocus(std::string_view /*control*/) {}
    // Setting key to 0 swallows it.
    virtual void OnKeyPress(std::string_view /*control*/, int& /*key*/) {}
    // The close box was used; the form closes afterwards.
    virtual void OnCloseBox() {}

    // ---- What handlers change -------------------------------------------------------------
    const std::string& Text(std::string_view name) const { return control(name).text; }
    bool Value(std::string_view name) const { return control(name).value; }
    void SetText(std::string_view name, std::string text);
    void SetVisible(std::string_view name, bool visible);
    void SetEnabled(std::string_view name, bool enabled);
    void SetPlace(std::string_view name, int left, int top, int width, int height);
    // Selection in characters, clamped to the text.
    void SetSelection(std::string_view name, int start, int length);
    void SelectAll(std::string_view name);
    // Moves the focus and runs the got-focus handler; throws UiError when the control
    // cannot take the focus.
    void SetFocus(std::string_view name);
    // Selects an option button and clears the others of its container.
    void SelectOption(std::string_view name);
    void Move(double left, double top);
    void Close();

    // Grid contents.
    const GridState& Grid(std::string_view name) const;
    void ClearGrid(std::string_view name);  // every cell empty
    void SetGridSize(std::string_view name, int rows, int cols);
    void SetCell(std::string_view name, int row, int col, std::string text);
    void SetColWidth(std::string_view name, int col, int width);

  private:
    Control* Find(std::string_view name);
    const Control* Find(std::string_view name) const;
    Control& Require(std::string_view name);
    Control& RequireGrid(std::string_view name);
    const Control* DefaultOrCancel(bool cancel) const;
    void UserFocus(const Control& c);
    void Press(const Control& c);
    void InsertText(Control& c, std::string_view text);
    void Backspace(Control& c);
    void Changed(std::string_view name);

    std::string name_;
    std::string caption_;
    BorderStyle border_;
    double left_ = 0;
    double top_ = 0;
    int clientWidth_;
    int clientHeight_;
    std::vector<Control> controls_;
    std::string focus_;
    bool opened_ = false;
    bool closed_ = false;
    std::uint64_t revision_ = 0;
    Observer observer_;
};

// Opens the form and shows it modally through the current ui port until it closes; a
// runner that returns with the form still open counts as its close box. When a form opened
// on top of another closes, the one below is reactivated.
void ShowModal(FormModel& form);

}  // namespace pelmora::ui
