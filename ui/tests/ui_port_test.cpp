/*
 * Checks which port CurrentUiPort returns as ports are set and removed, how the headless and
 * recording ports answer, and what each button set offers. The pointers behind CurrentUiPort are
 * shared by the whole process, so a test that sets one must put it back before it ends. The tests
 * of RecordingUiPort call their port directly and install nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ui/ButtonSets.h"
#include "ui/RecordingUiPort.h"
#include "ui/UiPort.h"

namespace pelmora::ui {
namespace {

TEST(UiPort, HeadlessPortAcceptsBoxesAndCancelsInput) {
    // Relies on no port being set at this point, so that the headless one answers.
    UiPort& port = CurrentUiPort();
    EXPECT_EQ(port.MessageBox("t", std::nullopt, MsgIcon::Exclamation, MsgButtons::YesNo),
              MsgAnswer::Yes);
    EXPECT_EQ(port.MessageBox("t", "Pelmora", MsgIcon::None, MsgButtons::OKCancel), MsgAnswer::OK);
    EXPECT_EQ(port.InputBox("p", "t", "3"), std::nullopt);
    EXPECT_EQ(port.SaveFileDialog("t", "SIMA|*.sim", "a.sim"), std::nullopt);
    EXPECT_GT(port.GetScreenMetrics().fullScreenWidth, 0);
}

TEST(UiPort, ScopedPortIsInForceUntilItsGuardEnds) {
    RecordingUiPort outer, inner;
    {
        ScopedUiPort a(outer);
        {
            ScopedUiPort b(inner);
            EXPECT_EQ(&CurrentUiPort(), &inner);
        }
        EXPECT_EQ(&CurrentUiPort(), &outer);
    }
    // With the outer guard gone, the value from before the test is back, whatever it was.
    EXPECT_NE(&CurrentUiPort(), &outer);
    EXPECT_NE(&CurrentUiPort(), &inner);
}

TEST(UiPort, ThePlatformsPortStandsInWhenNoneIsSetAndTheHeadlessOneWithoutIt) {
    RecordingUiPort platform, script;
    SetPlatformUiPort(&platform);
    EXPECT_EQ(&CurrentUiPort(), &platform);
    // A set port wins over the platform's, which stays registered underneath and returns once the
    // set one is cleared.
    SetCurrentUiPort(&script);
    EXPECT_EQ(&CurrentUiPort(), &script);
    SetCurrentUiPort(nullptr);  // a host leaves the scripted interface
    EXPECT_EQ(&CurrentUiPort(), &platform);
    // platform is a local object, so its pointer must be cleared before the test ends or later
    // lookups would use a destroyed port.
    SetPlatformUiPort(nullptr);
    EXPECT_NE(&CurrentUiPort(), &platform);
    EXPECT_EQ(CurrentUiPort().InputBox("p", "t", "3"), std::nullopt) << "headless again";
}

TEST(RecordingUiPort, AnswersFromItsQueuesThenAsHeadlessAndRecordsEverything) {
    RecordingUiPort port;
    // One answer is queued for each kind of box. The second message box therefore falls back to
    // its first button, Retry, and the second input box to cancelled.
    port.QueueMessageAnswer(MsgAnswer::No);
    port.QueueInput(std::string("A7"));
    port.QueueSaveFile(std::string("out.sim"));
    EXPECT_EQ(port.MessageBox("続行しますか", "Pelmora", MsgIcon::Question, MsgButtons::YesNo),
              MsgAnswer::No);
    EXPECT_EQ(port.MessageBox("again", std::nullopt, MsgIcon::None, MsgButtons::RetryCancel),
              MsgAnswer::Retry);
    EXPECT_EQ(port.InputBox("測点名を入力してください", "点名入力", "3"), "A7");
    EXPECT_EQ(port.InputBox("p", "t", "4"), std::nullopt);
    EXPECT_EQ(port.SaveFileDialog("保存", "SIMA|*.sim", "a.sim"), "out.sim");

    // ASSERT ends the test here on a wrong count, before the indexing below could read past the
    // end.
    ASSERT_EQ(port.messages().size(), 2u);
    EXPECT_EQ(port.messages()[0].text, "続行しますか");
    EXPECT_EQ(port.messages()[0].title, "Pelmora");
    EXPECT_EQ(port.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(port.messages()[1].answer, MsgAnswer::Retry);
    ASSERT_EQ(port.inputs().size(), 2u);
    EXPECT_EQ(port.inputs()[0].defaultText, "3");
    EXPECT_EQ(port.inputs()[1].answer, std::nullopt);
    EXPECT_EQ(port.saves().at(0).defaultName, "a.sim");
}

TEST(ButtonSets, EachSetOffersItsAnswersDefaultsToTheFirstAndEscapesOnlyWhereItCan) {
    struct Case {
        MsgButtons buttons;
        std::vector<MsgAnswer> answers;
        std::optional<MsgAnswer> esc;
    };
    // Escape gives Cancel where the set has it and OK for the lone OK button. The two sets with
    // neither have no escape answer.
    const Case cases[] = {
        {MsgButtons::OK, {MsgAnswer::OK}, MsgAnswer::OK},
        {MsgButtons::OKCancel, {MsgAnswer::OK, MsgAnswer::Cancel}, MsgAnswer::Cancel},
        {MsgButtons::AbortRetryIgnore,
         {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore},
         std::nullopt},
        {MsgButtons::YesNoCancel,
         {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel},
         MsgAnswer::Cancel},
        {MsgButtons::YesNo, {MsgAnswer::Yes, MsgAnswer::No}, std::nullopt},
        {MsgButtons::RetryCancel, {MsgAnswer::Retry, MsgAnswer::Cancel}, MsgAnswer::Cancel},
    };
    // All seven answers are tried against each set, so Offers is also checked for the buttons a
    // set lacks.
    const MsgAnswer all[] = {MsgAnswer::OK,    MsgAnswer::Cancel, MsgAnswer::Abort,
                             MsgAnswer::Retry, MsgAnswer::Ignore, MsgAnswer::Yes,
                             MsgAnswer::No};
    for (const Case& c : cases) {
        const auto answers = AnswersOf(c.buttons);
        EXPECT_EQ(std::vector<MsgAnswer>(answers.begin(), answers.end()), c.answers);
        EXPECT_EQ(DefaultAnswer(c.buttons), c.answers.front());
        EXPECT_EQ(EscapeAnswer(c.buttons), c.esc);
        for (MsgAnswer a : all)
            EXPECT_EQ(Offers(c.buttons, a),
                      std::find(c.answers.begin(), c.answers.end(), a) != c.answers.end());
    }
}

TEST(RecordingUiPort, RefusesAQueuedAnswerTheBoxHasNoButtonFor) {
    RecordingUiPort port;
    port.QueueMessageAnswer(MsgAnswer::Cancel);
    // YesNo has no Cancel button. The refusal comes before anything is recorded, so messages()
    // stays empty.
    EXPECT_THROW(port.MessageBox("t", std::nullopt, MsgIcon::None, MsgButtons::YesNo),
                 std::logic_error);
    EXPECT_TRUE(port.messages().empty());
}

}  // namespace
}  // namespace pelmora::ui
