// What the desktop window tells and keeps for the surveyor around the measurement itself:
// the status bar, the questions before work is dropped, undo and redo, the labels' size and
// the live survey coordinates.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"

namespace zelsim::gui {
namespace {

using Window = Measurement;

TEST_F(Window, StatusBarClaimsNoEndWhileTheStartDialogIsOpen) {
    const std::string ended = "コマンドは終了しました（F5 で再開始）";
    auto startDialog = [&](const char* button) {
        return [=, this](QWidget& w) {
            EXPECT_EQ(Prompt(), "") << "the command runs its start dialog";
            ClickOn(w, button);
        };
    };
    // The first start, then F5 while the command waits for a pick.
    driver.Expect("BComDlg", startDialog("OK"));
    window.StartCommand();
    EXPECT_EQ(Prompt(), "原点を指示");
    driver.Expect("BComDlg", startDialog("Cancel"));
    action("actionRestart")->trigger();
    EXPECT_EQ(Prompt(), ended);
    driver.Expect("BComDlg", startDialog("Cancel"));
    window.StartCommand();
    EXPECT_EQ(Prompt(), ended);
}

}  // namespace
}  // namespace zelsim::gui
