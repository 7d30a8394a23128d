// The start dialog as a real window: built from its model (captions, options, fonts, size),
// driven by window messages (clicks, typed characters, Tab, Esc, Enter, Space, the close
// box),
// read back from the windows, and modal over its owner, which is enabled again on every way
// out, an error of a handler included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "command/CommandState.h"
#include "control/RuntimeError.h"
#include "control/testing/CaretForm.h"
#include "dialogs/BComDlg.h"
#include "ui-win32/FormWindow.h"
#include "ui-win32/tests/WindowDriver.h"

namespace pelmora::testing {
namespace {

constexpr const wchar_t* kStartCaption = L"Pelmora（測量用）";

// Gives each test a freshly reset command state and a host window to own the dialog, with helpers
// that look controls up by name in the open form.
class StartDialogWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The command state is reached through a global accessor, so flags left by an earlier test
        // would otherwise still be set here.
        ResetCommandStateForTests();
        host_ = MakeHostWindow();
        // A fatal failure here skips the test body, but TearDown still runs; DestroyWindow then
        // gets a null handle and merely fails.
        ASSERT_NE(host_, nullptr);
    }
    void TearDown() override { DestroyWindow(host_); }

    // Returns a handle, so it cannot use ASSERT_NE, which needs a void function. A missing control
    // is reported by its name and the step goes on with null.
    HWND Item(HWND form, const char* name) {
        HWND w = uiwin32::ControlWindow(form, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    bool Checked(HWND form, const char* name) {
        return SendMessageW(Item(form, name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // IsWindowVisible also looks at the parents, so this is true only while the form and every
    // window around the control are shown as well.
    bool Shown(HWND form, const char* name) { return IsWindowVisible(Item(form, name)) != FALSE; }
    // To be called once the modal run is over. The search goes by class with no title, so a form
    // window left open under another caption fails it too.
    void ExpectOwnerBack() {
        EXPECT_TRUE(IsWindowEnabled(host_));
        EXPECT_EQ(FindWindowW(uiwin32::kFormClass, nullptr), nullptr) << "the window is gone";
    }

    HWND host_ = nullptr;
};

// Twips are 1/1440 inch: at 96 pixels per inch, 3840 twips are 3840 * 96 / 1440 = 256 pixels and
// 3390 are 226. Dividing by 1440.0 keeps the fraction for lround.
int Px(int twips, int ppi) {
    return static_cast<int>(std::lround(twips * ppi / 1440.0));
}

TEST_F(StartDialogWindow, ShowsTheDesignAndTakesClicksTypingAndKeysAsTheFormsActions) {
    // ShowModal takes its port from CurrentUiPort(), so the scope must be set up before the call.
    // The port is declared first and therefore outlives the scope that refers to it.
    WindowPort port(host_);
    ui::ScopedUiPort scoped(port);
    BComDlg dlg;
    // Lives outside the steps because one step stores the handle and the next one compares with
    // it.
    HWND tabbedFrom = nullptr;
    std::vector<WindowDriver::Step> steps = {
        [&](HWND form) {
            EXPECT_FALSE(IsWindowEnabled(host_)) << "the owner is disabled while modal";
            EXPECT_EQ(GetWindow(form, GW_OWNER), host_);
            EXPECT_EQ(TextOf(Item(form, "Frame1")), L"原点指示方法");
            EXPECT_EQ(TextOf(Item(form, "Cancel")), L"ｷｬﾝｾﾙ");
            EXPECT_TRUE(Checked(form, "Op1"));
            EXPECT_FALSE(Checked(form, "Op2"));
            EXPECT_TRUE(Checked(form, "Op3"));
            EXPECT_FALSE(Checked(form, "Op4"));
            EXPECT_TRUE(Shown(form, "Text1"));
            EXPECT_EQ(GetFocus(), Item(form, "OK")) << "the first of the Tab order";
            EXPECT_TRUE(SendMessageW(Item(form, "OK"), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
            RECT client;
            GetClientRect(form, &client);
            // The design gives the size of the client area, so the frame and the caption must not
            // be counted in.
            EXPECT_EQ(client.right, Px(3840, uiwin32::PixelsPerInchX()));
            EXPECT_EQ(client.bottom, Px(3390, uiwin32::PixelsPerInchY()));
            LOGFONTW lf{};
            auto font =
                reinterpret_cast<HFONT>(SendMessageW(Item(form, "Text1"), WM_GETFONT, 0, 0));
            ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
            EXPECT_STREQ(lf.lfFaceName, L"ＭＳ Ｐゴシック");
            EXPECT_EQ(lf.lfCharSet, 128);
            // 9 points are 180 twips, 12 pixels at 96 per inch. The minus sign asks for the height
            // of the characters rather than of the whole cell.
            EXPECT_EQ(lf.lfHeight, -Px(9 * 20, uiwin32::PixelsPerInchY()));
            // The font the system chose: the test desktop puts the IPA fonts for the designs'.
            HDC dc = GetDC(form);
            HGDIOBJ old = SelectObject(dc, font);
            // The first call, with no buffer, returns only the size needed. The names follow the
            // structure in the same block, so a plain OUTLINETEXTMETRICW would be too small.
            std::vector<char> metrics(GetOutlineTextMetricsW(dc, 0, nullptr));
            auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
            ASSERT_GT(metrics.size(), sizeof(OUTLINETEXTMETRICW));
            GetOutlineTextMetricsW(dc, static_cast<UINT>(metrics.size()), otm);
            // The form's font must be out of the device context before the context is released.
            SelectObject(dc, old);
            ReleaseDC(form, dc);
            // otmpFullName is declared as a pointer but holds a byte offset from the start of the
            // structure, so it is added to the buffer's address.
            const std::wstring full(reinterpret_cast<const wchar_t*>(
                metrics.data() + reinterpret_cast<std::uintptr_t>(otm->otmpFullName)));
            EXPECT_EQ(full.rfind(L"IPAPGothic", 0), 0u) << "the full name starts with the family";
            EXPECT_EQ(otm->otmTextMetrics.tmCharSet, 128) << "a Japanese face";
            // SendMessageW returns only when the click has been handled; the next step looks at
            // what it did to the whole group.
            SendMessageW(Item(form, "Op4"), BM_CLICK, 0, 0);
        },
        [&](HWND form) {
            EXPECT_TRUE(Checked(form, "Op4"));
            EXPECT_FALSE(Checked(form, "Op3")) << "the form clears the group's other option";
            EXPECT_FALSE(Shown(form, "Text1")) << "manual names need no prefix";
            // Going back to Op3 shows that the prefix box returns, and the typing in the next
            // steps needs it visible.
            SendMessageW(Item(form, "Op3"), BM_CLICK, 0, 0);
        },
        [&](HWND form) {
            EXPECT_TRUE(Checked(form, "Op3"));
            EXPECT_TRUE(Shown(form, "Text1"));
            PostClick(Item(form, "Text1"));
            PostChars(Item(form, "Text1"), L"ｱ7");
        },
        [&](HWND form) {
            EXPECT_EQ(GetFocus(), Item(form, "Text1")) << "focused by the mouse";
            EXPECT_EQ(TextOf(Item(form, "Text1")), L"ｱ7");
            tabbedFrom = GetFocus();
            PostKey(GetFocus(), VK_TAB);
        },
        [&](HWND form) {
            // After the prefix the Tab order wraps to OK, unless help is at hand.
            HWND help = Item(form, "cmdHelp");
            EXPECT_EQ(GetFocus(), IsWindowEnabled(help) ? help : Item(form, "OK"));
            EXPECT_NE(GetFocus(), tabbedFrom);
            // The start dialog has no cancel button: Esc leaves it open.
            PostKey(GetFocus(), VK_ESCAPE);
        },
        [&](HWND form) {
            EXPECT_TRUE(IsWindowVisible(form));
            SendMessageW(Item(form, "Cancel"), BM_CLICK, 0, 0);
        },
    };
    {
        // The driver must exist before ShowModal, which does not return until the form is closed;
        // without its steps nobody would close the dialog. The block ends the driver before the
        // results are read.
        WindowDriver driver(kStartCaption, steps);
        ui::ShowModal(dlg);
        // Checks that the dialog did not close early, which would leave the later steps and their
        // expectations unrun.
        EXPECT_EQ(driver.stepsRun(), steps.size());
    }
    EXPECT_TRUE(dlg.closed());
    // The model keeps UTF-8 while the window has UTF-16: the same two characters are four bytes
    // here and two units there.
    EXPECT_EQ(dlg.control("Text1").text, "ｱ7") << "the model has what the window shows";
    EXPECT_EQ(GetCommandState().startDialogAccepted, kFlagFalse);
    ExpectOwnerBack();
}

TEST_F(StartDialogWindow, EveryWayOutCancelsAndGivesTheOwnerBack) {
    struct Way {
        const char* what;
        // A plain function pointer, so the lambdas may capture nothing; that is why they call
        // ControlWindow themselves instead of the fixture's Item.
        void (*leave)(HWND form);
    };
    const Way ways[] = {
        {"Enter on Cancel",
         [](HWND form) { PostKey(uiwin32::ControlWindow(form, "Cancel"), VK_RETURN); }},
        {"Space on Cancel",
         [](HWND form) { PostKey(uiwin32::ControlWindow(form, "Cancel"), VK_SPACE); }},
        {"a click on Cancel",
         [](HWND form) { SendMessageW(uiwin32::ControlWindow(form, "Cancel"), BM_CLICK, 0, 0); }},
        {"the close box", [](HWND form) { PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        WindowPort port(host_);
        ui::ScopedUiPort scoped(port);
        // A new dialog for each way, since Open throws on a form that has been opened before.
        BComDlg dlg;
        {
            WindowDriver driver(kStartCaption, {way.leave});
            ui::ShowModal(dlg);
            EXPECT_EQ(driver.stepsRun(), 1u);
        }
        EXPECT_TRUE(dlg.closed());
        EXPECT_EQ(GetCommandState().startDialogAccepted, kFlagFalse);
        ExpectOwnerBack();
    }
}

TEST_F(StartDialogWindow, AHandlersErrorEndsTheRunAndIsThrownWithTheOwnerBack) {
    // Enter presses OK, whose handler needs the host the test does not give.
    WindowPort port(host_);
    ui::ScopedUiPort scoped(port);
    BComDlg dlg;
    // No click is needed first: the focus starts on OK, so Enter sent to the focused window
    // presses it. The driver stands outside the try block to be readable after the error.
    WindowDriver driver(kStartCaption, {[](HWND) { PostKey(GetFocus(), VK_RETURN); }});
    try {
        ui::ShowModal(dlg);
        // Reached only if ShowModal returns normally, which would mean that the handler's error
        // was lost on its way out of the message handling.
        ADD_FAILURE() << "OK without a host must fail";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrObjectNotSet);
    }
    EXPECT_EQ(driver.stepsRun(), 1u);
    ExpectOwnerBack();
}

TEST_F(StartDialogWindow, SelectionBeyondTheBasicPlaneLandsOnTheSameCharacters) {
    WindowPort port(host_);
    ui::ScopedUiPort scoped(port);
    CaretForm caret;
    const std::vector<WindowDriver::Step> steps = {
        [&](HWND form) { SendMessageW(Item(form, "select"), BM_CLICK, 0, 0); },
        [&](HWND form) {
            HWND box = Item(form, "box");
            EXPECT_EQ(TextOf(box), L"\U0001F600測量");
            DWORD from = 0, to = 0;
            SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
            // The edit box counts UTF-16 units and the model counts characters. The emoji is one
            // character but two units, so the selection of 測量, characters 1 to 3, reads as 2 to 4
            // here.
            EXPECT_EQ(from, 2u);
            EXPECT_EQ(to, 4u);
            PostMessageW(form, WM_CLOSE, 0, 0);
        },
    };
    {
        WindowDriver driver(L"caret", steps);
        ui::ShowModal(caret);
        EXPECT_EQ(driver.stepsRun(), steps.size());
    }
    EXPECT_TRUE(caret.closed());
    ExpectOwnerBack();
}

}  // namespace
}  // namespace pelmora::testing
