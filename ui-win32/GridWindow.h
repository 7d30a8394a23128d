// The grid as a window of its own, custom-drawn: the fixed heading rows and columns in the
// face colour of buttons, the cells in the window colour, the current cell as the selection
// (with a focus frame while the grid has the keyboard), scroll bars when the cells do not
// fit. The form decides everything; the window shows the state it is given and reports
// clicks on cells.
#pragma once

#include <functional>
#include <string>

#include "ui-win32/Win32.h"
#include "ui/FormModel.h"

namespace pelmora::uiwin32 {

inline constexpr const wchar_t* kGridClass = L"PelmoraGrid";

// onCell: a click on a cell that is not a heading, by row and column. The grid sends its
// parent WM_COMMAND with EN_SETFOCUS when it gets the keyboard focus, as an edit box does.
HWND CreateGridWindow(HWND parent, int id, DWORD style,
                      std::function<void(int row, int col)> onCell);

// Shows the grid's cells, column widths (twips, through ppiX) and current cell, scrolled so
// that the current cell is in view.
void ShowGridState(HWND grid, const ui::GridState& state, int ppiX);

// What the window shows: a cell's text, the current cell, and where a cell stands in the
// client area (empty when scrolled out of view).
std::wstring GridCellText(HWND grid, int row, int col);
POINT GridCurrentCell(HWND grid);  // x: column, y: row
RECT GridCellRect(HWND grid, int row, int col);

}  // namespace pelmora::uiwin32
