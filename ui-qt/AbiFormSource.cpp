/*
 * Presents a form that lives behind the C functions of the host ABI as a FormState, and sends the
 * user's actions back to it. State asks for the form's header and rebuilds its copy only when the
 * revision has changed, turning each control record into a ui::Control; Act translates an action,
 * passes it on and maps the result code. Texts are copied into strings, so the state keeps no
 * pointer into the library. Callers get a reference to one member that a later State call may
 * rewrite.
 */
#include "ui-qt/AbiFormSource.h"

namespace pelmora::uiqt {
namespace {

// A null pointer reads as an empty text, since building a std::string from null is undefined.
std::string Str(const char* s) {
    return s ? std::string(s) : std::string();
}

// An unknown code becomes a label, so a control of such a kind still appears in the form.
ui::ControlKind KindOf(int32_t code) {
    switch (code) {
        case PELMORA_CONTROL_TEXTBOX:
            return ui::ControlKind::TextBox;
        case PELMORA_CONTROL_OPTION:
            return ui::ControlKind::OptionButton;
        case PELMORA_CONTROL_BUTTON:
            return ui::ControlKind::CommandButton;
        case PELMORA_CONTROL_GROUP:
            return ui::ControlKind::GroupBox;
        case PELMORA_CONTROL_GRID:
            return ui::ControlKind::Grid;
        default:
            return ui::ControlKind::Label;
    }
}

ui::Control ControlOf(const PelmoraControlInfo& i) {
    ui::Control c;
    c.name = Str(i.name);
    c.kind = KindOf(i.kind);
    c.caption = Str(i.caption);
    c.container = Str(i.container);
    c.left = i.left;
    c.top = i.top;
    c.width = i.width;
    c.height = i.height;
    c.tabIndex = i.tabIndex;
    // Turning the masked value into bool makes any set bit true, whatever its position, so these
    // flags need no shift.
    c.visible = i.flags & PELMORA_CONTROL_VISIBLE;
    c.enabled = i.flags & PELMORA_CONTROL_ENABLED;
    c.isDefault = i.flags & PELMORA_CONTROL_DEFAULT;
    c.isCancel = i.flags & PELMORA_CONTROL_CANCEL;
    c.value = i.flags & PELMORA_CONTROL_SELECTED;
    c.multiLine = i.flags & PELMORA_CONTROL_MULTILINE;
    c.scrollBars = i.flags & PELMORA_CONTROL_SCROLLBARS;
    c.font = ui::Font{Str(i.fontName), i.fontPoints, i.fontCharset};
    c.text = Str(i.text);
    c.selStart = i.selStart;
    c.selLength = i.selLength;
    // Negative counts must stop here: cast to size_t below, -1 would turn into a huge size. A
    // control that leaves here keeps its default grid.
    if (c.kind != ui::ControlKind::Grid || i.gridRows < 0 || i.gridCols < 0) return c;
    ui::GridState& g = c.grid;
    g.rows = i.gridRows;
    g.cols = i.gridCols;
    g.fixedRows = i.fixedRows;
    g.fixedCols = i.fixedCols;
    g.row = i.currentRow;
    g.col = i.currentCol;
    // Both counts are widened before the product, which could overflow in 32 bits. A grid of 3
    // rows and 4 columns gives 12, and the cells array must then hold 12 pointers, though each of
    // them may be null.
    const std::size_t n = static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.cols);
    g.cells.resize(n);
    if (i.cells != nullptr)
        for (std::size_t k = 0; k < n; ++k)
            g.cells[k] = Str(i.cells[k]);
    // Without an array of widths every column keeps width 0.
    g.colWidths.assign(static_cast<std::size_t>(g.cols), 0);
    if (i.colWidths != nullptr)
        for (int k = 0; k < g.cols; ++k)
            g.colWidths[static_cast<std::size_t>(k)] = i.colWidths[k];
    return c;
}

}  // namespace

const FormState& AbiFormSource::State() {
    PelmoraFormInfo info{};
    // When the form cannot be read, only closed changes; the other fields stay as last read.
    if (abi_.get(form_, &info) != PELMORA_OK) {
        state_.closed = true;  // nothing left to show
        return state_;
    }
    // read_ forces the first read, when the revision in state_ does not come from the form yet and
    // could match by chance.
    if (read_ && info.revision == state_.revision) return state_;
    read_ = true;
    state_.name = Str(info.name);
    state_.caption = Str(info.caption);
    state_.sizable = info.border == PELMORA_BORDER_SIZABLE;
    state_.left = info.left;
    state_.top = info.top;
    state_.clientWidth = info.clientWidth;
    state_.clientHeight = info.clientHeight;
    state_.focus = Str(info.focus);
    state_.closed = info.closed != 0;
    state_.revision = info.revision;
    state_.controls.clear();
    for (int32_t k = 0; k < info.controlCount; ++k) {
        PelmoraControlInfo c{};
        // A control that cannot be read is skipped, so positions in controls may fall behind the
        // library's index k.
        if (abi_.control(form_, k, &c) == PELMORA_OK) state_.controls.push_back(ControlOf(c));
    }
    return state_;
}

ActOutcome AbiFormSource::Act(const FormAction& a) {
    PelmoraUiAction out{};
    switch (a.kind) {
        case FormAction::Kind::Type:
            out.kind = PELMORA_UI_TYPE;
            break;
        case FormAction::Kind::Key:
            out.kind = PELMORA_UI_KEY;
            break;
        case FormAction::Kind::Click:
            out.kind = PELMORA_UI_CLICK;
            break;
        case FormAction::Kind::ClickCell:
            out.kind = PELMORA_UI_CLICK_CELL;
            break;
        case FormAction::Kind::Resize:
            out.kind = PELMORA_UI_RESIZE;
            break;
        case FormAction::Kind::CloseBox:
            out.kind = PELMORA_UI_CLOSE_BOX;
            break;
        case FormAction::Kind::Edit:
            out.kind = PELMORA_UI_EDIT;
            break;
        case FormAction::Kind::Focus:
            out.kind = PELMORA_UI_FOCUS;
            break;
    }
    // These pointers borrow the strings of a, so they hold only while the action lives, which
    // covers the call below.
    out.control = a.control.c_str();
    out.text = a.text.c_str();
    out.key = a.key;
    out.row = a.row;
    out.col = a.col;
    out.width = a.width;
    out.height = a.height;
    // An invalid argument means that the form refused the action; other errors count as failures.
    // The state is not read again here: a change shows at the next State call through its
    // revision.
    switch (abi_.act(form_, &out)) {
        case PELMORA_OK:
            return ActOutcome::Done;
        case PELMORA_E_INVALIDARG:
            return ActOutcome::Refused;
        default:
            return ActOutcome::Failed;
    }
}

}  // namespace pelmora::uiqt
