/*
 * Implements a window class that paints a grid of text cells with fixed heading rows and columns.
 * CreateGridWindow attaches a GridView to the window, and ShowGridState then copies the caller's
 * state into it and adjusts the scroll bars. GridProc paints from that copy, scrolls it and
 * reports a click on a cell through the callback without moving the current cell; that changes
 * with the next ShowGridState. The view belongs to the window and is deleted with WM_NCDESTROY.
 */
#include "ui-win32/GridWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "text/platform/windows/WideText.h"
#include "ui-win32/WindowClasses.h"

namespace pelmora::uiwin32 {
namespace {

constexpr int kDefaultColumnPixels = 64;  // a column the form has not sized yet
constexpr int kMargin = 2;

// What one grid window keeps between messages. widths needs an entry for every column of state, as
// the layout functions index it without a check; ShowGridState sets both together.
struct GridView {
    ui::GridState state;
    std::vector<int> widths;  // pixels
    // Borrowed from whoever sent WM_SETFONT; null means the stock GUI font.
    HFONT font = nullptr;
    int rowHeight = 18;
    // Both positions count from the first row or column after the fixed ones: with one fixed row,
    // topRow 2 puts row 3 under the heading.
    int topRow = 0;  // first scrollable row and column in view
    int leftCol = 0;
    bool focused = false;
    std::function<void(int, int)> onCell;
};

// Null before CreateGridWindow has stored the view and again after WM_NCDESTROY.
GridView* ViewOf(HWND w) {
    return reinterpret_cast<GridView*>(GetWindowLongPtrW(w, GWLP_USERDATA));
}

// True when strtod reads the text to its end: "12.5" is a number, "12 kg" is not. Empty text needs
// its own test, since there the end is reached at once.
bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Left edges of the columns as shown (fixed ones first, then from leftCol), and the same for
// rows; a scrolled-out column or row has -1.
std::vector<int> ColumnEdges(const GridView& v) {
    // With widths of 64, one fixed column and leftCol 2, the edges are 0, -1, -1, 64: columns 1
    // and 2 are scrolled out and column 3 follows the heading directly.
    std::vector<int> x(static_cast<std::size_t>(v.state.cols), -1);
    int at = 0;
    for (int c = 0; c < v.state.cols; ++c) {
        if (c >= v.state.fixedCols && c < v.state.fixedCols + v.leftCol) continue;
        x[static_cast<std::size_t>(c)] = at;
        at += v.widths[static_cast<std::size_t>(c)];
    }
    return x;
}

std::vector<int> RowEdges(const GridView& v) {
    std::vector<int> y(static_cast<std::size_t>(v.state.rows), -1);
    int at = 0;
    for (int r = 0; r < v.state.rows; ++r) {
        if (r >= v.state.fixedRows && r < v.state.fixedRows + v.topRow) continue;
        y[static_cast<std::size_t>(r)] = at;
        at += v.rowHeight;
    }
    return y;
}

// Gives an empty rectangle for a cell outside the grid or scrolled out. A rectangle may still
// reach beyond the client area, as nothing is clipped here.
RECT CellRectOf(const GridView& v, int row, int col) {
    if (row < 0 || row >= v.state.rows || col < 0 || col >= v.state.cols) return {};
    const int x = ColumnEdges(v)[static_cast<std::size_t>(col)];
    const int y = RowEdges(v)[static_cast<std::size_t>(row)];
    if (x < 0 || y < 0) return {};
    return {x, y, x + v.widths[static_cast<std::size_t>(col)], y + v.rowHeight};
}

// How many scrollable rows (columns) fit after the fixed ones.
int VisibleRows(HWND w, const GridView& v) {
    RECT r;
    GetClientRect(w, &r);
    // Counts whole rows: a client height of 200 with one fixed row of 18 leaves 182, so 10 rows.
    // The minimum of 1 keeps paging and scrolling into view working in a tiny window.
    return std::max(1, static_cast<int>(r.bottom - v.state.fixedRows * v.rowHeight) / v.rowHeight);
}

int VisibleCols(HWND w, const GridView& v) {
    RECT r;
    GetClientRect(w, &r);
    int room = static_cast<int>(r.right);
    for (int c = 0; c < v.state.fixedCols && c < v.state.cols; ++c)
        room -= v.widths[static_cast<std::size_t>(c)];
    int n = 0;
    // Columns differ in width, so the count depends on leftCol. With 236 pixels left and columns
    // of 64, three fit and the fourth would need 20 more.
    for (int c = v.state.fixedCols + v.leftCol; c < v.state.cols; ++c) {
        room -= v.widths[static_cast<std::size_t>(c)];
        if (room < 0) break;
        ++n;
    }
    return std::max(1, n);
}

// Brings the scroll positions into range and then shows them in the bars. To be called after a
// change of state, font, size or position.
void UpdateScrollBars(HWND w, GridView& v) {
    const int rows = std::max(0, v.state.rows - v.state.fixedRows);
    const int cols = std::max(0, v.state.cols - v.state.fixedCols);
    // Rows stop when the last page is full, but columns may scroll until only the last one
    // remains. leftCol is clamped before VisibleCols starts counting from it.
    v.topRow = std::clamp(v.topRow, 0, std::max(0, rows - VisibleRows(w, v)));
    v.leftCol = std::clamp(v.leftCol, 0, std::max(0, cols - 1));
    SCROLLINFO si{sizeof si,
                  SIF_ALL | SIF_DISABLENOSCROLL,
                  0,
                  std::max(0, rows - 1),
                  static_cast<UINT>(VisibleRows(w, v)),
                  v.topRow,
                  0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    si.nMax = std::max(0, cols - 1);
    si.nPage = static_cast<UINT>(VisibleCols(w, v));
    si.nPos = v.leftCol;
    SetScrollInfo(w, SB_HORZ, &si, TRUE);
}

void MeasureRows(HWND w, GridView& v) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, v.font ? v.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    // Four pixels are added to the font height, with 16 as the minimum: a height of 13 gives 17,
    // one of 11 gives 16.
    v.rowHeight = std::max(16, static_cast<int>(tm.tmHeight) + 4);
}

void Paint(HWND w, GridView& v) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT client;
    GetClientRect(w, &client);
    // Covers the whole client area, because WM_ERASEBKGND leaves the background to this function.
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    HGDIOBJ oldFont = SelectObject(dc, v.font ? v.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const std::vector<int> xs = ColumnEdges(v), ys = RowEdges(v);
    for (int r = 0; r < v.state.rows; ++r) {
        if (ys[static_cast<std::size_t>(r)] < 0 || ys[static_cast<std::size_t>(r)] > client.bottom)
            continue;
        for (int c = 0; c < v.state.cols; ++c) {
            if (xs[static_cast<std::size_t>(c)] < 0 ||
                xs[static_cast<std::size_t>(c)] > client.right)
                continue;
            const RECT cell = CellRectOf(v, r, c);
            const bool fixed = r < v.state.fixedRows || c < v.state.fixedCols;
            const bool current = r == v.state.row && c == v.state.col;
            // A fixed cell keeps the heading colour even when it is the current one.
            const int colour = fixed ? COLOR_BTNFACE : current ? COLOR_HIGHLIGHT : COLOR_WINDOW;
            FillRect(dc, &cell, GetSysColorBrush(colour));
            MoveToEx(dc, cell.left, cell.bottom - 1, nullptr);
            LineTo(dc, cell.right - 1, cell.bottom - 1);
            // LineTo leaves out its end point, so the line goes one pixel further to include the
            // top of the cell.
            LineTo(dc, cell.right - 1, cell.top - 1);
            const std::string& text = v.state.Cell(r, c);
            SetTextColor(dc,
                         GetSysColor(current && !fixed ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT inner{cell.left + kMargin, cell.top, cell.right - kMargin - 1, cell.bottom - 1};
            std::wstring wide = windows::Widen(text);
            // Numbers are set to the right only in data cells; a number in a heading stays on the
            // left.
            const UINT align = !fixed && IsNumber(text) ? DT_RIGHT : DT_LEFT;
            DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &inner,
                      align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (current && v.focused) {
                RECT frame{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
                DrawFocusRect(dc, &frame);
            }
        }
    }
    // The old objects go back first: a pen must not be deleted while it is selected into a device
    // context.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, oldFont);
    EndPaint(w, &ps);
}

void Scroll(HWND w, GridView& v, int bar, WPARAM wp) {
    // A reference into the view, so the changes below take effect directly and UpdateScrollBars
    // can clamp them.
    int& pos = bar == SB_VERT ? v.topRow : v.leftCol;
    const int page = bar == SB_VERT ? VisibleRows(w, v) : VisibleCols(w, v);
    switch (LOWORD(wp)) {
        case SB_LINEUP:
            --pos;
            break;
        case SB_LINEDOWN:
            ++pos;
            break;
        case SB_PAGEUP:
            pos -= page;
            break;
        case SB_PAGEDOWN:
            pos += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The message itself carries only 16 bits of the thumb's position; GetScrollInfo gives
            // all 32.
            SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(w, bar, &si);
            pos = si.nTrackPos;
            break;
        }
        case SB_TOP:
            pos = 0;
            break;
        case SB_BOTTOM:
            // Deliberately too large, to be cut by UpdateScrollBars: 100 scrollable rows with 10
            // visible end at 90.
            pos = 1 << 20;
            break;
        // Other codes, such as the end of scrolling, change nothing and need no repaint.
        default:
            return;
    }
    pos = std::max(0, pos);
    UpdateScrollBars(w, v);
    InvalidateRect(w, nullptr, TRUE);
}

LRESULT CALLBACK GridProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    GridView* v = ViewOf(w);
    if (v == nullptr) return DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            Paint(w, *v);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            v->font = reinterpret_cast<HFONT>(wp);
            // The row height comes first, since the scroll bars are computed from it.
            MeasureRows(w, *v);
            UpdateScrollBars(w, *v);
            if (LOWORD(lp)) InvalidateRect(w, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(v->font);
        case WM_GETDLGCODE:
            // Keeps the dialog manager from using arrow keys and characters to move between
            // controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SIZE:
            UpdateScrollBars(w, *v);
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            Scroll(w, *v, msg == WM_VSCROLL ? SB_VERT : SB_HORZ, wp);
            return 0;
        case WM_MOUSEWHEEL:
            // Only the direction counts: a delta of 120 and one of 240 both move by one row.
            Scroll(w, *v, SB_VERT, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? SB_LINEUP : SB_LINEDOWN);
            return 0;
        case WM_LBUTTONDOWN: {
            // The coordinates are signed 16-bit values, hence the casts.
            const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            // Starts after the fixed cells, so headings never report a click. Scrolled-out cells
            // have empty rectangles and cannot contain the point.
            for (int r = v->state.fixedRows; r < v->state.rows; ++r) {
                for (int c = v->state.fixedCols; c < v->state.cols; ++c) {
                    const RECT cell = CellRectOf(*v, r, c);
                    if (PtInRect(&cell, at)) {
                        // The handler may end the form: nothing of the view is used after.
                        const std::function<void(int, int)> onCell = v->onCell;
                        onCell(r, c);
                        return 0;
                    }
                }
            }
            return 0;  // a heading or the space beyond the cells
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            v->focused = msg == WM_SETFOCUS;
            InvalidateRect(w, nullptr, FALSE);
            // An own window class must send this notice itself; the form's WM_COMMAND handling
            // then treats the grid like an edit box that got the focus.
            if (msg == WM_SETFOCUS)
                SendMessageW(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), EN_SETFOCUS),
                             reinterpret_cast<LPARAM>(w));
            return 0;
        // The last message a window receives. The pointer is cleared before the view is deleted,
        // so ViewOf cannot return a dangling one.
        case WM_NCDESTROY:
            SetWindowLongPtrW(w, GWLP_USERDATA, 0);
            delete v;
            return DefWindowProcW(w, msg, wp, lp);
        default:
            return DefWindowProcW(w, msg, wp, lp);
    }
}

void RegisterGridClass() {
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = GridProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = kGridClass;
    EnsureWindowClass(wc);
}

}  // namespace

HWND CreateGridWindow(HWND parent, int id, DWORD style,
                      std::function<void(int row, int col)> onCell) {
    RegisterGridClass();
    HWND w = CreateWindowExW(WS_EX_CLIENTEDGE, kGridClass, L"", style, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), BinderInstance(),
                             nullptr);
    if (w == nullptr) return nullptr;
    // Made only once the window exists, so a failed creation leaves nothing to free. Messages
    // during creation found no view and got the default treatment.
    auto* v = new GridView;
    v->onCell = std::move(onCell);
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(v));
    MeasureRows(w, *v);
    return w;
}

void ShowGridState(HWND grid, const ui::GridState& state, int ppiX) {
    GridView* v = ViewOf(grid);
    if (v == nullptr) return;
    // Must be worked out before the old state is overwritten.
    const bool moved = state.row != v->state.row || state.col != v->state.col;
    v->state = state;
    // Columns without a width, or with one of zero or less, keep the default. Others are converted
    // from twips: 1440 at 96 pixels per inch give 96.
    v->widths.assign(static_cast<std::size_t>(state.cols), kDefaultColumnPixels);
    for (int c = 0; c < state.cols && c < static_cast<int>(state.colWidths.size()); ++c) {
        const int twips = state.colWidths[static_cast<std::size_t>(c)];
        if (twips > 0)
            v->widths[static_cast<std::size_t>(c)] =
                static_cast<int>(std::lround(twips * ppiX / 1440.0));
    }
    UpdateScrollBars(grid, *v);
    // Only a changed current cell is scrolled into view; otherwise a refresh would undo the user's
    // scrolling.
    if (moved && state.row >= state.fixedRows && state.col >= state.fixedCols) {
        // The current cell in view.
        const int row = state.row - state.fixedRows, col = state.col - state.fixedCols;
        const int rows = VisibleRows(grid, *v);
        if (row < v->topRow) v->topRow = row;
        // Makes the row the last visible one: row 12 with 10 visible rows gives topRow 3, showing
        // 3 to 12.
        if (row >= v->topRow + rows) v->topRow = row - rows + 1;
        if (col < v->leftCol) v->leftCol = col;
        // Advances one column at a time, because the number that fits changes with leftCol. It
        // ends at col at the latest, as at least one column counts as visible.
        while (col >= v->leftCol + VisibleCols(grid, *v) && v->leftCol < col)
            ++v->leftCol;
        UpdateScrollBars(grid, *v);
    }
    InvalidateRect(grid, nullptr, TRUE);
}

std::wstring GridCellText(HWND grid, int row, int col) {
    const GridView* v = ViewOf(grid);
    if (v == nullptr || row < 0 || row >= v->state.rows || col < 0 || col >= v->state.cols)
        return {};
    return windows::Widen(v->state.Cell(row, col));
}

POINT GridCurrentCell(HWND grid) {
    const GridView* v = ViewOf(grid);
    // x holds the column and y the row; -1 in both means the window has no view.
    return v ? POINT{v->state.col, v->state.row} : POINT{-1, -1};
}

RECT GridCellRect(HWND grid, int row, int col) {
    const GridView* v = ViewOf(grid);
    if (v == nullptr) return {};
    RECT client, cell = CellRectOf(*v, row, col), shown{};
    GetClientRect(grid, &client);
    // Cuts the cell down to its visible part; the result is empty when the cell is scrolled out or
    // lies beyond the client area.
    IntersectRect(&shown, &cell, &client);
    return shown;
}

}  // namespace pelmora::uiwin32
