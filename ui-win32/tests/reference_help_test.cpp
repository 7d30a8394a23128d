// The reference dialog and the help window as real windows: typed into, walked with Enter,
// validated by OK, resized, and read back from the windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command/CommandState.h"
#include "dialogs/HelpDlg.h"
#include "dialogs/HelpFile.h"
#include "dialogs/frmPos1.h"
#include "ui-win32/FormWindow.h"
#include "ui-win32/tests/WindowDriver.h"

namespace pelmora::testing {
namespace {

// Shared by the dialog and the help tests: a reset command state and a host window for each test,
// and helpers to find and fill controls.
class FormWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCommandStateForTests();
        host_ = MakeHostWindow();
        ASSERT_NE(host_, nullptr);
    }
    void TearDown() override { DestroyWindow(host_); }

    static HWND Item(HWND form, const char* name) {
        HWND w = uiwin32::ControlWindow(form, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Replaces a box's text as a user would: select everything, then type.
    static void TypeOver(HWND box, const std::wstring& text) {
        // The range from 0 to -1 means the whole text to an edit control; the first character
        // typed then replaces it all.
        PostMessageW(box, EM_SETSEL, 0, -1);
        PostChars(box, text);
    }

    HWND host_ = nullptr;
};

using ReferenceDialogWindow = FormWindowTest;

TEST_F(ReferenceDialogWindow, EnterChecksEachNumberAndOkStopsAtTheFirstEmptyBox) {
    // Set before the dialog is created and shown, because the method decides which of its boxes
    // can be used.
    GetCommandState().referenceMethod = 2;
    WindowPort port(host_);
    ui::ScopedUiPort scoped(port);
    frmPos1 dlg;
    std::vector<WindowDriver::Step> steps = {
        [&](HWND form) {
            EXPECT_FALSE(IsWindowVisible(Item(form, "txtAng"))) << "no angle with two points";
            EXPECT_TRUE(IsWindowEnabled(Item(form, "txtX2")));
            PostClick(Item(form, "txtName1"));
            PostChars(Item(form, "txtName1"), L"基1");
            PostKey(Item(form, "txtName1"), VK_RETURN);
        },
        [&](HWND form) {
            EXPECT_EQ(TextOf(Item(form, "txtName1")), L"基1") << "Enter is not typed";
            EXPECT_EQ(GetFocus(), Item(form, "txtX"));
            // Not a number because of the letter, so Enter must bring up a message and keep the
            // focus here.
            PostChars(Item(form, "txtX"), L"1a");
            PostKey(Item(form, "txtX"), VK_RETURN);
        },
        [&](HWND form) {
            // A fatal check, as the next line reads the first message and would run past the end
            // of an empty list.
            ASSERT_EQ(port.messages().size(), 1u);
            EXPECT_EQ(port.messages()[0].text, "数字を入力してください");
            EXPECT_EQ(GetFocus(), Item(form, "txtX")) << "the focus stays in the wrong box";
            // The box still holds the rejected "1a", so the new number has to replace the text and
            // not be added to it.
            TypeOver(Item(form, "txtX"), L"-12.5");
            PostKey(Item(form, "txtX"), VK_RETURN);
        },
        [&](HWND form) {
            EXPECT_EQ(GetFocus(), Item(form, "txtY"));
            PostChars(Item(form, "txtY"), L"30");
            PostKey(Item(form, "txtY"), VK_RETURN);
        },
        [&](HWND form) {
            EXPECT_EQ(GetFocus(), Item(form, "txtName2")) << "method 2 goes on to point 2";
            // Point 1 is complete and point 2 untouched, so OK has to stop at the missing X of
            // point 2.
            SendMessageW(Item(form, "cmdOK"), BM_CLICK, 0, 0);
        },
        [&](HWND form) {
            ASSERT_EQ(port.messages().size(), 2u);
            EXPECT_EQ(port.messages()[1].text, "既知点2 X座標を入力してください");
            EXPECT_TRUE(IsWindowVisible(form)) << "the dialog stays open";
            // A click is needed before each of these boxes, since no Enter is pressed here to
            // carry the focus on.
            PostClick(Item(form, "txtX2"));
            PostChars(Item(form, "txtX2"), L"7");
            PostClick(Item(form, "txtY2"));
            PostChars(Item(form, "txtY2"), L"8.25");
        },
        [&](HWND form) {
            EXPECT_EQ(GetFocus(), Item(form, "txtY2"));
            EXPECT_EQ(TextOf(Item(form, "txtX2")), L"7");
            SendMessageW(Item(form, "cmdOK"), BM_CLICK, 0, 0);
        },
    };
    {
        WindowDriver driver(L"原点座標入力", steps);
        ui::ShowModal(dlg);
        EXPECT_EQ(driver.stepsRun(), steps.size());
    }
    const CommandState& s = GetCommandState();
    EXPECT_EQ(s.referenceDialogAccepted, kFlagTrue);
    EXPECT_EQ(s.knownName1, "基1");
    // These are the typed texts after conversion to numbers; the rejected "1a" has left no trace
    // in them.
    EXPECT_DOUBLE_EQ(s.knownX1, -12.5);
    EXPECT_DOUBLE_EQ(s.knownY1, 30);
    EXPECT_DOUBLE_EQ(s.knownX2, 7);
    EXPECT_DOUBLE_EQ(s.knownY2, 8.25);
    // Still the two messages from before: the second OK raised none, although the name of point 2
    // was never filled in.
    EXPECT_EQ(port.messages().size(), 2u);
    EXPECT_TRUE(IsWindowEnabled(host_));
}

TEST_F(ReferenceDialogWindow, MethodOneDisablesPointTwoAndCancelWritesFalse) {
    GetCommandState().referenceMethod = 1;
    WindowPort port(host_);
    ui::ScopedUiPort scoped(port);
    frmPos1 dlg;
    WindowDriver driver(L"原点座標入力", {[&](HWND form) {
                            EXPECT_TRUE(IsWindowVisible(Item(form, "txtAng")));
                            // The frame itself is checked. In the model a disabled container makes
                            // the controls inside it unusable too, whatever their own setting.
                            EXPECT_FALSE(IsWindowEnabled(Item(form, "Frame2")));
                            EXPECT_EQ(TextOf(Item(form, "Frame2")), L"既知点 2");
                            SendMessageW(Item(form, "cmdCansel"), BM_CLICK, 0, 0);
                        }});
    ui::ShowModal(dlg);
    EXPECT_EQ(driver.stepsRun(), 1u);
    // Cancel must write the flag and not just leave it, so that the command can tell a refusal
    // from its result.
    EXPECT_EQ(GetCommandState().referenceDialogAccepted, kFlagFalse);
}

// Adds a temporary help folder to the host window, so that the dialog reads a file written by the
// test.
class HelpWindow : public FormWindowTest {
  protected:
    void SetUp() override {
        FormWindowTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / "pelmora-help-window";
        std::filesystem::create_directories(folder_);
        SetHelpFolderForTests(folder_.string());
    }
    void TearDown() override {
        // The setting is changed before the folder is deleted, so it does not go on naming a
        // folder that is gone. The base class comes last, the reverse of SetUp.
        SetHelpFolderForTests("");
        // Deletes the folder with everything in it, so its name must stay one that belongs to this
        // test alone.
        std::filesystem::remove_all(folder_);
        FormWindowTest::TearDown();
    }
    std::filesystem::path folder_;
};

TEST_F(HelpWindow, ShowsTheFileFollowsResizingAndClosesWithItsButton) {
    {
        // "操作方法" and half-width "ｶﾅ" in code page 932, on two lines.
        std::ofstream out(folder_ / L"操作方法.txt", std::ios::binary);
        // Binary mode writes \r\n as it stands; text mode on Windows would make it \r\r\n. The
        // block closes the stream, so the file is complete before the dialog reads it.
        out << "\x91\x80\x8d\xec\x95\xfb\x96\x40\r\n\xb6\xc5\r\n";
    }
    WindowPort port(host_);
    ui::ScopedUiPort scoped(port);
    HelpDlg dlg;
    // Filled by the first step and compared in the second, so it has to outlive both.
    RECT before{};
    std::vector<WindowDriver::Step> steps = {
        [&](HWND form) {
            EXPECT_EQ(TextOf(Item(form, "Comment")), L"操作方法\r\nｶﾅ\r\n");
            EXPECT_EQ(GetFocus(), Item(form, "HClose"));
            GetWindowRect(Item(form, "HClose"), &before);
            RECT r;
            GetWindowRect(form, &r);
            // The window grows by 100 by 60 pixels and, with SWP_NOMOVE, keeps its place.
            // GetWindowRect gives screen coordinates, so any shift of the button comes from the
            // new layout alone.
            SetWindowPos(form, nullptr, 0, 0, r.right - r.left + 100, r.bottom - r.top + 60,
                         SWP_NOMOVE | SWP_NOZORDER);
        },
        [&](HWND form) {
            RECT after;
            GetWindowRect(Item(form, "HClose"), &after);
            EXPECT_EQ(after.left - before.left, 100) << "the button keeps to the corner";
            EXPECT_EQ(after.top - before.top, 60);
            // Esc goes to the focused button and has to end the run, as ShowModal returns only
            // after the form has closed.
            PostKey(GetFocus(), VK_ESCAPE);
        },
    };
    {
        WindowDriver driver(L"Pelmora ﾍﾙﾌﾟ", steps);
        ui::ShowModal(dlg);
        EXPECT_EQ(driver.stepsRun(), steps.size());
    }
    EXPECT_TRUE(dlg.closed());
    // A message here would mean that the dialog complained about the help file instead of showing
    // it.
    EXPECT_TRUE(port.messages().empty());
}

}  // namespace
}  // namespace pelmora::testing
