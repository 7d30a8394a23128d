/*
 * Keeps the state of a form and its controls apart from any window, and turns user actions into
 * state changes and handler calls. A form is built from its design, opened through ShowModal and
 * then driven by a port through calls such as Click, PressKey and ClickCell, which refuse what a
 * user could not do. Handlers change the state through the Set functions. Changes are announced
 * through Changed, which raises the revision and calls the observer. Positions in text are counted
 * in characters while the text is stored as UTF-8. A form opens once, and user actions on a closed
 * form throw.
 */
#include "ui/FormModel.h"

#include <algorithm>
#include <vector>

#include "text/Unicode.h"
#include "ui/UiError.h"
#include "ui/UiPort.h"

namespace pelmora::ui {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kCaptionPixels = 19;

// Characters of UTF-8 text, counted and stepped over as the library's codec does.
int CharCount(std::string_view text) {
    return static_cast<int>(CountCodePoints(text));
}

// Byte offset of character `index` (clamped to the text).
size_t ByteOffset(std::string_view text, int index) {
    return Utf8CharOffset(text, static_cast<size_t>(std::max(index, 0)));
}

std::string Utf8Of(int codePoint) {
    return EncodeUtf8(static_cast<char32_t>(codePoint));
}

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::CommandButton ||
           kind == ControlKind::OptionButton || kind == ControlKind::Grid;
}

// The forms being shown, the innermost last. The pointers do not own the forms; ShowModal adds
// each one and takes it off again.
std::vector<FormModel*>& ModalStack() {
    static std::vector<FormModel*> stack;
    return stack;
}

}  // namespace

// Both side borders together: 2 * 4 * 15 = 120 twips for a sizable form and 2 * 3 * 15 = 90 for
// the others.
int FrameWidthTwips(BorderStyle border) {
    return 2 * (border == BorderStyle::Sizable ? 4 : 3) * kTwipsPerPixel;
}

// Top and bottom borders are as wide as the sides, plus the caption of 19 * 15 = 285 twips: 375
// for a fixed form, 405 for a sizable one.
int FrameHeightTwips(BorderStyle border) {
    return FrameWidthTwips(border) + kCaptionPixels * kTwipsPerPixel;
}

namespace {

// Cells are stored row by row: with 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9. The check
// has to test the column as well, or a column too far would silently land in the next row.
size_t CellIndex(const GridState& s, int r, int c) {
    if (r < 0 || r >= s.rows || c < 0 || c >= s.cols)
        throw UiError("cell (" + std::to_string(r) + ", " + std::to_string(c) +
                      ") is outside the grid");
    return static_cast<size_t>(r) * static_cast<size_t>(s.cols) + static_cast<size_t>(c);
}

}  // namespace

const std::string& GridState::Cell(int r, int c) const {
    return cells[CellIndex(*this, r, c)];
}

FormModel::FormModel(const FormDesign& design)
    : name_(design.name),
      caption_(design.caption),
      border_(design.border),
      clientWidth_(design.clientWidth),
      clientHeight_(design.clientHeight) {
    controls_.reserve(design.controls.size());
    for (const ControlDesign& d : design.controls) {
        Control c;
        c.name = d.name;
        c.kind = d.kind;
        c.caption = d.caption;
        c.container = d.container;
        c.left = d.left;
        c.top = d.top;
        c.width = d.width;
        c.height = d.height;
        c.tabIndex = d.tabIndex;
        // The design flags name the exceptions, so a control without flags is visible and enabled.
        c.visible = !(d.flags & design::kHidden);
        c.enabled = !(d.flags & design::kDisabled);
        c.isDefault = d.flags & design::kDefault;
        c.isCancel = d.flags & design::kCancel;
        c.value = d.flags & design::kSelected;
        c.multiLine = d.flags & design::kMultiLine;
        c.scrollBars = d.flags & design::kBothScrollBars;
        // A control without a font of its own takes the form's.
        const FontDesign& f = d.font ? *d.font : design.font;
        c.font = Font{std::string(f.name), f.points, f.charset};
        if (d.grid) {
            GridState& g = c.grid;
            g.rows = d.grid->rows;
            g.cols = d.grid->cols;
            g.fixedRows = d.grid->fixedRows;
            g.fixedCols = d.grid->fixedCols;
            g.cells.resize(static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols));
            g.colWidths.assign(static_cast<size_t>(g.cols), 0);
            // The current cell starts at the first one that is not a heading: with one fixed row
            // and one fixed column, at (1, 1).
            g.row = g.fixedRows;
            g.col = g.fixedCols;
        }
        controls_.push_back(std::move(c));
    }
}

Control* FormModel::Find(std::string_view name) {
    for (Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

const Control* FormModel::Find(std::string_view name) const {
    for (const Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

const Control& FormModel::control(std::string_view name) const {
    const Control* c = Find(name);
    if (!c) throw UiError(name_ + " has no control " + std::string(name));
    return *c;
}

Control& FormModel::Require(std::string_view name) {
    Control* c = Find(name);
    if (!c) throw UiError(name_ + " has no control " + std::string(name));
    return *c;
}

// An empty name stands for the first grid of the form in design order, so callers use the name of
// the control returned here and not the argument.
Control& FormModel::RequireGrid(std::string_view name) {
    if (name.empty()) {
        for (Control& c : controls_)
            if (c.kind == ControlKind::Grid) return c;
        throw UiError(name_ + " has no grid");
    }
    Control& c = Require(name);
    if (c.kind != ControlKind::Grid) throw UiError(c.name + " of " + name_ + " is not a grid");
    return c;
}

// A control is seen only if everything around it is visible too. The walk goes from container to
// container and ends where no control has the container's name; containers must therefore not form
// a ring.
bool FormModel::ShownOnScreen(std::string_view name) const {
    for (const Control* c = &control(name); c; c = Find(c->container))
        if (!c->visible) return false;
    return true;
}

bool FormModel::Usable(std::string_view name) const {
    for (const Control* c = &control(name); c; c = Find(c->container))
        if (!c->enabled) return false;
    return true;
}

bool FormModel::CanFocus(std::string_view name) const {
    const Control& c = control(name);
    return TakesFocus(c.kind) && ShownOnScreen(name) && Usable(name);
}

// Builds the Tab order afresh on each call, so it follows changes of visibility, enabling and
// selection.
std::vector<std::string> FormModel::FocusOrder() const {
    std::vector<const Control*> order;
    for (const Control& c : controls_) {
        if (!CanFocus(c.name)) continue;
        if (c.kind == ControlKind::OptionButton && !c.value) {
            // Only the selected option of a group is a tab stop (any, if none is selected).
            const bool groupHasSelection =
                std::any_of(controls_.begin(), controls_.end(), [&](const Control& o) {
                    return o.kind == ControlKind::OptionButton && o.container == c.container &&
                           o.value;
                });
            if (groupHasSelection) continue;
        }
        order.push_back(&c);
    }
    // A stable sort keeps controls with equal tab indexes in design order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    std::vector<std::string> names;
    for (const Control* c : order)
        names.push_back(c->name);
    return names;
}

// An empty name means that the form as a whole has changed. The revision is raised first, so the
// observer already sees the new number.
void FormModel::Changed(std::string_view name) {
    ++revision_;
    if (observer_) observer_(name);
}

// ---- Life -----------------------------------------------------------------------------------

void FormModel::Open() {
    if (opened_) throw UiError(name_ + " is already open");
    opened_ = true;
    Changed({});
    OnLoad();
    if (closed_) return;
    OnResize();
    if (closed_) return;
    OnActivate();
    if (closed_ || !focus_.empty()) return;
    const std::vector<std::string> order = FocusOrder();
    if (!order.empty()) SetFocus(order.front());
}

void FormModel::Reactivate() {
    if (opened_ && !closed_) OnActivate();
}

// ---- User actions ---------------------------------------------------------------------------

void FormModel::UserFocus(const Control& c) {
    if (focus_ != c.name && CanFocus(c.name)) SetFocus(c.name);
}

void FormModel::Press(const Control& c) {
    OnClick(c.name);
}

// Does what a mouse click does, with the focus moving before the click handler runs. Controls that
// are hidden or disabled, directly or through a container, are refused with an error.
void FormModel::Click(std::string_view name) {
    if (closed_) throw UiError(name_ + " is closed");
    const Control& c = control(name);
    if (!ShownOnScreen(name)) throw UiError(c.name + " of " + name_ + " is not visible");
    if (!Usable(name)) throw UiError(c.name + " of " + name_ + " is disabled");
    switch (c.kind) {
        case ControlKind::CommandButton:
            UserFocus(c);
            Press(c);
            return;
        case ControlKind::OptionButton:
            UserFocus(c);
            // The selection changes before OnClick, so the handler already finds the new option
            // set and the others cleared.
            SelectOption(c.name);
            OnClick(c.name);
            return;
        case ControlKind::TextBox:
            UserFocus(c);
            OnClick(c.name);
            return;
        case ControlKind::Grid:
            throw UiError(c.name + " of " + name_ + " is a grid: click one of its cells");
        case ControlKind::Label:
        case ControlKind::GroupBox:
            break;
    }
    throw UiError(c.name + " of " + name_ + " cannot be clicked");
}

// Inserts the text in one piece at the caret, replacing any selection; OnKeyPress is not called
// for its characters, unlike with PressKey.
void FormModel::TypeText(std::string_view name, std::string_view text) {
    if (closed_) throw UiError(name_ + " is closed");
    if (name.empty() && focus_.empty()) throw UiError("no control of " + name_ + " has the focus");
    // A copy, because moving the focus assigns a new value to focus_, and a view of it would then
    // no longer be valid.
    const std::string target(name.empty() ? std::string_view(focus_) : name);
    const Control& c = control(target);
    if (c.kind != ControlKind::TextBox)
        throw UiError(c.name + " of " + name_ + " is not a text box");
    if (!CanFocus(target)) throw UiError(c.name + " of " + name_ + " cannot take the focus");
    UserFocus(c);
    InsertText(Require(target), text);
}

// Takes over a complete new text and leaves the caret at its end, where SetText alone would put it
// at the start.
void FormModel::EditText(std::string_view name, std::string text) {
    const Control& c = control(name);
    if (c.kind != ControlKind::TextBox)
        throw UiError(c.name + " of " + name_ + " is not a text box");
    // Counted before the text is moved away on the next line.
    const int length = CharCount(text);
    SetText(name, std::move(text));
    SetSelection(name, length, 0);
}

// Handles a key in a fixed order: Tab, the focused button or option, the form's default or cancel
// button, and last the key handler and the text box. An empty name means the control with the
// focus.
void FormModel::PressKey(std::string_view name, int key) {
    if (closed_) throw UiError(name_ + " is closed");
    if (name.empty() && focus_.empty()) throw UiError("no control of " + name_ + " has the focus");
    const std::string target(name.empty() ? std::string_view(focus_) : name);
    if (!CanFocus(target))
        throw UiError(std::string(target) + " of " + name_ + " cannot take the focus");
    UserFocus(control(target));
    const Control& c = control(target);

    if (key == kKeyTab) {
        const std::vector<std::string> order = FocusOrder();
        auto at = std::find(order.begin(), order.end(), c.name);
        // After the last stop the order starts again from the first.
        if (at != order.end()) SetFocus(++at == order.end() ? order.front() : *at);
        return;
    }
    if (c.kind == ControlKind::CommandButton && (key == kKeyEnter || key == kKeySpace)) {
        Press(c);
        return;
    }
    if (c.kind == ControlKind::OptionButton && key == kKeySpace) {
        SelectOption(c.name);
        OnClick(c.name);
        return;
    }
    // Comes before the text box gets the key, so Enter makes a new line in a multi-line box only
    // when no usable default button exists.
    if (key == kKeyEnter || key == kKeyEscape) {
        if (const Control* role = DefaultOrCancel(key == kKeyEscape)) {
            Press(*role);
            return;
        }
    }
    int k = key;
    // The handler gets the key by reference: it may replace it, or set it to 0 so that nothing is
    // typed. It may also close the form, hence the check that follows.
    OnKeyPress(c.name, k);
    if (k == 0 || closed_) return;
    Control& box = Require(target);
    if (box.kind != ControlKind::TextBox) return;
    if (k == kKeyBackspace) {
        Backspace(box);
    } else if (k == kKeyEnter) {
        if (box.multiLine) InsertText(box, "\r\n");
    } else if (k >= kKeySpace) {
        // Control keys below the space, such as an Escape that found no cancel button, are dropped
        // and never become text.
        InsertText(box, Utf8Of(k));
    }
}

// Buttons that are hidden or disabled are passed over and the search goes on. With null the key is
// treated like any other.
const Control* FormModel::DefaultOrCancel(bool cancel) const {
    for (const Control& c : controls_) {
        if (c.kind != ControlKind::CommandButton || !(cancel ? c.isCancel : c.isDefault)) continue;
        if (ShownOnScreen(c.name) && Usable(c.name)) return &c;
    }
    return nullptr;
}

void FormModel::ClickCell(std::string_view name, int row, int col) {
    if (closed_) throw UiError(name_ + " is closed");
    Control& g = RequireGrid(name);
    if (!ShownOnScreen(g.name) || !Usable(g.name))
        throw UiError(g.name + " of " + name_ + " cannot be clicked");
    const GridState& s = g.grid;
    // Fixed rows and columns are headings and cannot become current: with 31 rows, one of them
    // fixed, rows 1 to 30 are accepted.
    if (row < s.fixedRows || row >= s.rows || col < s.fixedCols || col >= s.cols) {
        throw UiError("cell (" + std::to_string(row) + ", " + std::to_string(col) + ") of " +
                      g.name + " is not a cell of its rows " + std::to_string(s.fixedRows) +
                      " to " + std::to_string(s.rows - 1) + " and columns " +
                      std::to_string(s.fixedCols) + " to " + std::to_string(s.cols - 1));
    }
    const std::string gridName = g.name;
    UserFocus(g);
    Control& after = Require(gridName);
    // Set after the focus has moved and before OnClick, so OnGotFocus still sees the old cell and
    // OnClick the new one.
    after.grid.row = row;
    after.grid.col = col;
    Changed(gridName);
    OnClick(gridName);
}

void FormModel::Focus(std::string_view name) {
    if (closed_) throw UiError(name_ + " is closed");
    if (!CanFocus(name))
        throw UiError(std::string(name) + " of " + name_ + " cannot take the focus");
    UserFocus(control(name));
}

void FormModel::ResizeClient(int width, int height) {
    if (closed_) throw UiError(name_ + " is closed");
    if (border_ != BorderStyle::Sizable) throw UiError(name_ + " cannot be resized");
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    Changed({});
    OnResize();
}

// The handler runs first and may close the form itself; Close then does nothing more.
void FormModel::CloseBox() {
    if (closed_) throw UiError(name_ + " is closed");
    OnCloseBox();
    Close();
}

// ---- For handlers ---------------------------------------------------------------------------

void FormModel::InsertText(Control& c, std::string_view text) {
    const size_t from = ByteOffset(c.text, c.selStart);
    const size_t to = ByteOffset(c.text, c.selStart + c.selLength);
    c.text.replace(from, to - from, text);
    c.selStart += CharCount(text);
    c.selLength = 0;
    Changed(c.name);
}

// Without a selection, the character before the caret is selected and then replaced by nothing. At
// the start of the text there is nothing to delete and no change is announced.
void FormModel::Backspace(Control& c) {
    if (c.selLength == 0) {
        if (c.selStart == 0) return;
        --c.selStart;
        c.selLength = 1;
    }
    InsertText(c, {});
}

void FormModel::SetText(std::string_view name, std::string text) {
    Control& c = Require(name);
    c.text = std::move(text);
    // As a text box does: the caret goes to the start of the new text.
    c.selStart = 0;
    c.selLength = 0;
    Changed(c.name);
}

void FormModel::SetVisible(std::string_view name, bool visible) {
    Control& c = Require(name);
    c.visible = visible;
    Changed(c.name);
}

void FormModel::SetEnabled(std::string_view name, bool enabled) {
    Control& c = Require(name);
    c.enabled = enabled;
    Changed(c.name);
}

void FormModel::SetPlace(std::string_view name, int left, int top, int width, int height) {
    Control& c = Require(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    Changed(c.name);
}

// Start and length are in characters and are cut to the text: in a text of 5, start 3 with length
// 9 selects the last 2.
void FormModel::SetSelection(std::string_view name, int start, int length) {
    Control& c = Require(name);
    const int total = CharCount(c.text);
    c.selStart = std::clamp(start, 0, total);
    c.selLength = std::clamp(length, 0, total - c.selStart);
    Changed(c.name);
}

void FormModel::SelectAll(std::string_view name) {
    SetSelection(name, 0, CharCount(control(name).text));
}

// Stores the focus and announces it before OnGotFocus runs, so a handler that moves the focus
// again has the last word.
void FormModel::SetFocus(std::string_view name) {
    if (!CanFocus(name))
        throw UiError("the focus cannot go to " + std::string(name) + " of " + name_);
    focus_ = std::string(name);
    Changed(name);
    OnGotFocus(focus_);
}

// Options that share a container form a group in which only the chosen one stays set. Only options
// whose value really changes are announced, so choosing the selected one again announces nothing.
void FormModel::SelectOption(std::string_view name) {
    Control& chosen = Require(name);
    if (chosen.kind != ControlKind::OptionButton)
        throw UiError(chosen.name + " of " + name_ + " is not an option button");
    const std::string container = chosen.container;
    for (Control& c : controls_) {
        if (c.kind != ControlKind::OptionButton || c.container != container) continue;
        const bool value = c.name == name;
        if (c.value != value) {
            c.value = value;
            Changed(c.name);
        }
    }
}

void FormModel::Move(double left, double top) {
    left_ = left;
    top_ = top;
    Changed({});
}

// May be called repeatedly, also from within a handler; only the first call changes anything. It
// just marks the form as closed and runs no handler.
void FormModel::Close() {
    if (closed_) return;
    closed_ = true;
    Changed({});
}

const GridState& FormModel::Grid(std::string_view name) const {
    const Control& c = control(name);
    if (c.kind != ControlKind::Grid) throw UiError(c.name + " of " + name_ + " is not a grid");
    return c.grid;
}

void FormModel::ClearGrid(std::string_view name) {
    Control& g = RequireGrid(name);
    for (std::string& cell : g.grid.cells)
        cell.clear();
    Changed(g.name);
}

// Cells present in both sizes keep their text, new ones are empty and the rest are lost. Negative
// sizes count as 0.
void FormModel::SetGridSize(std::string_view name, int rows, int cols) {
    Control& g = RequireGrid(name);
    GridState& s = g.grid;
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    std::vector<std::string> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int r = 0; r < std::min(rows, s.rows); ++r)
        for (int c = 0; c < std::min(cols, s.cols); ++c)
            cells[static_cast<size_t>(r * cols + c)] =
                std::move(s.cells[static_cast<size_t>(r * s.cols + c)]);
    s.cells = std::move(cells);
    s.rows = rows;
    s.cols = cols;
    s.colWidths.resize(static_cast<size_t>(cols), 0);
    // Keeps the current cell within the new size and out of the headings where possible: row 5,
    // cut to 3 rows with one fixed, becomes row 2. With no rows left the limits are -1 and 0,
    // still in order as clamp needs.
    s.row = std::clamp(s.row, std::min(s.fixedRows, rows - 1), std::max(rows - 1, 0));
    s.col = std::clamp(s.col, std::min(s.fixedCols, cols - 1), std::max(cols - 1, 0));
    Changed(g.name);
}

void FormModel::SetCell(std::string_view name, int row, int col, std::string text) {
    Control& g = RequireGrid(name);
    g.grid.cells[CellIndex(g.grid, row, col)] = std::move(text);
    Changed(g.name);
}

void FormModel::SetColWidth(std::string_view name, int col, int width) {
    Control& g = RequireGrid(name);
    if (col < 0 || col >= g.grid.cols)
        throw UiError("column " + std::to_string(col) + " is outside " + g.name);
    g.grid.colWidths[static_cast<size_t>(col)] = width;
    Changed(g.name);
}

// ---- Modal showing --------------------------------------------------------------------------

void ShowModal(FormModel& form) {
    std::vector<FormModel*>& stack = ModalStack();
    stack.push_back(&form);
    // Takes the form off the stack on every way out, also when a handler's error passes through.
    struct Pop {
        std::vector<FormModel*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{stack};
    form.Open();
    if (!form.closed()) CurrentUiPort().RunModal(form);
    // If the port returns with the form still open, it is closed as by its close box, so the
    // form's handler for that runs.
    if (!form.closed()) form.CloseBox();
    // The closing form is still on top here, so the one that showed it is second from the end.
    // After an error this line is not reached and the form below is not activated.
    if (stack.size() >= 2) stack[stack.size() - 2]->Reactivate();
}

}  // namespace pelmora::ui
