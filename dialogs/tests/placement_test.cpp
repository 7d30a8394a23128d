#include "dialogs/ZelOptModule120.h"

#include <ostream>

#include <gtest/gtest.h>

#include "ui/RecordingUiPort.h"

namespace pelmora::ZelOptModule120 {
namespace {

// A window whose outer size is 1000 x 600 twips.
ui::FormDesign Outer(int width, int height) {
    return {"W",
            "",
            width - ui::FrameWidthTwips(ui::BorderStyle::FixedDialog),
            height - ui::FrameHeightTwips(ui::BorderStyle::FixedDialog),
            ui::BorderStyle::FixedDialog,
            {"F", 9},
            {}};
}

struct PlaceCase {
    const char* name;
    int cursorX, cursorY;  // pixels
    bool read;
    int anchor;
    int width, height;  // outer, twips
    double x, y;        // expected left and top, twips
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlaceCase> {};

// The screen: 1024 x 768 pixels of 15 twips, so 15360 x 11520 twips.
TEST_P(Placement, PutsTheWindowAtTheCursorWithinTheScreen) {
    const PlaceCase& c = GetParam();
    ui::RecordingUiPort port;
    ui::ScopedUiPort guard(port);
    port.SetScreen({1024, 768, 15, 15});
    port.SetCursor({c.cursorX, c.cursorY, c.read});
    const ui::FormModel form(Outer(c.width, c.height));
    ASSERT_EQ(form.outerWidth(), c.width);
    double x = -1, y = -1;
    PlaceFormAtCursor(form, x, y, c.anchor);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // Top-left corner at the cursor.
        PlaceCase{"Anchor0", 100, 200, true, 0, 1000, 600, 1500, 3000},
        // Centred below the cursor; at the screen's corner the centring is clamped to 0.
        PlaceCase{"Anchor1", 100, 200, true, 1, 1000, 600, 1000, 3000},
        PlaceCase{"Anchor1AtTheCorner", 0, 0, true, 1, 1000, 600, 0, 0},
        PlaceCase{"Anchor2", 100, 200, true, 2, 1000, 600, 500, 3000},
        PlaceCase{"Anchor4", 100, 200, true, 4, 1000, 600, 1000, 2700},
        PlaceCase{"Anchor8", 100, 200, true, 8, 1000, 600, 500, 2400},
        // Near the right and bottom edges the window is pushed back to end on them.
        PlaceCase{"RightAndBottomEdges", 1020, 760, true, 1, 1000, 600, 14360, 10920},
        // Larger than the screen: the right (bottom) clamp comes last and wins.
        PlaceCase{"WiderAndHigherThanTheScreen", 10, 10, true, 0, 20000, 12000, -4640, -480},
        // A failed read places as if the cursor were at the top-left corner.
        PlaceCase{"CursorNotRead", 500, 500, false, 0, 1000, 600, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CursorPosTwips, ScalesByTheScreensTwipsPerPixelAndReportsTheRead) {
    ui::RecordingUiPort port;
    ui::ScopedUiPort guard(port);
    port.SetScreen({1280, 1024, 12, 10});
    port.SetCursor({100, 50, true});
    double x = 0, y = 0;
    EXPECT_NE(CursorPosTwips(x, y), 0);
    EXPECT_EQ(x, 1200);
    EXPECT_EQ(y, 500);
    port.SetCursor({100, 50, false});
    EXPECT_EQ(CursorPosTwips(x, y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace pelmora::ZelOptModule120
