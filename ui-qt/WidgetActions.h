// A user's actions on the widgets of an open window, as events the widgets receive the way
// a user's would: typing through the input method (any text, Japanese included), clicks,
// keys, a click on a grid cell. For runs without a user; each finds the widget by its
// object name and returns false when the window has no such widget.
#pragma once

#include <QString>

class QWidget;

namespace pelmora::uiqt {

// Focuses the text box and replaces its whole text with what the input method commits.
bool TypeInto(QWidget& window, const QString& name, const QString& text);
// Clicks a button or an option button.
bool ClickOn(QWidget& window, const QString& name);
// A key press and release (Qt key code) in the widget, or in the window for an empty name.
bool PressKey(QWidget& window, const QString& name, int qtKey);
// In a file dialog of Qt's own (not the desktop's): types the path into its file name box
// and presses its accept button.
bool ChooseFile(QWidget& dialog, const QString& path);
// A mouse click in the middle of a grid cell.
bool ClickGridCell(QWidget& window, const QString& name, int row, int col);

}  // namespace pelmora::uiqt
