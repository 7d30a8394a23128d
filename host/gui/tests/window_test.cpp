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

TEST_F(Window, LabelsAreLegibleWhenTheWholeDrawingIsFitted) {
    StartMeasuring();
    ClickNear(kCorners[0]);
    const auto labels = Written(EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    // The example site (46 x 30.5 m) is a 1:200 drawing: 2.5 mm text on the sheet.
    EXPECT_DOUBLE_EQ(labels[0]->style.height(), 500);
    EXPECT_GE(labels[0]->style.height() * window.view().scale(), 8) << "pixels when fitted";
}

TEST_F(Window, LabelHeightFromTheOptionAndTheViewMenu) {
    window.SetLabelHeight(800);
    StartMeasuring();
    ClickNear(kCorners[0]);
    driver.Expect("LabelHeightDialog", [](QWidget& w) {
        auto* d = qobject_cast<QInputDialog*>(&w);
        ASSERT_NE(d, nullptr);
        EXPECT_DOUBLE_EQ(d->doubleValue(), 800) << "the dialog offers the height in force";
        d->setDoubleValue(300);
        QTest::keyClick(&w, Qt::Key_Return);
    });
    action("actionLabelHeight")->trigger();
    ClickNear(kCorners[1]);
    const auto labels = Written(EntityKind::Text);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_DOUBLE_EQ(labels[0]->style.height(), 800);
    EXPECT_DOUBLE_EQ(labels[1]->style.height(), 300) << "labels written after the change";
    // The option stays for the next drawing opened.
    ASSERT_TRUE(window.OpenDrawing(ZELSIM_EXAMPLES "/site.dxf"));
    EXPECT_DOUBLE_EQ(window.session().drawing().textStyle.height(), 300);
}

}  // namespace
}  // namespace zelsim::gui
