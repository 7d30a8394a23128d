/*
 * Builds a widget for each control of a form's state, passes the user's actions to the form and
 * copies its state back onto the widgets. RunModal calls Build and then runs the dialog's event
 * loop. Signals, filtered events, resizing and the close box lead to Send, which calls Act, then
 * Mirror, and ends the dialog when the form has closed or failed. widgets_ and shown_ use the same
 * index for a control; shown_ holds the state last copied, for comparison. mirroring_ keeps
 * changes made by the copying from counting as user actions, and acting_ holds copying back while
 * the form handles an action.
 */
#include "ui-qt/FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "text/Unicode.h"
#include "ui-qt/Desktop.h"

namespace pelmora::uiqt {
namespace {

using ui::Control;
using ui::ControlKind;

// Character codes as the form gets them in FormAction::key, not Qt key values; KeyCode translates
// between the two.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyTab = 9;
constexpr int kKeySpace = 32;

// A multi-line box keeps CR LF in the form and paragraphs in the widget.
QString WidgetText(const std::string& text, bool multiLine) {
    QString s = QString::fromStdString(text);
    if (multiLine) s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Line ends are first brought to LF and then all turned into CR LF, so that a CR LF already in the
// text does not become CR CR LF: "a\r\nb\nc" gives "a\r\nb\r\nc".
std::string FormText(const QString& text, bool multiLine) {
    if (!multiLine) return text.toStdString();
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s.toStdString();
}

// The widget's position (UTF-16 units, CR LF as one) of a character index of the form's text.
int WidgetIndex(const std::string& text, int characters, bool multiLine) {
    // A negative index counts as 0. In the multi-line text "a\r\nb", index 3 (before the b) cuts
    // off "a\r\n", which the widget holds as "a\n", so the result is 2.
    const std::size_t byte =
        Utf8CharOffset(text, static_cast<std::size_t>(std::max(characters, 0)));
    return static_cast<int>(WidgetText(text.substr(0, byte), multiLine).size());
}

// Position and size are rounded separately, so controls of equal width in twips are equally wide
// in pixels wherever they stand: at 15 twips per pixel a width of 100 is 7 pixels.
QRect PixelRect(const Control& c) {
    return QRect(ToPixels(c.left), ToPixels(c.top), ToPixels(c.width), ToPixels(c.height));
}

bool SameFont(const ui::Font& a, const ui::Font& b) {
    return a.name == b.name && a.points == b.points && a.charset == b.charset;
}

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    bool ok = false;
    QString::fromStdString(text).toDouble(&ok);
    return ok;
}

// The result is never null, which keeps widgets_ in step with the form's controls. Build and
// MirrorControl pick their handling by the widget classes made here, so a new kind of control
// needs a branch in those places too.
QWidget* MakeWidget(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::TextBox:
            if (c.multiLine) {
                auto* box = new QPlainTextEdit(parent);
                if (c.scrollBars) {
                    box->setLineWrapMode(QPlainTextEdit::NoWrap);
                    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                }
                box->setTabChangesFocus(true);
                return box;
            }
            return new QLineEdit(parent);
        case ControlKind::OptionButton: {
            auto* option = new QRadioButton(parent);
            option->setAutoExclusive(false);  // the form decides which option is selected
            return option;
        }
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);  // Enter is the form's business
            return button;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(parent);
        case ControlKind::Grid: {
            auto* grid = new QTableWidget(parent);
            grid->horizontalHeader()->hide();
            grid->verticalHeader()->hide();
            // Cells only display the form's texts; a click on one goes to the form as an action
            // instead of opening an editor.
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            grid->setSelectionMode(QAbstractItemView::SingleSelection);
            grid->setSelectionBehavior(QAbstractItemView::SelectItems);
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            return grid;
        }
    }
    return new QWidget(parent);
}

}  // namespace

FormWindow::FormWindow(FormSource& source, QWidget* parent) : QDialog(parent), source_(source) {
    // The object has to outlive its closing, so that failed() can still be asked after RunModal
    // returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(false);
}

FormWindow::~FormWindow() = default;

// Searches shown_, so it finds nothing until Build has filled it; of controls with the same name
// the first one wins.
QWidget* FormWindow::Widget(const std::string& name) const {
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].name == name) return widgets_[i];
    return nullptr;
}

int FormWindow::IndexOf(QObject* object) const {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i] == object) return static_cast<int>(i);
        // Mouse events of a text area or grid arrive at its viewport, a child widget of its own,
        // so the viewport counts as the same control.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widgets_[i]);
            area && area->viewport() == object)
            return static_cast<int>(i);
    }
    return -1;
}

// Must run only once, since it appends to widgets_. The state reference is used to the end, so
// nothing in here may lead to another call of State(); the guards on built_ and mirroring_ see to
// that while widgets are being changed.
void FormWindow::Build() {
    const FormState& s = source_.State();
    setObjectName(QString::fromStdString(s.name));
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (!s.sizable)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    else
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    // Every widget first on the window, then into its group box, so that the design's order
    // of rows does not matter.
    for (const Control& c : s.controls) {
        QWidget* w = MakeWidget(c, this);
        w->setObjectName(QString::fromStdString(c.name));
        w->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            area->viewport()->installEventFilter(this);
        widgets_.push_back(w);
    }
    // Setting a new parent hides a widget and moves it to the parent's corner; the first
    // MirrorControl below sets place and visibility again. A control whose container has no match
    // stays on the window, and one that names itself is not made its own parent.
    for (std::size_t i = 0; i < s.controls.size(); ++i) {
        const std::string& container = s.controls[i].container;
        if (container.empty()) continue;
        for (std::size_t k = 0; k < s.controls.size(); ++k)
            if (s.controls[k].name == container && k != i) widgets_[i]->setParent(widgets_[k]);
    }
    // The window watches itself as well: keys that reach it rather than a control pass through
    // eventFilter with index -1.
    installEventFilter(this);

    for (std::size_t i = 0; i < s.controls.size(); ++i) {
        QWidget* w = widgets_[i];
        // Copied, because the connections below outlive the state reference.
        const std::string name = s.controls[i].name;
        auto act = [this](const FormAction& a) { Send(a); };
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // textEdited reports only the user's edits, not the mirror's setText.
            connect(edit, &QLineEdit::textEdited, this, [act, name](const QString& text) {
                act(MakeAction(FormAction::Kind::Edit, name, text.toStdString()));
            });
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
            // textChanged also fires when the mirror sets the text, so mirroring_ is asked here,
            // before the whole text is converted for nothing.
            connect(box, &QPlainTextEdit::textChanged, this, [this, box, name] {
                if (mirroring_ == 0)
                    Send(MakeAction(FormAction::Kind::Edit, name,
                                    FormText(box->toPlainText(), true)));
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Covers option buttons and command buttons alike; clicked is not emitted by the
            // mirror's setChecked.
            connect(button, &QAbstractButton::clicked, this,
                    [act, name] { act(MakeAction(FormAction::Kind::Click, name)); });
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            connect(grid, &QTableWidget::cellClicked, this, [this, name](int row, int col) {
                const Control& c = shown_[static_cast<std::size_t>(IndexOf(Widget(name)))];
                // The click has already moved the widget's current cell; for a heading the form is
                // not asked and Mirror puts its own cell back. With one fixed row, row 0 is a
                // heading and row 1 is the first that is sent.
                if (row < c.grid.fixedRows || col < c.grid.fixedCols) return Mirror();
                FormAction a = MakeAction(FormAction::Kind::ClickCell, name);
                a.row = row;
                a.col = col;
                Send(a);
            });
        }
    }
    // shown_ has to be filled before MirrorControl runs, as that reads the old state from it;
    // passing true for first makes it set everything although old and new are the same object
    // here.
    shown_ = s.controls;
    built_ = true;
    for (std::size_t i = 0; i < shown_.size(); ++i)
        MirrorControl(i, shown_[i], true);
    MirrorWindow(s, true);
    MirrorFocus(s);
}

void FormWindow::RunModal() {
    Build();
    // A form may already be closed once its window is built; exec() would then wait on a dialog
    // that no action had ended.
    if (source_.State().closed) return;
    exec();
}

void FormWindow::Mirror() {
    // While Act runs, events can still arrive here, for instance from the event loop of a nested
    // box. The state may be half changed then, so nothing is copied; the Send that called Act
    // mirrors afterwards.
    if (!built_ || acting_ > 0) return;
    const FormState& s = source_.State();
    ++mirroring_;
    const std::size_t n = std::min(s.controls.size(), shown_.size());
    for (std::size_t i = 0; i < n; ++i) {
        // MirrorControl compares with the old shown_[i], so the new state may be stored only after
        // it.
        MirrorControl(i, s.controls[i], false);
        shown_[i] = s.controls[i];
    }
    MirrorWindow(s, false);
    MirrorFocus(s);
    --mirroring_;
}

void FormWindow::MirrorWindow(const FormState& s, bool first) {
    ++mirroring_;
    if (first || s.caption != window_.caption) setWindowTitle(QString::fromStdString(s.caption));
    // Compared with the form's last position, not the window's actual one: a window the user has
    // dragged stays there until the form itself changes left or top.
    if (first || s.left != window_.left || s.top != window_.top)
        move(ToPixels(s.left), ToPixels(s.top));
    if (first || s.clientWidth != window_.clientWidth || s.clientHeight != window_.clientHeight) {
        const QSize size(ToPixels(s.clientWidth), ToPixels(s.clientHeight));
        if (s.sizable)
            resize(size);
        else
            setFixedSize(size);
    }
    window_.caption = s.caption;
    window_.left = s.left;
    window_.top = s.top;
    window_.clientWidth = s.clientWidth;
    window_.clientHeight = s.clientHeight;
    --mirroring_;
}

// Most properties are set only when they differ from the state last mirrored. Text and option
// values are compared with the widget itself, because the user can change those before the form
// has agreed.
void FormWindow::MirrorControl(std::size_t i, const Control& c, bool first) {
    QWidget* w = widgets_[i];
    const Control& was = shown_[i];
    ++mirroring_;
    if (first || !SameFont(c.font, was.font)) w->setFont(FontFor(c.font));
    if (first || c.left != was.left || c.top != was.top || c.width != was.width ||
        c.height != was.height)
        w->setGeometry(PixelRect(c));
    if (first || c.visible != was.visible) w->setVisible(c.visible);
    if (first || c.enabled != was.enabled) w->setEnabled(c.enabled);
    const QString caption = QString::fromStdString(c.caption);
    const bool captionChanged = first || c.caption != was.caption;
    // A changed text counts as a changed selection too, since setting the text resets the widget's
    // caret.
    const bool selChanged =
        first || c.selStart != was.selStart || c.selLength != was.selLength || c.text != was.text;

    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const QString text = WidgetText(c.text, false);
        // Setting an equal text would still move the caret to the end and drop the undo history.
        if (edit->text() != text) edit->setText(text);
        if (selChanged) ApplySelection(w, c);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        const QString text = WidgetText(c.text, true);
        if (box->toPlainText() != text) box->setPlainText(text);
        if (selChanged) ApplySelection(w, c);
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        if (captionChanged) option->setText(caption);
        // With auto-exclusion off, a click on a selected option unchecks it in the widget; this
        // puts the form's value back.
        if (option->isChecked() != c.value) option->setChecked(c.value);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (captionChanged) button->setText(caption);
        if (first || c.isDefault != was.isDefault) button->setDefault(c.isDefault);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (captionChanged) label->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (captionChanged) group->setTitle(caption);
    } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        MirrorGrid(grid, c, first ? nullptr : &was);
    }
    --mirroring_;
}

void FormWindow::ApplySelection(QWidget* w, const Control& c) {
    ++mirroring_;
    // Both ends are converted, not the length, because a CR LF inside the selection shrinks to one
    // unit: in "a\r\nb", start 1 and length 3 become 1 to 3, two units long.
    const int from = WidgetIndex(c.text, c.selStart, c.multiLine);
    const int to = WidgetIndex(c.text, c.selStart + c.selLength, c.multiLine);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (to > from)
            edit->setSelection(from, to - from);
        else
            edit->setCursorPosition(from);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    --mirroring_;
}

void FormWindow::MirrorGrid(QTableWidget* t, const Control& c, const Control* before) {
    const ui::GridState& g = c.grid;
    if (t->rowCount() != g.rows) t->setRowCount(g.rows);
    if (t->columnCount() != g.cols) t->setColumnCount(g.cols);
    const int rowHeight = std::max(QFontMetrics(t->font()).height() + 4, 16);
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int col = 0; col < g.cols; ++col) {
        const int twips = col < static_cast<int>(g.colWidths.size()) ? g.colWidths[col] : 0;
        // A width the form has not set yet keeps the widget's default.
        const int px = twips > 0 ? ToPixels(twips) : t->horizontalHeader()->defaultSectionSize();
        if (t->columnWidth(col) != px) t->setColumnWidth(col, px);
    }
    const QBrush heading = t->palette().button();
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            // Cells are stored row by row: with 3 columns, row 2, column 1 is cell 7. Where the
            // form has fewer cells than rows times columns, the rest show as empty.
            const std::size_t k = static_cast<std::size_t>(row * g.cols + col);
            const std::string& text = k < g.cells.size() ? g.cells[k] : std::string();
            QTableWidgetItem* item = t->item(row, col);
            const bool fixed = row < g.fixedRows || col < g.fixedCols;
            if (item == nullptr) {
                item = new QTableWidgetItem;
                // The table takes ownership of the item.
                t->setItem(row, col, item);
            }
            const QString qtext = QString::fromStdString(text);
            if (item->text() != qtext) item->setText(qtext);
            item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (fixed) item->setBackground(heading);
            item->setTextAlignment(Qt::AlignVCenter |
                                   (!fixed && IsNumber(text) ? Qt::AlignRight : Qt::AlignLeft));
        }
    }
    // The widget's own current cell is checked too, since a click moves it even when the form's
    // cell stays the same.
    const bool moved = before == nullptr || before->grid.row != g.row ||
                       before->grid.col != g.col || t->currentRow() != g.row ||
                       t->currentColumn() != g.col;
    if (moved && g.row < g.rows && g.col < g.cols) t->setCurrentCell(g.row, g.col);
}

void FormWindow::MirrorFocus(const FormState& s) {
    if (s.focus.empty()) return;
    QWidget* w = Widget(s.focus);
    if (w == nullptr || !w->isEnabled()) return;
    // An inactive window only remembers its focus widget, so a match there is enough; in an active
    // window the widget must also hold the application's focus.
    if (focusWidget() == w && (!isActiveWindow() || QApplication::focusWidget() == w)) return;
    ++mirroring_;
    // The reason matters as well as the counter: eventFilter takes only focus gained by mouse for
    // a user action.
    w->setFocus(Qt::OtherFocusReason);
    --mirroring_;
}

// The way to the form for all user actions. acting_ is a counter because a further action may be
// sent while Act is still running.
void FormWindow::Send(const FormAction& action) {
    if (finished_ || !built_ || mirroring_ > 0) return;
    ++acting_;
    const ActOutcome outcome = source_.Act(action);
    --acting_;
    if (outcome == ActOutcome::Failed) {
        failed_ = true;
        Finish();
        return;
    }
    if (action.kind == FormAction::Kind::Edit && outcome == ActOutcome::Done) {
        // The widget already shows the edit; only what the form made of it goes back.
        const FormState& s = source_.State();
        // With the form's version taken as already shown, Mirror sees no change of selection and
        // leaves the caret where the typing put it. The text is still compared with the widget.
        for (std::size_t i = 0; i < shown_.size() && i < s.controls.size(); ++i)
            if (shown_[i].name == action.control) shown_[i] = s.controls[i];
    }
    // Runs after a refusal as well, so an edit or a toggled option the form did not take is undone
    // in the widget.
    Mirror();
    if (source_.State().closed) Finish();
}

void FormWindow::Finish() {
    if (finished_) return;
    // Set before done(), so that events caused by the closing find the window finished and send
    // nothing more. The result is Accepted even after a failure, which only failed_ tells.
    finished_ = true;
    done(QDialog::Accepted);
}

// With no control (index below 0) the key is treated as on a label, so it is never left to a
// widget.
int FormWindow::KeyCode(int index, const QKeyEvent& e) const {
    const ControlKind kind =
        index < 0 ? ControlKind::Label : shown_[static_cast<std::size_t>(index)].kind;
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Tab:
            return kKeyTab;
        case Qt::Key_Backtab:
            return -1;  // the forms know one focus order only
        default:
            break;
    }
    if (kind == ControlKind::TextBox) return 0;
    // Buttons, options and the grid take characters as the form decides; the widgets' own
    // arrow keys would move a selection or the focus behind the form's back.
    const QString text = e.text();
    // "a" gives 97. An arrow key has no text and Ctrl+A gives a control character below 32, so
    // both are dropped.
    if (!text.isEmpty() && text.front().unicode() >= kKeySpace) return text.front().unicode();
    return e.key() == Qt::Key_Space ? kKeySpace : -1;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!built_ || finished_) return QDialog::eventFilter(watched, event);
    const int index = watched == this ? -1 : IndexOf(watched);
    if (watched != this && index < 0) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const int code = KeyCode(index, *key);
            if (code == 0) return false;
            if (code > 0) {
                FormAction a = MakeAction(
                    FormAction::Kind::Key,
                    index < 0 ? std::string() : shown_[static_cast<std::size_t>(index)].name);
                a.key = code;
                // An action without a control name means the focused control; if the form has
                // none, the key is swallowed.
                if (index < 0 && source_.State().focus.empty()) return true;
                Send(a);
            }
            return true;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A button's own Space would press it a second time on release.
            return key->key() == Qt::Key_Space && index >= 0 &&
                   shown_[static_cast<std::size_t>(index)].kind != ControlKind::TextBox;
        }
        case QEvent::FocusIn: {
            const auto* focus = static_cast<QFocusEvent*>(event);
            // Only focus gained by mouse is the user's choice to report; Tab goes to the form as a
            // key, and the focus it sets comes back through MirrorFocus.
            if (index < 0 || mirroring_ > 0 || focus->reason() != Qt::MouseFocusReason) break;
            const Control& c = shown_[static_cast<std::size_t>(index)];
            if (source_.State().focus == c.name) break;
            if (c.kind != ControlKind::TextBox) {
                // A press moves the focus at once; the click, if it comes, follows on release.
                Send(MakeAction(FormAction::Kind::Focus, c.name));
                break;
            }
            // Text boxes have no click signal connected, so gaining the focus by mouse is what
            // counts as their click. A press in the box that already has the form's focus sends
            // nothing.
            Send(MakeAction(FormAction::Kind::Click, c.name));
            // The widget places its caret after the focus; the form's selection wins.
            QTimer::singleShot(0, this, [this, index] {
                if (finished_ || static_cast<std::size_t>(index) >= shown_.size()) return;
                ApplySelection(widgets_[static_cast<std::size_t>(index)],
                               shown_[static_cast<std::size_t>(index)]);
            });
            break;
        }
        // The filter sees the release before the grid does. The zero timer lets the grid handle it
        // first, including its cellClicked, and mirrors after that.
        case QEvent::MouseButtonRelease:
            // A click that the form did not take (a heading cell) must not leave the widget's
            // own current cell behind.
            if (index >= 0 && shown_[static_cast<std::size_t>(index)].kind == ControlKind::Grid)
                QTimer::singleShot(0, this, [this] { Mirror(); });
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Keys no widget took: the dialog's own Enter and Esc handling stays out of the form's way.
    event->accept();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!built_ || mirroring_ > 0 || finished_) return;
    const FormState& s = source_.State();
    if (!s.sizable) return;
    const int tpp = TwipsPerPixel();
    const int w = width() * tpp, h = height() * tpp;
    // Sizes are compared in pixels, so that rounding alone is not reported as a resize: at 15
    // twips per pixel a form width of 3005 is 200 pixels, which would read back as 3000.
    if (ToPixels(s.clientWidth) == width() && ToPixels(s.clientHeight) == height()) return;
    FormAction a = MakeAction(FormAction::Kind::Resize);
    a.width = w;
    a.height = h;
    Send(a);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The close box only asks the form. If the form closes or fails, Send has set finished_ by the
    // time it returns and the event is accepted; otherwise the window stays open.
    if (!finished_ && built_) Send(MakeAction(FormAction::Kind::CloseBox));
    if (finished_ || !built_)
        event->accept();
    else
        event->ignore();
}

}  // namespace pelmora::uiqt
