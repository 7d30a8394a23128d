// The boxes as real windows: the system's message box with every button set (each button
// there, the first the default, the answer of the one pressed), its title defaulting to the
// library's name; the input box answered by typing over the selected default text and Enter,
// or cancelled by Esc; the save dialog's filter and default extension.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui-win32/Boxes.h"
#include "ui-win32/Win32UiPort.h"
#include "ui-win32/tests/WindowDriver.h"
#include "ui/ButtonSets.h"

namespace pelmora::testing {
namespace {

using ui::MsgAnswer;
using ui::MsgButtons;

constexpr const wchar_t* kDialogClass = L"#32770";

// MessageBox blocks in its own loop, so the driver must exist before the call; its single step
// then checks the open box and presses a button. Each set gets a new driver, since a step runs
// only once.
TEST(MessageBoxWindow, ShowsEveryButtonOfTheSetWithTheFirstAsDefaultAndAnswersThePressedOne) {
    const MsgButtons sets[] = {
        MsgButtons::OK,          MsgButtons::OKCancel, MsgButtons::AbortRetryIgnore,
        MsgButtons::YesNoCancel, MsgButtons::YesNo,    MsgButtons::RetryCancel};
    HWND host = MakeHostWindow();
    uiwin32::Win32UiPort port([host] { return host; });
    for (MsgButtons set : sets) {
        const auto answers = ui::AnswersOf(set);
        // Pressing the last button of a larger set keeps the default answer from passing for the
        // pressed one.
        const MsgAnswer pressed = answers.back();
        SCOPED_TRACE(static_cast<int>(set));
        // The caption doubles as the check of the default title: with another title the step would
        // never find the box, and the watchdog would end the process.
        WindowDriver driver(
            L"Pelmora", {[&](HWND box) {
                EXPECT_EQ(GetWindow(box, GW_OWNER), host);
                for (MsgAnswer a : answers) {
                    // The answers' numeric values serve as the control ids of the box's buttons.
                    HWND button = GetDlgItem(box, static_cast<int>(a));
                    ASSERT_NE(button, nullptr) << static_cast<int>(a);
                    const bool isDefault =
                        SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON;
                    EXPECT_EQ(isDefault, a == ui::DefaultAnswer(set)) << static_cast<int>(a);
                }
                // The click makes the button notify the box, which ends the modal loop and lets
                // MessageBox return.
                SendMessageW(GetDlgItem(box, static_cast<int>(pressed)), BM_CLICK, 0, 0);
            }},
            30000, kDialogClass);
        EXPECT_EQ(port.MessageBox("続行しますか", std::nullopt, ui::MsgIcon::Question, set),
                  pressed);
        EXPECT_EQ(driver.stepsRun(), 1u);
    }
    // A modal box disables its owner while it is up, so the host must be enabled again afterwards.
    EXPECT_TRUE(IsWindowEnabled(host));
    DestroyWindow(host);
}

TEST(InputBoxWindow, TypingOverTheDefaultAndEnterAnswersAndEscCancels) {
    struct Case {
        const wchar_t* typed;
        WPARAM key;
        std::optional<std::string> answer;
    };
    // In the first case A7 replaces the selected 3, so the answer is A7 and not 3A7; in the second
    // the typed x is dropped and no answer comes back.
    const Case cases[] = {{L"A7", VK_RETURN, "A7"}, {L"x", VK_ESCAPE, std::nullopt}};
    HWND host = MakeHostWindow();
    uiwin32::Win32UiPort port([host] { return host; });
    for (const Case& c : cases) {
        WindowDriver driver(L"点名入力", {[&](HWND box) {
                                EXPECT_EQ(TextOf(uiwin32::ControlWindow(box, "Prompt")),
                                          L"測点名を入力してください");
                                HWND edit = uiwin32::ControlWindow(box, "Text");
                                EXPECT_EQ(GetFocus(), edit);
                                EXPECT_EQ(TextOf(edit), L"3");
                                // Starts at 9, which a one-character text cannot give, so a
                                // message that fills in nothing shows up as a mismatch.
                                DWORD from = 9, to = 9;
                                SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                             reinterpret_cast<LPARAM>(&to));
                                EXPECT_EQ(from, 0u);
                                EXPECT_EQ(to, 1u) << "the default text selected";
                                // Posted rather than sent: the characters and then the key wait in
                                // the queue until this step returns to the box's loop, so Enter or
                                // Esc arrives after the text.
                                PostChars(edit, c.typed);
                                PostKey(edit, c.key);
                            }});
        EXPECT_EQ(port.InputBox("測点名を入力してください", "点名入力", "3"), c.answer);
        EXPECT_EQ(driver.stepsRun(), 1u);
    }
    EXPECT_TRUE(IsWindowEnabled(host));
    DestroyWindow(host);
}

// The extension and the offered name come from ui/SaveNames (tested there).
TEST(SaveDialog, FiltersBecomeTheDialogsList) {
    struct Case {
        const char* filter;
        std::wstring list;
    };
    using namespace std::string_literals;
    // The dialog reads its list as null-terminated strings closed by an empty one, so each bar
    // becomes a null and two nulls end the list, even for a filter without a bar. The s suffix
    // keeps the embedded nulls; a string made from a plain literal would stop at the first.
    const Case cases[] = {
        {"*.sim(*.sim)|*.sim", L"*.sim(*.sim)\0*.sim\0\0"s},
        {"txt(*.txt)|*.txt|すべて|*.*", L"txt(*.txt)\0*.txt\0すべて\0*.*\0\0"s},
        {"All|*.*", L"All\0*.*\0\0"s},
        {"Text|*.txt;*.log", L"Text\0*.txt;*.log\0\0"s},
        {"broken", L"broken\0\0"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uiwin32::SaveFilter(c.filter), c.list) << c.filter;
}

}  // namespace
}  // namespace pelmora::testing
