// The generic binder: a Qt dialog built from a form's state, one widget a control, each
// named after its control (objectName) and placed in pixels from its twips. Widget events
// become the form's user actions (clicks, Enter / Esc / Tab and the other keys a form
// takes, text edits, focus by mouse, cell clicks, resizing, the close box) and after every
// action the form's state is mirrored back: texts, captions, places, visibility, enabled
// state, option values, selections, the grid's cells and current cell, and the focus. The
// binder knows no form: every rule lives in the form.
//
// Text boxes are edited by the widget itself (caret moves, deletion, pasting, input
// methods) and the form gets the edited text; the keys a form reacts to (Enter, Esc, Tab)
// go to the form instead of the widget.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui-qt/FormSource.h"

class QTableWidget;

namespace pelmora::uiqt {

class FormWindow final : public QDialog {
    Q_OBJECT

  public:
    explicit FormWindow(FormSource& source, QWidget* parent = nullptr);
    ~FormWindow() override;

    // Shows the form modally; returns when it has closed or its handling of an action failed.
    void RunModal();
    bool failed() const { return failed_; }

    // The widget of a control; nullptr for a name the form does not have.
    QWidget* Widget(const std::string& name) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build();
    void Mirror();
    void MirrorWindow(const FormState& s, bool first);
    void MirrorControl(std::size_t i, const ui::Control& c, bool first);
    void ApplySelection(QWidget* w, const ui::Control& c);
    void MirrorGrid(QTableWidget* t, const ui::Control& c, const ui::Control* before);
    void MirrorFocus(const FormState& s);
    void Send(const FormAction& action);
    void Finish();
    // The control a widget (or its viewport) stands for; -1 for none.
    int IndexOf(QObject* object) const;
    // The character code of a key the form takes from a widget of that control; 0 to leave
    // the key to the widget, -1 to drop it.
    int KeyCode(int index, const QKeyEvent& event) const;

    FormSource& source_;
    std::vector<QWidget*> widgets_;   // design order
    std::vector<ui::Control> shown_;  // the controls as last mirrored
    FormState window_;                // the window as last mirrored (controls unused)
    bool built_ = false;
    bool finished_ = false;
    bool failed_ = false;
    int mirroring_ = 0;  // widget changes made by the mirror are not user actions
    int acting_ = 0;     // an action is running (nested windows may be open above)
};

}  // namespace pelmora::uiqt
