// The results table as a real window: the grid shows the headings, the points and the
// current cell; a mouse click on a cell makes it current and puts its text into the edit
// box; Enter there writes the cell; a click on a heading changes nothing; scrolling brings
// the last rows into view, where they can be clicked; 続行 closes the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/CommandState.h"
#include "results/frmGrid.h"
#include "ui-win32/GridWindow.h"
#include "ui-win32/tests/WindowDriver.h"

namespace pelmora::testing {
namespace {

constexpr int kPoints = 30;  // more rows than the grid shows at once

// Gives the point in the same coordinates as the rectangle; halves are cut off, which still lies
// inside any cell that is not empty.
POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The steps use an empty rectangle from GridCellRect as the sign that a cell is scrolled out of
// view, so this must be checked before a click is aimed at its centre.
bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The current cell comes back as a POINT with the column in x and the row in y, the reverse of
// this function's argument order.
void ExpectCurrent(HWND grid, int row, int col) {
    const POINT at = uiwin32::GridCurrentCell(grid);
    EXPECT_EQ(at.y, row);
    EXPECT_EQ(at.x, col);
}

TEST(ResultsTableWindow, CellClicksEditingHeadingsAndScrollingGoThroughTheForm) {
    ResetCommandStateForTests();
    CommandState& s = GetCommandState();
    // Every point gets values of its own, so a mixed-up row shows: k = 2 gives "P2", 102, 202, 2
    // and 4.
    for (int k = 1; k <= kPoints; ++k)
        s.points.push_back({"P" + std::to_string(k), 100.0 + k, 200.0 + k, k * 1.0, k * 2.0});
    // The count is held apart from the vector and has to be set along with it.
    s.pointCount = kPoints;
    HWND host = MakeHostWindow();
    ASSERT_NE(host, nullptr);
    WindowPort port(host);
    ui::ScopedUiPort scoped(port);
    frmGrid table;
    auto grid = [](HWND form) { return uiwin32::ControlWindow(form, "grd1"); };
    auto edit = [](HWND form) { return uiwin32::ControlWindow(form, "txtEdit"); };
    const std::wstring last = L"P" + std::to_wstring(kPoints);
    std::vector<WindowDriver::Step> steps = {
        [&](HWND form) {
            HWND g = grid(form);
            ASSERT_NE(g, nullptr);
            // Row 0 holds the headings and column 0 the row numbers, so the first point stands in
            // row 1 and the first cell that can be current is (1, 1).
            EXPECT_EQ(uiwin32::GridCellText(g, 0, 1), L"測点名");
            EXPECT_EQ(uiwin32::GridCellText(g, 1, 0), L"1");
            EXPECT_EQ(uiwin32::GridCellText(g, 1, 1), L"P1");
            EXPECT_EQ(uiwin32::GridCellText(g, kPoints, 1), last);
            ExpectCurrent(g, 1, 1);
            LOGFONTW lf{};
            auto font = reinterpret_cast<HFONT>(SendMessageW(g, WM_GETFONT, 0, 0));
            ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
            EXPECT_STREQ(lf.lfFaceName, L"ＭＳ ゴシック");
            EXPECT_EQ(lf.lfCharSet, 128);
            EXPECT_TRUE(IsEmpty(uiwin32::GridCellRect(g, kPoints, 1))) << "out of view at first";
            PostClickAt(g, Centre(uiwin32::GridCellRect(g, 2, 1)));
        },
        [&](HWND form) {
            ExpectCurrent(grid(form), 2, 1);
            EXPECT_EQ(GetFocus(), edit(form));
            EXPECT_EQ(TextOf(edit(form)), L"P2");
            DWORD from = 0, to = 0;
            SendMessageW(edit(form), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
            EXPECT_EQ(from, 0u);
            EXPECT_EQ(to, 2u) << "the whole text selected";
            // The whole text is selected, so typing replaces it: the box holds "Q9" and not "P2Q9"
            // when Enter comes.
            PostChars(edit(form), L"Q9");
            PostKey(edit(form), VK_RETURN);
        },
        [&](HWND form) {
            EXPECT_EQ(uiwin32::GridCellText(grid(form), 2, 1), L"Q9");
            PostClickAt(grid(form), Centre(uiwin32::GridCellRect(grid(form), 0, 3)));
            SendMessageW(grid(form), WM_VSCROLL, SB_BOTTOM, 0);
        },
        [&](HWND form) {
            // Neither the click on the heading nor the scrolling may move the current cell from
            // the one clicked before.
            ExpectCurrent(grid(form), 2, 1);
            const RECT cell = uiwin32::GridCellRect(grid(form), kPoints, 1);
            ASSERT_FALSE(IsEmpty(cell)) << "scrolled into view";
            // With the last row in view the first one must be gone, which shows that the grid
            // scrolled and did not just grow.
            EXPECT_TRUE(IsEmpty(uiwin32::GridCellRect(grid(form), 1, 1)));
            PostClickAt(grid(form), Centre(cell));
        },
        [&](HWND form) {
            // The click was aimed at a place on the screen, so the grid has to add its scroll
            // position to arrive at row 30.
            ExpectCurrent(grid(form), kPoints, 1);
            EXPECT_EQ(TextOf(edit(form)), last);
            SendMessageW(uiwin32::ControlWindow(form, "cmdOK"), BM_CLICK, 0, 0);
        },
    };
    {
        WindowDriver driver(L"測定結果一覧", steps);
        ui::ShowModal(table);
        EXPECT_EQ(driver.stepsRun(), steps.size());
    }
    // Grid row 2 is points[1], because the vector starts at 0 and the grid has the heading row
    // above the points.
    EXPECT_EQ(s.points[1].name, "Q9") << "the name column writes the point";
    EXPECT_EQ(s.continueMeasuring, kFlagTrue);
    EXPECT_TRUE(IsWindowEnabled(host));
    // There is no fixture here, so the test destroys its own host window, after the table that it
    // owned has closed.
    DestroyWindow(host);
}

}  // namespace
}  // namespace pelmora::testing
