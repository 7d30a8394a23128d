// Whole runs of the command as a user makes them: the host's calls on the control, the
// real start dialog, reference dialog and results table driven by the scripted runner, and
// the files they write compared byte for byte.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/CommandState.h"
#include "command/UserCommand.h"
#include "control/CommandHooks.h"
#include "control/LibraryState.h"
#include "control/ZelOptCmd120.h"
#include "control/testing/RecordingHost.h"
#include "results/tests/TempDir.h"
#include "ui/ScriptedUiPort.h"

namespace pelmora::testing {
namespace {

using ui::UiAction;
using Names = std::vector<std::string>;

// Command state, control state and hooks are global, so they are set up before each test and put
// back after it. The destructor body runs before the members are destroyed, so the hooks are gone
// while the control still exists.
class CommandRun : public ::testing::Test {
  protected:
    CommandRun() {
        ResetCommandStateForTests();
        ResetControlStateForTests();
        SetCommandHooks(UserCommand::Hooks());
        host.AnswerVersion("2, 0, 2, 8");
        host.AnswerView(7);
    }
    ~CommandRun() override {
        SetCommandHooks(NoCommandHooks());
        ResetCommandStateForTests();
        ResetControlStateForTests();
    }

    CommandState& state() { return GetCommandState(); }
    // The user's actions for what the next host call opens.
    void Then(const std::vector<UiAction>& actions) { ui.Queue(actions); }
    // Answers the control's pending input request. Arguments that play no part share the zero
    // variables. Actions for a form that this call opens must be queued beforehand, since the form
    // runs inside the call. A failed ASSERT leaves this helper but not the test that called it.
    void Finish(int32_t sw, double x, double y, int32_t key) {
        int32_t m = 0, pkey = key, psw = sw, flags = 0;
        double gx = x, gy = y, d = 0;
        std::string str;
        control.ZelGCINEnd(m, m, m, m, gx, gy, d, d, d, d, d, d, psw, flags, flags, pkey, str);
        ASSERT_FALSE(ui.failure()) << *ui.failure();
        // An action left over means that an expected form or message never came, or closed too
        // early.
        EXPECT_EQ(ui.pending(), 0u) << "every action was taken";
    }
    void Pick(double x, double y) { Finish(1, x, y, 0); }
    void Secondary() { Finish(2, 0, 0, 0); }
    // Searches from the newest event back, so it gives the message of the latest input request, or
    // an empty text if there was none.
    std::string LastPrompt() const {
        for (auto it = host.events().rbegin(); it != host.events().rend(); ++it)
            if (it->number == static_cast<int32_t>(Event::ZelGCINStart))
                return std::get<std::string>(it->arg("msg"));
        return {};
    }

    // The order matters: the host takes a reference to the control and the guard one to ui, and
    // destruction runs in reverse, so each goes before what it refers to.
    TempDir dir;
    ZelOptCmd120 control;
    RecordingHost host{control};
    ui::ScriptedUiPort ui;
    ui::ScopedUiPort uiGuard{ui};
};

TEST_F(CommandRun, Method1ThroughTheFormsWritesTheSimaFile) {
    // The typed "P" becomes the start of the point names: the second point is later expected as
    // "P2".
    Then({UiAction::Type("Text1", "P"), UiAction::Click("OK")});
    control.ZelInitCommand();
    ASSERT_FALSE(ui.failure()) << *ui.failure();
    EXPECT_EQ(LastPrompt(), "原点を指示");

    // The reference dialog, walked with Enter; the angle typed as D.MMSS.
    Then({UiAction::Type("txtName1", "原点"), UiAction::Key("", 13), UiAction::Type("", "100"),
          UiAction::Key("", 13), UiAction::Type("", "200"), UiAction::Key("", 13),
          UiAction::Type("", "90"), UiAction::Key("", 13), UiAction::Click("cmdOK")});
    Pick(0, 0);
    EXPECT_EQ(state().rotationAngle, 90);
    EXPECT_EQ(state().knownName1, "原点");

    // Nothing is queued for these two picks: with this method a point gets its name without an
    // input box.
    Pick(3000, 4000);
    Pick(1000, 0);
    ASSERT_EQ(state().pointCount, 2);
    EXPECT_EQ(state().points[1].name, "P2");

    const std::string sim = dir.File("run.sim");
    // Row 2, column 1 is the name of points[1]; row 1, column 2 is the first point's X, which
    // changes in the cell and so in the file. Answer dismisses the message after saving, and cmdOK
    // lets measuring go on.
    Then({UiAction::ClickCell(2, 1), UiAction::Type("txtEdit", "測点２"),
          UiAction::Key("txtEdit", 13), UiAction::ClickCell(1, 2), UiAction::Type("txtEdit", "100"),
          UiAction::Key("txtEdit", 13), UiAction::Click("cmdSim"), UiAction::SaveAs(sim),
          UiAction::Answer(), UiAction::Click("cmdOK")});
    Secondary();
    // A byte comparison also covers the code page, the padding and the line ends.
    EXPECT_EQ(ReadBytes(sim), ReadBytes(PELMORA_GOLDEN_DIR "/run_method1.sim"));
    EXPECT_EQ(state().points[1].name, "測点２");
    EXPECT_EQ(LastPrompt(), "測定点を指示 ： ESC で終了") << "measuring goes on";

    // Key 27 is Escape. It ends the run without showing the table again, so frmGrid appears once
    // in the list below.
    Finish(0, 0, 0, 27);
    EXPECT_EQ(state().host, nullptr);
    EXPECT_EQ(ui.formsShown(), (Names{"BComDlg", "frmPos1", "frmGrid"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "保存しました");
}

TEST_F(CommandRun, Method2ThroughTheFormsWritesTheSimaFileAndTheReport) {
    Then({UiAction::Click("Op2"), UiAction::Click("Op4"), UiAction::Key("Op4", 13)});
    control.ZelInitCommand();
    ASSERT_FALSE(ui.failure()) << *ui.failure();
    EXPECT_EQ(LastPrompt(), "既知点1点目を指示");
    // The first known point opens no form; the reference dialog comes with the second pick, so its
    // actions are queued after this call.
    Pick(0, 0);

    // OK first with known point 2 missing: the dialog stays and says so.
    Then({UiAction::Type("txtName1", "BM1"), UiAction::Type("txtX", "0"),
          UiAction::Type("txtY", "0"), UiAction::Click("cmdOK"), UiAction::Answer(),
          UiAction::Type("txtName2", "BM2"), UiAction::Type("txtX2", "10"),
          UiAction::Type("txtY2", "0"), UiAction::Click("cmdOK")});
    Pick(10000, 0);
    EXPECT_EQ(ui.messages().back().text, "既知点2 X座標を入力してください");
    EXPECT_EQ(state().rotationAngle, 90);
    EXPECT_EQ(LastPrompt(), "回転角 =  90-00-00.00 ： 測定点を指示 ： ESC で終了");

    // Here each measured point asks for its name, so one input action goes before each pick.
    Then({UiAction::InputText("甲乙丙")});
    Pick(0, 5000);
    Then({UiAction::InputText("Q2")});
    Pick(3000, 4000);
    Then({UiAction::InputCancel()});
    Pick(-5000, 0);
    // The cancelled box counts as well. Its default, 3, is the running number of the third point.
    ASSERT_EQ(ui.inputs().size(), 3u);
    EXPECT_EQ(ui.inputs()[2].prompt, "測点名を入力してください");
    EXPECT_EQ(ui.inputs()[2].defaultText, "3");

    const std::string sim = dir.File("run.sim"), txt = dir.File("run.txt");
    // One queue serves two forms, because all of it happens inside the Secondary call: cmdCansel
    // closes the table, the start dialog opens again, and the last Cancel belongs to that dialog.
    Then({UiAction::Click("cmdSim"), UiAction::SaveAs(sim), UiAction::Answer(),
          UiAction::Click("cmdST"), UiAction::SaveAs(txt), UiAction::Answer(),
          UiAction::Click("cmdCansel"), UiAction::Click("Cancel")});
    Secondary();
    EXPECT_EQ(ReadBytes(sim), ReadBytes(PELMORA_GOLDEN_DIR "/run_method2.sim"));
    EXPECT_EQ(ReadBytes(txt), ReadBytes(PELMORA_GOLDEN_DIR "/run_method2.txt"));
    EXPECT_EQ(ui.formsShown(), (Names{"BComDlg", "frmPos1", "frmGrid", "BComDlg"}));
    EXPECT_EQ(state().host, nullptr) << "the start dialog was cancelled: the run ended";
}

TEST_F(CommandRun, AScriptThatDoesNotFitEndsTheRunAndSaysWhy) {
    Then({UiAction::Click("cmdOK")});  // there is no cmdOK in the start dialog
    // Called directly and not followed by Finish, which would fail the test on the very script
    // failure that is expected here.
    control.ZelInitCommand();
    ASSERT_TRUE(ui.failure());
    EXPECT_EQ(*ui.failure(),
              "cannot click cmdOK in the form BComDlg: BComDlg has no control cmdOK");
    EXPECT_EQ(state().host, nullptr) << "trapped as any error up to the first request";
}

}  // namespace
}  // namespace pelmora::testing
