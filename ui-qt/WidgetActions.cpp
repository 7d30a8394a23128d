/*
 * Turns a named widget and an intended action into Qt events sent straight to that widget. Find
 * resolves the name, and Click is the shared mouse path: typing uses it to gain the focus, while
 * buttons and grid cells use it for the action itself. The events are delivered synchronously, so
 * a click that opens a modal window returns only when that window's loop has ended.
 */
#include "ui-qt/WidgetActions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace pelmora::uiqt {
namespace {

QWidget* Find(QWidget& window, const QString& name) {
    if (name.isEmpty()) return &window;
    return window.findChild<QWidget*>(name);
}

void Click(QWidget* target, QPoint at) {
    // What Qt does for a click from the window system: the focus first, by mouse.
    QWidget* focus = target->focusProxy() ? target->focusProxy() : target;
    // sendEvent does not move the focus as a real click would, so it is done here. A disabled
    // widget, or one without click focus, leaves the focus where it was. A grid's viewport passes
    // the focus to the grid through its proxy.
    if (focus->isEnabled() && (focus->focusPolicy() & Qt::ClickFocus) && !focus->hasFocus())
        focus->setFocus(Qt::MouseFocusReason);
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    // The last button argument is the state after the event: left held for the press, none for the
    // release.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

}  // namespace

bool TypeInto(QWidget& window, const QString& name, const QString& text) {
    QWidget* w = Find(window, name);
    if (w == nullptr) return false;
    if (!w->hasFocus()) {
        // As a click into the box: the window's focus rules run first.
        Click(w, QPoint(w->width() / 2, w->height() / 2));
        // Lets events queued by the change of focus run before the text is replaced.
        QApplication::processEvents();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        box->selectAll();
    else
        return false;
    // A commit replaces the selection, so selecting everything first turns it into a replacement
    // of the whole text. An empty text therefore clears the box.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w, &commit);
    return true;
}

bool ClickOn(QWidget& window, const QString& name) {
    auto* button = qobject_cast<QAbstractButton*>(Find(window, name));
    if (button == nullptr) return false;
    Click(button, QPoint(button->width() / 2, button->height() / 2));
    return true;
}

bool PressKey(QWidget& window, const QString& name, int qtKey) {
    QWidget* w = Find(window, name);
    if (w == nullptr) return false;
    // The event carries the character as well as the key code for these three keys; other keys go
    // out with an empty text.
    const QString text = qtKey == Qt::Key_Return   ? QStringLiteral("\r")
                         : qtKey == Qt::Key_Escape ? QString(QChar(27))
                         : qtKey == Qt::Key_Tab    ? QStringLiteral("\t")
                                                   : QString();
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    return true;
}

bool ChooseFile(QWidget& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (name == nullptr || buttons == nullptr) return false;
    if (!TypeInto(dialog, QStringLiteral("fileNameEdit"), path)) return false;
    for (QAbstractButton* b : buttons->buttons()) {
        // The button is found by its role, as its label can differ with the dialog's mode and
        // language. A disabled one is reported as false instead of being clicked without effect.
        if (buttons->buttonRole(b) != QDialogButtonBox::AcceptRole) continue;
        if (!b->isEnabled()) return false;
        Click(b, QPoint(b->width() / 2, b->height() / 2));
        return true;
    }
    return false;
}

bool ClickGridCell(QWidget& window, const QString& name, int row, int col) {
    auto* grid = qobject_cast<QTableWidget*>(Find(window, name));
    if (grid == nullptr || row >= grid->rowCount() || col >= grid->columnCount()) return false;
    // Scrolling comes first because visualRect gives the cell's place in the viewport as currently
    // scrolled. Rows and columns count from 0.
    grid->scrollToItem(grid->item(row, col));
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    // The viewport, not the table itself, receives the mouse events for cells, and the rectangle
    // is in its coordinates.
    Click(grid->viewport(), cell.center());
    return true;
}

}  // namespace pelmora::uiqt
