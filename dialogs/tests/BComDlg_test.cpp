/*
 * Drives the start dialog by clicks and keys against a recording host and ui port, then checks the
 * controls and CommandState. The DialogTest fixture resets the shared state around each test and
 * points the help lookup at a temporary folder, so the help file exists only where a test writes
 * it. Tests open the dialog directly, except the help test, which needs nested modal runs and
 * queues a step for each.
 */
#include "dialogs/BComDlg.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/CurrentEntity.h"
#include "dialogs/tests/DialogFixture.h"

namespace pelmora::testing {
namespace {

using StartDialog = DialogTest;

TEST_F(StartDialog, OpensCentredBelowTheCursorWithTheDesignsChoicesAndResetsTheOutcome) {
    ui.SetCursor({400, 300, true});
    // Set to true first, so the check below passes only if opening really resets it.
    state().startDialogAccepted = kFlagTrue;
    BComDlg dlg;
    dlg.Open();
    EXPECT_EQ(state().startDialogAccepted, kFlagFalse);
    // At 15 twips per pixel the cursor lies at (6000, 4500). Anchor 1 takes off half the outer
    // width and leaves the top at the cursor.
    EXPECT_DOUBLE_EQ(dlg.left(), 400 * 15 - dlg.outerWidth() / 2.0);
    EXPECT_DOUBLE_EQ(dlg.top(), 300 * 15);
    EXPECT_EQ(dlg.caption(), "Pelmora（測量用）");
    EXPECT_TRUE(dlg.control("Op1").value);
    EXPECT_TRUE(dlg.control("Op3").value);
    EXPECT_EQ(dlg.focus(), "OK");
    // Each option group appears once, with its selected button, so Op2 and Op4 are absent. Op3 has
    // the higher tab index of its pair, 7, but still comes before Text1 with 8.
    EXPECT_EQ(dlg.FocusOrder(), (std::vector<std::string>{"OK", "Cancel", "Op1", "Op3", "Text1"}))
        << "the help button is off: there is no help file";
}

TEST_F(StartDialog, HelpButtonIsEnabledOnlyWhenTheHelpFileExists) {
    {
        BComDlg dlg;
        dlg.Open();
        EXPECT_FALSE(dlg.control("cmdHelp").enabled);
    }
    // A folder also makes stat succeed, so this case depends on the directory test in
    // HelpFileExists.
    std::filesystem::create_directory(folder.File("操作方法.txt"));
    {
        BComDlg dlg;
        dlg.Open();
        EXPECT_FALSE(dlg.control("cmdHelp").enabled) << "a folder of that name is no file";
    }
    std::filesystem::remove(folder.File("操作方法.txt"));
    WriteBytes(folder.File("操作方法.txt"), "help\r\n");
    // A new dialog is needed for each case, because the file is looked for only while loading.
    BComDlg dlg;
    dlg.Open();
    EXPECT_TRUE(dlg.control("cmdHelp").enabled);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StartDialog, NamingOptionsShowAndHideThePrefixBoxButNotItsCaption) {
    BComDlg dlg;
    dlg.Open();
    dlg.Click("Op4");
    EXPECT_FALSE(dlg.control("Text1").visible);
    EXPECT_TRUE(dlg.control("Label1").visible);
    // Op2 belongs to the other group; clicking it must not bring the hidden box back.
    dlg.Click("Op2");
    EXPECT_FALSE(dlg.control("Text1").visible) << "the reference options change nothing";
    dlg.Click("Op3");
    EXPECT_TRUE(dlg.control("Text1").visible);
}

// One path through the dialog up to OK. Clicks are split into two lists because the prefix can be
// typed only while Text1 is visible: Op4 may follow the typing, or be undone by Op3 before it.
struct AcceptCase {
    const char* name;
    std::vector<const char*> clicks;  // before the prefix is typed
    const char* prefix;               // typed into Text1 while it is visible
    std::vector<const char*> clicksAfter;
    int16_t method, naming;
    const char* storedPrefix;
};
// GoogleTest finds this by its name and prints the case name in failure messages instead of the
// raw bytes.
void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

class StartDialogOk : public DialogTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(StartDialogOk, StoresTheChoicesAndTheHostsTextStyle) {
    const AcceptCase& c = GetParam();
    BComDlg dlg;
    dlg.Open();
    for (const char* click : c.clicks)
        dlg.Click(click);
    dlg.TypeText("Text1", c.prefix);
    for (const char* click : c.clicksAfter)
        dlg.Click(click);
    dlg.Click("OK");
    EXPECT_TRUE(dlg.closed());
    EXPECT_EQ(state().startDialogAccepted, kFlagTrue);
    EXPECT_EQ(state().referenceMethod, c.method);
    EXPECT_EQ(state().namingMode, c.naming);
    EXPECT_EQ(state().namePrefix, c.storedPrefix);
    // Compares the whole list, so a second style read or another host request would fail here as
    // well.
    EXPECT_EQ(host.numbers(), std::vector<int32_t>{237}) << "the current text style read";
    // Stops the test at a null pointer, which the next line would dereference.
    ASSERT_NE(currentEntity(), nullptr);
    EXPECT_EQ(currentEntity()->id, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StartDialogOk,
    ::testing::Values(AcceptCase{"Defaults", {}, "", {}, 1, 0, ""},
                      AcceptCase{"TwoPointsWithPrefix", {"Op2"}, "A", {}, 2, 0, "A"},
                      AcceptCase{"PrefixAsTyped", {}, " P-", {}, 1, 0, " P-"},
                      // Typed, then hidden by choosing typed names: no prefix is stored.
                      AcceptCase{"TypedNamesDropThePrefix", {}, "Q", {"Op4"}, 1, 1, ""},
                      AcceptCase{"BackToAutomatic", {"Op4", "Op3"}, "R", {}, 1, 0, "R"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartDialog, OkBeginsANewSeriesOfPoints) {
    // Vector and counter start out in agreement, so the test shows that both are reset.
    state().points.resize(3);
    state().pointCount = 3;
    BComDlg dlg;
    dlg.Open();
    dlg.PressKey("Text1", ui::kKeyEnter);  // Enter presses the default button, OK
    EXPECT_EQ(state().startDialogAccepted, kFlagTrue);
    EXPECT_TRUE(state().points.empty());
    EXPECT_EQ(state().pointCount, 0);

    // At the first start there is no store yet: nothing fails, nothing changes.
    ResetCommandStateForTests();
    // Set again after the reset, because Accept throws when there is no host.
    state().host = &control;
    BComDlg first;
    first.Open();
    first.Click("OK");
    EXPECT_EQ(state().pointCount, 0);
    EXPECT_EQ(state().startDialogAccepted, kFlagTrue);
}

TEST_F(StartDialog, CancelAndEscapeChangeNothingButTheOutcome) {
    // Values that OK would replace with 1 and an empty prefix, so an unwanted store would show.
    state().referenceMethod = 2;
    state().namePrefix = "keep";
    BComDlg dlg;
    dlg.Open();
    dlg.Click("Op4");
    // The design gives the Cancel button no cancel flag, so Escape finds no button to press.
    dlg.PressKey("Op4", ui::kKeyEscape);
    EXPECT_FALSE(dlg.closed()) << "ｷｬﾝｾﾙ is not the cancel button";
    dlg.Click("Cancel");
    EXPECT_TRUE(dlg.closed());
    EXPECT_EQ(state().startDialogAccepted, kFlagFalse);
    EXPECT_EQ(state().referenceMethod, 2);
    EXPECT_EQ(state().namePrefix, "keep");
    // Only Accept talks to the host, so cancelling must leave no recorded event.
    EXPECT_TRUE(host.events().empty());
}

TEST_F(StartDialog, EveryOpeningStartsFromTheDesign) {
    {
        // This dialog is dropped with all its choices changed. The next is built from the same
        // constant design, so any trace of the first would mean shared control state.
        BComDlg dlg;
        dlg.Open();
        dlg.Click("Op2");
        dlg.TypeText("Text1", "X");
        dlg.Click("Op4");
    }
    BComDlg dlg;
    dlg.Open();
    EXPECT_TRUE(dlg.control("Op1").value);
    EXPECT_TRUE(dlg.control("Op3").value);
    EXPECT_TRUE(dlg.control("Text1").visible);
    EXPECT_EQ(dlg.control("Text1").text, "");
}

TEST_F(StartDialog, HelpOpensTheHelpWindowInFrontOfIt) {
    // The bytes are code page 932; the check on Comment below expects the same text as UTF-8.
    WriteBytes(folder.File("操作方法.txt"), "\x91\x80\x8d\xec\x95\xfb\x96\x40\r\n");
    BComDlg dlg;
    // The steps are taken in the order of the runs: the start dialog takes this one, and its click
    // on cmdHelp starts the nested run that takes the second.
    ui.QueueModal([](ui::FormModel& f) { f.Click("cmdHelp"); });  // the start dialog's run
    ui.QueueModal([&](ui::FormModel& help) {
        EXPECT_EQ(help.name(), "HelpDlg");
        EXPECT_EQ(help.control("Comment").text, "操作方法\r\n");
        EXPECT_FALSE(dlg.closed());
        help.PressKey("", ui::kKeyEscape);
    });
    ui::ShowModal(dlg);
    EXPECT_EQ(ui.modalRuns(), 2);
    EXPECT_TRUE(dlg.closed()) << "left open by its run: closed as by the close box";
    EXPECT_EQ(state().startDialogAccepted, kFlagFalse);
}

}  // namespace
}  // namespace pelmora::testing
