/*
 * Checks the help window and the file behind it. The window tests use the DialogTest fixture,
 * write the file's bytes into its temporary folder and read back text, placement, messages and
 * layout. The two HelpFile tests do without the fixture: one compares the built help file with its
 * source, the other checks the folder used when no test folder is set.
 */
#include "dialogs/HelpDlg.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/HelpFile.h"
#include "dialogs/tests/DialogFixture.h"
#include "results/Cp932.h"

namespace pelmora::testing {
namespace {

using HelpWindow = DialogTest;

// "操作方法" and "ｶﾅ" (half-width) in code page 932, on two lines.
const std::string kHelpBytes = "\x91\x80\x8d\xec\x95\xfb\x96\x40\r\n\xb6\xc5\r\n";

TEST_F(HelpWindow, ShowsTheHelpFileAtTheCursorWithItsLineBreaks) {
    WriteBytes(folder.File("操作方法.txt"), kHelpBytes);
    ui.SetCursor({20, 30, true});
    HelpDlg dlg;
    dlg.Open();
    EXPECT_EQ(dlg.control("Comment").text, "操作方法\r\nｶﾅ\r\n");
    // 20 x 15 = 300 and 30 x 15 = 450: anchor 0 puts the top-left corner at the cursor without a
    // shift.
    EXPECT_DOUBLE_EQ(dlg.left(), 300);
    EXPECT_DOUBLE_EQ(dlg.top(), 450);
    EXPECT_EQ(dlg.caption(), "Pelmora ﾍﾙﾌﾟ");
    EXPECT_EQ(dlg.control("Comment").font.name, "ＭＳ Ｐゴシック");
    // The text box has a font of its own, 9.75 points, where the form's is 9.
    EXPECT_EQ(dlg.control("Comment").font.points, 9.75);
    EXPECT_TRUE(dlg.control("Comment").multiLine);
    // HClose comes second in the design table but has tab index 0, which decides the first focus.
    EXPECT_EQ(dlg.focus(), "HClose");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(HelpWindow, AnUnreadableFileShowsAnEmptyTextAndSaysWhy) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file; "" with folder: a folder of that name
        bool folderOfThatName;
        const char* reason;
    };
    // In the second case 0x81 opens a two-byte character and 0x20 cannot complete it. The readable
    // "ok" before it is dropped too, as the empty Comment shows.
    const Case cases[] = {
        {"Missing", nullptr, false, "ファイルがありません"},
        {"NotShiftJis", "ok\x81\x20", false, "シフトJISの文字として読めない内容があります"},
        {"Folder", nullptr, true, "同名のフォルダがあります"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("操作方法.txt");
        // The case before may have left a file or a folder under this name; remove_all clears
        // either and accepts that nothing is there.
        std::filesystem::remove_all(path);
        if (c.bytes) WriteBytes(path, c.bytes);
        if (c.folderOfThatName) std::filesystem::create_directory(path);
        // A port for each case, so the count of one message below covers this case alone.
        ui::RecordingUiPort port;
        ui::ScopedUiPort guard(port);
        HelpDlg dlg;
        dlg.Open();
        EXPECT_EQ(dlg.control("Comment").text, "");
        // Must hold before messages()[0] is read, hence ASSERT and not EXPECT.
        ASSERT_EQ(port.messages().size(), 1u);
        EXPECT_EQ(port.messages()[0].text,
                  "ヘルプファイルを読み込めませんでした\r\n" + path + "\r\n" + c.reason);
        EXPECT_EQ(port.messages()[0].icon, ui::MsgIcon::Exclamation);
        EXPECT_FALSE(dlg.closed()) << "the window still opens";
    }
}

// A client size and the layout expected from it, all in the form's own units. The button's left is
// width - 1295 and its top height - 395; the text is width - 160 by height - 555. For 12000 x 9000
// that gives 10705, 8605, 11840 and 8445.
struct ResizeCase {
    const char* name;
    int width, height;                    // client area
    int buttonLeft, buttonTop;            // HClose
    int textLeft, textTop, textW, textH;  // Comment
};
void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpResize : public DialogTest, public ::testing::WithParamInterface<ResizeCase> {};

// The edge lies at a computed size of 0: width 161 leaves 1 and is used, while width 160 leaves 0,
// so the text box keeps the 6935 it got at opening. Height 555 does the same for the 6555.
TEST_P(HelpResize, ButtonKeepsItsCornerAndTheTextFillsTheRest) {
    const ResizeCase& c = GetParam();
    HelpDlg dlg;
    dlg.Open();
    dlg.ResizeClient(c.width, c.height);
    const ui::Control& button = dlg.control("HClose");
    const ui::Control& text = dlg.control("Comment");
    EXPECT_EQ(button.left, c.buttonLeft);
    EXPECT_EQ(button.top, c.buttonTop);
    // The button only moves; its size stays that of the design in each case.
    EXPECT_EQ(button.width, 1215);
    EXPECT_EQ(button.height, 315);
    EXPECT_EQ(text.left, c.textLeft);
    EXPECT_EQ(text.top, c.textTop);
    EXPECT_EQ(text.width, c.textW);
    EXPECT_EQ(text.height, c.textH);
}

// The first layout, at opening, gives the design's client area 7095 x 7110: 6935 x 6555.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HelpResize,
    ::testing::Values(ResizeCase{"AsDesigned", 7095, 7110, 5800, 6715, 80, 80, 6935, 6555},
                      ResizeCase{"Larger", 12000, 9000, 10705, 8605, 80, 80, 11840, 8445},
                      ResizeCase{"JustWideEnough", 161, 7110, -1134, 6715, 80, 80, 1, 6555},
                      // Too narrow or too low: the box keeps its size, the button moves.
                      ResizeCase{"TooNarrow", 160, 7110, -1135, 6715, 80, 80, 6935, 6555},
                      ResizeCase{"TooLow", 7095, 555, 5800, 160, 80, 80, 6935, 6555}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindow, EnterAndEscapeBothClose) {
    for (int key : {ui::kKeyEnter, ui::kKeyEscape}) {
        // Built anew for each key, since the first key press already closes the window.
        HelpDlg dlg;
        dlg.Open();
        // Sent to the multi-line text box, where Enter must still press the default button and not
        // act as a line break.
        dlg.PressKey("Comment", key);
        EXPECT_TRUE(dlg.closed()) << key;
    }
}

TEST(HelpFile, TheBuiltFileIsTheHelpTextInCodePage932WithCrLf) {
    const std::string bytes = ReadBytes(PELMORA_BUILT_HELP_FILE);
    const std::string source = ReadBytes(PELMORA_HELP_SOURCE);
    // Without this, an empty built file would match an empty source and pass.
    ASSERT_FALSE(bytes.empty());
    std::string expected;
    for (char c : source) {
        // Puts a CR before each LF, so "a\n" becomes "a\r\n"; the source is therefore expected to
        // have plain LF line ends.
        if (c == '\n') expected += '\r';
        expected += c;
    }
    // A failed decoding yields an empty optional, which equals no string, so it fails here too.
    EXPECT_EQ(DecodeCp932(bytes), expected);
    // With CR LF a blank line reads "\r\n\r\n"; two adjacent LFs can only come from a line end
    // without its CR.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos) << "every line ends with CR LF";
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
}

TEST(HelpFile, IsLookedUpBesideTheFileHoldingTheControl) {
    // Linked into this program, the control's own file is the program.
    const std::string program = std::filesystem::canonical("/proc/self/exe").string();
    // canonical resolves links just as realpath does in OwnLibraryFolder, so both sides name the
    // real file's folder.
    EXPECT_EQ(OwnLibraryFolder(), program.substr(0, program.rfind('/')));
    EXPECT_EQ(HelpFilePath(), OwnLibraryFolder() + "/操作方法.txt");
}

}  // namespace
}  // namespace pelmora::testing
