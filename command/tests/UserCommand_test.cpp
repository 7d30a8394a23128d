/*
 * Runs the command end to end against a recording host and scripted dialogs, and checks which
 * events, dialogs and prompts come out and what is left in the shared CommandState. A test queues
 * its dialog answers before the pick, completion or start that opens the dialog, because an
 * opening with an empty queue counts as dismissed. Event numbers are compared as whole ordered
 * lists, either from the start or from a mark taken just before the step under test. The reference
 * method picks the path: method 1 takes one origin pick, method 2 two known points, and both then
 * request measuring points until the run ends. Two parameterized suites repeat the secondary
 * completion and the key completion in each state of that path.
 */
#include "command/UserCommand.h"

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/tests/CommandFixture.h"
#include "control/CurrentEntity.h"
#include "control/RuntimeError.h"

namespace pelmora::testing {
namespace {

using Names = std::vector<std::string>;
using Numbers = std::vector<int32_t>;

// The prompts are compared as exact text, so the spacing around the full-width colon counts.
const char* const kOrigin = "原点を指示";
const char* const kMeasure1 = "測定点を指示 ： ESC で終了";
const char* const kKnown1 = "既知点1点目を指示";
const char* const kKnown2 = "既知点2点目を指示";
// Degrees are right-aligned to three places, hence two spaces between the equals sign and 90.
const char* const kMeasure2At90 = "回転角 =  90-00-00.00 ： 測定点を指示 ： ESC で終了";

// The events of one pointing request: PrepareGCIN, then the two start events.
const Numbers kInputRequest = {4, 15, 263, 3};

using CommandRun = CommandFixture;

// The list shows the order of a good start: version (224), view (323), dialog, then one pointing
// request. A list of several elements stands in its own parentheses inside EXPECT_EQ, since the
// macro would otherwise split it at the commas.
TEST_F(CommandRun, StartShowsTheDialogThenRequestsTheOriginWithSnapAndNoRubberBand) {
    StartMethod(1);
    EXPECT_EQ(dialogs.opened(), Names{"BComDlg"});
    EXPECT_EQ(host.numbers(), (Numbers{224, 323, 4, 15, 263, 3}));
    EXPECT_TRUE(host.signatureErrors().empty());
    const RecordedEvent& start = host.events().back();
    // std::get names the type as well as the value, so an argument sent with another type fails
    // here too.
    EXPECT_EQ(std::get<std::string>(start.arg("msg")), kOrigin);
    EXPECT_EQ(std::get<int16_t>(start.arg("nSnap")), 1);
    EXPECT_EQ(std::get<int32_t>(start.arg("Rubber")), 0);
    EXPECT_EQ(state().host, &control);
}

// The fields are filled with values the reset must either clear or leave alone. The checks run
// inside the queued action because the reset has to be done before the dialog opens, not merely by
// the end of the start.
TEST_F(CommandRun, StartResetsTheRunButKeepsNamesAndDrawingPoints) {
    state().pointCount = 9;
    state().pickStep = 4;
    state().namePrefix = "Q";
    state().rotationAngle = 12;
    state().knownX2 = 5;
    state().knownName1 = "BM1";
    state().drawX2 = 77;
    state().continueMeasuring = kFlagTrue;
    dialogs.QueueStart([](CommandState& s) {
        // What the start dialog sees when it opens.
        EXPECT_EQ(s.pointCount, 0);
        EXPECT_EQ(s.referenceMethod, 1);
        EXPECT_EQ(s.pickStep, 0);
        EXPECT_EQ(s.namingMode, 0);
        EXPECT_EQ(s.namePrefix, "");
        EXPECT_EQ(s.rotationAngle, 0);
        EXPECT_EQ(s.knownX2, 0);
        EXPECT_EQ(s.knownName1, "BM1");
        EXPECT_EQ(s.drawX2, 77);
        EXPECT_EQ(s.continueMeasuring, kFlagTrue);
        s.startDialogAccepted = kFlagFalse;
    });
    Start();
    // Proves that the action ran: had no dialog opened, its expectations would have been skipped
    // silently.
    EXPECT_EQ(dialogs.opened(), Names{"BComDlg"});
}

// The view is asked for (323) and, being 0, leads straight to the exit event (1), with no message
// to the user. An old host, in contrast, is told why.
TEST_F(CommandRun, NoViewEndsAtOnceWithoutADialog) {
    host.AnswerView(0);
    Start();
    EXPECT_TRUE(dialogs.opened().empty());
    EXPECT_EQ(host.numbers(), (Numbers{224, 323, 1}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(Ended());
}

TEST_F(CommandRun, OldHostIsToldAndEndsWithoutAskingForTheView) {
    // Lower than the required 2, 0, 2, 8 at the third part, although the last part is higher (9
    // against 8). A comparison of the last part alone would let this host through.
    host.AnswerVersion("2, 0, 1, 9");
    Start();
    EXPECT_TRUE(dialogs.opened().empty());
    EXPECT_EQ(host.numbers(), (Numbers{224, 1}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "このオプションコマンドはZelora for Windows Ver 2, 0, 2, 8以上で使用して下さい");
    EXPECT_TRUE(Ended());
}

TEST_F(CommandRun, CancelledStartDialogEndsTheRun) {
    dialogs.QueueStart(CancelStart());
    Start();
    EXPECT_EQ(host.numbers(), (Numbers{224, 323, 1}));
    EXPECT_TRUE(Ended());
}

// Two places can fail before the user has anything to point at: the start dialog and the first
// request. Both must end the run and let Start return normally, while a failure during measuring
// is passed on to the host.
TEST_F(CommandRun, AnErrorUpToTheFirstRequestEndsTheRunInsteadOfFailingTheStart) {
    // Gives the end something to release; otherwise the null check below would hold without any
    // cleanup.
    EnsureCurrentEntity();
    dialogs.QueueStart([](CommandState&) { throw RuntimeError(kErrTypeMismatch); });
    EXPECT_NO_THROW(Start());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(currentEntity(), nullptr);

    // The same for a failure in the first request itself (the host's handler raising).
    ResetCommandStateForTests();
    // The second half needs a fresh state and record, so that the first half's end is not taken
    // for its own.
    host.Clear();
    host.Answer(Event::ZelGCINStart, [](auto) { throw RuntimeError(kErrOverflow); });
    dialogs.QueueStart(AcceptStart(1));
    EXPECT_NO_THROW(Start());
    EXPECT_TRUE(Ended());
}

// The counterpart of a failing start: once measuring, the error leaves through the entry method
// with its number unchanged. The run keeps its host and no exit event is raised, so the user can
// pick again.
TEST_F(CommandRun, ErrorsWhileMeasuringReachTheHost) {
    StartMeasuringMethod1();
    host.Answer(Event::ZelNewGroup, [](auto) { throw RuntimeError(kErrDivisionByZero); });
    try {
        Pick(1000, 0);
        // Reached only if Pick returns normally; FAIL then records the failure and leaves the
        // test.
        FAIL() << "the failure did not reach the host";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrDivisionByZero);
    }
    EXPECT_EQ(state().host, &control) << "the run goes on";
    EXPECT_EQ(Count(Event::ZelExitCommand), 0);
}

TEST_F(CommandRun, Method1OriginThenReferenceThenMeasuring) {
    StartMethod(1);
    dialogs.QueueReference(AcceptOrigin(100, 200, 0));
    const size_t mark = host.events().size();
    Pick(1500, -2500);
    EXPECT_EQ(dialogs.opened(), (Names{"BComDlg", "frmPos1"}));
    // The pick is kept in drawing coordinates, apart from the survey coordinates 100, 200 that the
    // dialog gives for the same place.
    EXPECT_EQ(state().drawX1, 1500);
    EXPECT_EQ(state().drawY1, -2500);
    EXPECT_EQ(state().pickStep, 1);
    // Pointing result, the label style handed over, then the next request.
    Numbers expected{255, 264, 238};
    expected.insert(expected.end(), kInputRequest.begin(), kInputRequest.end());
    EXPECT_EQ(NumbersSince(mark), expected);
    EXPECT_EQ(LastPrompt(), kMeasure1);

    Pick(4500, 1500);
    EXPECT_EQ(state().pointCount, 1);
    // The pick step counts reference picks and measured points together: 1 after the origin, 2
    // after the first point.
    EXPECT_EQ(state().pickStep, 2);
    EXPECT_EQ(LastPrompt(), kMeasure1);
    EXPECT_TRUE(host.signatureErrors().empty());
}

// Method 2 needs both picks before its dialog can open, so the first one only moves the step on
// and changes the prompt.
TEST_F(CommandRun, Method2KnownPointsThenMeasuringShowsTheDerivedRotation) {
    StartMethod(2);
    EXPECT_EQ(LastPrompt(), kKnown1);
    Pick(0, 0);
    EXPECT_EQ(LastPrompt(), kKnown2);
    EXPECT_EQ(dialogs.opened(), Names{"BComDlg"}) << "no dialog after the first known point";
    EXPECT_EQ(state().pickStep, 1);

    dialogs.QueueReference(AcceptKnownPoints(0, 0, 10, 0));
    const size_t mark = host.events().size();
    Pick(10000, 0);
    EXPECT_EQ(state().drawX2, 10000);
    // The angle is the drawing direction less the survey direction, both clockwise from north. The
    // drawn line runs due east (90) and the survey line from 0, 0 to 10, 0 runs due north (0), as
    // survey X points north: 90 - 0 = 90.
    EXPECT_EQ(state().rotationAngle, 90);
    EXPECT_EQ(state().pickStep, 2);
    Numbers expected{255, 264, 238};
    expected.insert(expected.end(), kInputRequest.begin(), kInputRequest.end());
    EXPECT_EQ(NumbersSince(mark), expected);
    EXPECT_EQ(LastPrompt(), kMeasure2At90);

    Pick(0, 5000);
    Pick(3000, 1000);
    EXPECT_EQ(state().pointCount, 2);
    EXPECT_EQ(Prompts().back(), kMeasure2At90) << "the known points did not change";
}

TEST_F(CommandRun, Method2RotationIsDerivedAgainBeforeEachMeasurement) {
    StartMeasuringMethod2();
    state().rotationAngle = 0;  // anything written meanwhile gives way to the known points
    Pick(0, 5000);
    EXPECT_EQ(state().rotationAngle, 90);
    // The pick lies 5 survey units due north in the drawing. Less the rotation of 90 that is due
    // west, so Y is -5; with the overwritten 0 it would have been 0.
    EXPECT_NEAR(state().points[0].surveyY, -5, 1e-9);
}

// Between two measurements anything may rewrite the reference, and a host may end the run
// and start another: each prompt and each point follow the reference as it is then.
TEST_F(CommandRun, Method2PromptAndPointsFollowEveryChangeOfTheReference) {
    StartMeasuringMethod2();
    Pick(0, 5000);
    EXPECT_EQ(LastPrompt(), kMeasure2At90);
    // Known point 2 due west in the survey, due east in the drawing: 90 - 270.
    state().knownX2 = 0;
    state().knownY2 = -10;
    Pick(0, 5000);
    EXPECT_EQ(state().rotationAngle, -180);
    // Due north in the drawing less a rotation of -180 is due south in the survey, so X is -5.
    EXPECT_NEAR(state().points[1].surveyX, -5, 1e-9);
    EXPECT_EQ(LastPrompt(), "回転角 = -180-00-00.00 ： 測定点を指示 ： ESC で終了");
    // And back: the first rotation's text again, not the one just shown.
    state().knownX2 = 10;
    state().knownY2 = 0;
    Pick(0, 5000);
    EXPECT_EQ(state().rotationAngle, 90);
    EXPECT_EQ(LastPrompt(), kMeasure2At90);

    // A new run whose second known point lies due south in the survey: 90 - 180 = -90.
    control.ZelUrgentExit();
    EXPECT_EQ(state().host, nullptr);
    StartMethod(2);
    Pick(0, 0);
    dialogs.QueueReference(AcceptKnownPoints(0, 0, -10, 0));
    Pick(10000, 0);
    EXPECT_EQ(state().rotationAngle, -90);
    EXPECT_EQ(LastPrompt(), "回転角 = -90-00-00.00 ： 測定点を指示 ： ESC で終了");
    Pick(0, 5000);
    // The same pick under -90 turns to due east, so Y is 5 where the first run had -5.
    EXPECT_NEAR(state().points[0].surveyY, 5, 1e-9);
    EXPECT_EQ(LastPrompt(), "回転角 = -90-00-00.00 ： 測定点を指示 ： ESC で終了");
    // A run of the given rotation in between shows its own prompt, then method 2 its own.
    control.ZelUrgentExit();
    StartMeasuringMethod1();
    EXPECT_EQ(LastPrompt(), kMeasure1);
    control.ZelUrgentExit();
    StartMeasuringMethod2();
    EXPECT_EQ(LastPrompt(), kMeasure2At90);
}

// The rotation is stored unwrapped, so it is often negative. Its text keeps the sign and,
// rounded to hundredths of a second, never shows 60 seconds or 60 minutes.
TEST_F(CommandRun, Method2PromptShowsTheRotationWithItsSignAndCarries) {
    struct Case {
        double rotation;
        const char* shown;
    };
    // Rounding comes before the split into parts: 0.4999999999 degrees is 1799.99999964 seconds,
    // which rounds to 1800.00 and shows 0-30-00.00 instead of 29 minutes and 60 seconds. A value
    // that rounds to a full turn shows 0, and one that rounds to zero loses its minus sign. -270
    // is not turned into 90.
    const Case cases[] = {
        {-0.4999999999, " -0-30-00.00"},
        {0.4999999999, "  0-30-00.00"},
        {-10.9999999999, "-11-00-00.00"},
        {-30.5, "-30-30-00.00"},
        {-0.3, " -0-18-00.00"},
        {-270, "-270-00-00.00"},
        {-359.99999999999, "  0-00-00.00"},
        {-0.0000000001, "  0-00-00.00"},
        {359.99999999999, "  0-00-00.00"},
        {12.5, " 12-30-00.00"},
    };
    StartMeasuringMethod2();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        state().rotationAngle = c.rotation;
        // BeginInput shows the stored rotation as it is; only a pick derives it from the known
        // points. That is why a value written here reaches the prompt.
        UserCommand::BeginInput();
        EXPECT_EQ(LastPrompt(),
                  std::string("回転角 = ") + c.shown + " ： 測定点を指示 ： ESC で終了");
        EXPECT_EQ(state().rotationAngle, c.rotation) << "the stored value stays";
    }
}

// Cancelling the reference dialog does not repeat the pick request. It goes back to the start
// dialog, where the method may change, as from 1 to 2 here.
TEST_F(CommandRun, CancelledReferenceDialogReturnsToTheStartDialogKeepingThePick) {
    StartMethod(1);
    dialogs.QueueReference(CancelReference());
    dialogs.QueueStart(AcceptStart(2));
    Pick(123, 456);
    EXPECT_EQ(dialogs.opened(), (Names{"BComDlg", "frmPos1", "BComDlg"}));
    // The label style is handed over only once the reference is accepted.
    EXPECT_EQ(Count(Event::ZelSetCurrentTextAtr), 0);
    EXPECT_EQ(state().drawX1, 123);
    EXPECT_EQ(state().drawY1, 456);
    EXPECT_EQ(LastPrompt(), kKnown1);

    // Method 2: known point 2 stays as picked.
    Pick(0, 0);
    dialogs.QueueReference(CancelReference());
    Pick(789, 10);
    EXPECT_EQ(state().drawX2, 789);
    EXPECT_EQ(dialogs.opened().back(), "BComDlg");
    // No start action is queued for this second cancel, so the dialog closes unaccepted.
    EXPECT_TRUE(Ended()) << "the start dialog was dismissed";
}

// Secondary completion in each state: what opens and which prompt follows.
struct SecondaryCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    int16_t method;
    int measured;  // points measured before; -1: still at the first reference pick
    bool atSecondKnownPoint;
    Names dialogsAfter;  // opened by the secondary completion
    const char* prompt;  // requested afterwards; nullptr when the run ended
    int16_t pickStep;
};
// Found by GoogleTest through the parameter's namespace; it prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SecondaryCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the fixture's.
class SecondaryCompletion : public CommandFixture,
                            public ::testing::WithParamInterface<SecondaryCase> {};

// Brings the run into the state of the case, forgets the dialogs opened on the way, then completes
// once with the secondary button.
TEST_P(SecondaryCompletion, StepsBackOrOpensTheRightDialog) {
    const SecondaryCase& c = GetParam();
    if (c.method == 1) {
        if (c.measured < 0) {
            StartMethod(1);
        } else {
            StartMeasuringMethod1();
        }
    } else if (c.atSecondKnownPoint) {
        StartMethod(2);
        Pick(0, 0);
    } else if (c.measured < 0) {
        StartMethod(2);
    } else {
        StartMeasuringMethod2();
    }
    // With measured at -1 or 0 the loop does nothing.
    for (int i = 0; i < c.measured; ++i)
        Pick(1000.0 * (i + 1), 0);
    dialogs.ClearOpened();
    // Queued for every case, but used only where the table opens. No start action is queued, so a
    // case that reaches the start dialog ends the run.
    dialogs.QueueResults(ContinueMeasuring());
    const int promptsBefore = static_cast<int>(Prompts().size());

    Secondary();
    EXPECT_EQ(dialogs.opened(), c.dialogsAfter);
    if (c.prompt) {
        // Exactly one more prompt: a second request for the same step would pass the text check
        // alone.
        ASSERT_EQ(static_cast<int>(Prompts().size()), promptsBefore + 1);
        EXPECT_EQ(LastPrompt(), c.prompt);
        EXPECT_EQ(state().pickStep, c.pickStep);
    } else {
        EXPECT_TRUE(Ended());
    }
}

// The expected step is the current one less 1. Method1Measuring stands at 3 (origin and two
// points) and goes to 2, still measuring; Method1NoPointYet goes from 1 to 0, which is the origin
// pick again.
INSTANTIATE_TEST_SUITE_P(
    States, SecondaryCompletion,
    ::testing::Values(
        // At the first reference pick the start dialog opens again (dismissed here: ends).
        SecondaryCase{"Method1Origin", 1, -1, false, {"BComDlg"}, nullptr, 0},
        SecondaryCase{"Method2KnownPoint1", 2, -1, false, {"BComDlg"}, nullptr, 0},
        // Known point 2 goes back to known point 1 without a dialog.
        SecondaryCase{"Method2KnownPoint2", 2, -1, true, {}, kKnown1, 0},
        // Measuring: one step back, then the table; "続行" requests again.
        SecondaryCase{"Method1Measuring", 1, 2, false, {"frmGrid"}, kMeasure1, 2},
        SecondaryCase{"Method1NoPointYet", 1, 0, false, {"frmGrid"}, kOrigin, 0},
        SecondaryCase{"Method2Measuring", 2, 1, false, {"frmGrid"}, kMeasure2At90, 2},
        SecondaryCase{"Method2NoPointYet", 2, 0, false, {"frmGrid"}, kKnown2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Stepping back moves only the pick step and removes no measured point. Three points leave the
// step at 4, so four secondary completions lead to 0 while the count stays 3.
TEST_F(CommandRun, StepsBackBeyondTheMeasuredPointsReachTheReferenceAgainKeepingPoints) {
    StartMeasuringMethod1();
    for (int i = 0; i < 3; ++i)
        Pick(1000.0 * (i + 1), 0);
    for (int i = 0; i < 4; ++i) {
        // One answer per round, since each opening of the table uses up one action.
        dialogs.QueueResults(ContinueMeasuring());
        Secondary();
    }
    EXPECT_EQ(state().pickStep, 0);
    EXPECT_EQ(LastPrompt(), kOrigin);
    EXPECT_EQ(state().pointCount, 3);

    // A new origin keeps the series: the next point is the fourth.
    dialogs.QueueReference(AcceptOrigin(0, 0, 0));
    Pick(0, 0);
    Pick(0, 1000);
    EXPECT_EQ(state().pointCount, 4);
    EXPECT_EQ(state().points[3].name, "4");
    // Earlier points keep the coordinates of the reference they were measured with. Worked out
    // anew from the origin 0, 0, this point due east of it would have X 0.
    EXPECT_EQ(state().points[0].surveyX, 100);

    // Method 2 falls back to known point 2.
    ResetCommandStateForTests();
    StartMeasuringMethod2();
    Pick(0, 5000);
    // Two reference picks and one point make step 3; two steps back give 1, the second known
    // point.
    for (int i = 0; i < 2; ++i) {
        dialogs.QueueResults(ContinueMeasuring());
        Secondary();
    }
    EXPECT_EQ(LastPrompt(), kKnown2);
    EXPECT_EQ(state().pointCount, 1);
}

// Accepting the start dialog drops the points of series A, so numbering begins again and the next
// point is B1, not B3.
TEST_F(CommandRun, LeavingTheTableOpensTheStartDialogWhichBeginsANewSeries) {
    StartMeasuringMethod1(0, "A");
    Pick(1000, 0);
    Pick(2000, 0);
    dialogs.QueueResults(LeaveTable());
    dialogs.QueueStart(AcceptStart(1, 0, "B"));
    Secondary();
    EXPECT_EQ(dialogs.opened(), (Names{"BComDlg", "frmPos1", "frmGrid", "BComDlg"}));
    EXPECT_EQ(state().pointCount, 0);
    EXPECT_EQ(state().pickStep, 0);
    EXPECT_EQ(LastPrompt(), kOrigin);

    dialogs.QueueReference(AcceptOrigin(0, 0, 0));
    Pick(0, 0);
    Pick(1000, 0);
    ASSERT_EQ(state().points.size(), 1u);
    EXPECT_EQ(state().points[0].name, "B1");
}

// Here the table itself calls ShowStartDialog, which also makes the next request. If the flag were
// read afterwards, false would open the start dialog a second time and true would request a second
// time.
TEST_F(CommandRun, TableWithNothingToShowLeavesTheDecisionToItsStartDialog) {
    // Whatever an earlier table left in continueMeasuring, the start dialog opens once.
    for (int16_t stale : {kFlagFalse, kFlagTrue}) {
        SCOPED_TRACE(stale);
        ResetCommandStateForTests();
        host.Clear();
        dialogs.ClearOpened();
        StartMeasuringMethod1();
        state().continueMeasuring = stale;
        dialogs.QueueResults(TableWithNothingToShow());
        dialogs.QueueStart(AcceptStart(2));
        const size_t promptsBefore = Prompts().size();
        Secondary();
        EXPECT_EQ(dialogs.opened(), (Names{"BComDlg", "frmPos1", "frmGrid", "BComDlg"}));
        EXPECT_EQ(Prompts().size(), promptsBefore + 1) << "exactly one new request";
        EXPECT_EQ(LastPrompt(), kKnown1);
    }
}

// Escape in every state ends the run; any other key requests nothing.
struct KeyCase {
    const char* name;
    int16_t method;
    // For method 1 the first pick is the origin, for method 2 the first two are the known points;
    // the rest are measured.
    int picks;  // reference picks (and measured points) before the key
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyCompletion : public CommandFixture, public ::testing::WithParamInterface<KeyCase> {
  protected:
    // The reference answer is queued just before the pick that opens its dialog: pick 0 for method
    // 1, pick 1 for method 2. The positions move with i, so the two known points are drawn apart.
    void Reach(const KeyCase& c) {
        StartMethod(c.method);
        for (int i = 0; i < c.picks; ++i) {
            if (c.method == 1 && i == 0) dialogs.QueueReference(AcceptOrigin(0, 0, 0));
            if (c.method == 2 && i == 1) dialogs.QueueReference(AcceptKnownPoints(0, 0, 10, 0));
            Pick(1000.0 * i, 500.0 * i);
        }
    }
};

// The key arrives as a pointing result, so 255 and 264 come before the exit event.
TEST_P(KeyCompletion, EscapeEndsTheRun) {
    Reach(GetParam());
    EnsureCurrentEntity();
    const int32_t pointCount = state().pointCount;
    const size_t mark = host.events().size();
    PressKey(27);
    EXPECT_EQ(NumbersSince(mark), (Numbers{255, 264, 1}));
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(state().points.empty());
    // After an end the count and the list may disagree: Method1Measuring leaves 2 beside an empty
    // list. The next start sets the count to 0.
    EXPECT_EQ(state().pointCount, pointCount) << "the count is left as it was";
    EXPECT_EQ(currentEntity(), nullptr);
}

// The run stays alive at the same step, but without a new pointing request.
TEST_P(KeyCompletion, AnyOtherKeyRequestsNothing) {
    Reach(GetParam());
    const size_t mark = host.events().size();
    const int16_t pickStep = state().pickStep;
    PressKey(13);
    EXPECT_EQ(NumbersSince(mark), (Numbers{255, 264}));
    EXPECT_EQ(state().pickStep, pickStep);
    EXPECT_EQ(state().host, &control);
}

INSTANTIATE_TEST_SUITE_P(States, KeyCompletion,
                         ::testing::Values(KeyCase{"Method1Origin", 1, 0},
                                           KeyCase{"Method1Measuring", 1, 3},
                                           KeyCase{"Method2KnownPoint1", 2, 0},
                                           KeyCase{"Method2KnownPoint2", 2, 1},
                                           KeyCase{"Method2Measuring", 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike Escape, this end needs no pointing result and comes from the host directly.
TEST_F(CommandRun, UrgentExitEndsTheRunAtAnyMoment) {
    StartMeasuringMethod1();
    Pick(1000, 0);
    control.ZelUrgentExit();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(state().points.empty());
    // A second end finds no control to tell, and does not fail.
    EXPECT_NO_THROW(control.ZelUrgentExit());
    EXPECT_EQ(Count(Event::ZelExitCommand), 1);
}

// The host may call back into the control while it handles the exit event. The run must therefore
// be given up before that event is raised, or the inner call would raise it again.
TEST_F(CommandRun, AnEndRequestedWhileTheEndIsToldEndsNothingTwice) {
    StartMeasuringMethod1();
    int nested = 0;
    host.Answer(Event::ZelExitCommand, [&](std::span<const ArgRef>) {
        if (++nested > 3) return;  // a bound, should the end go round in circles
        control.ZelUrgentExit();
    });
    EXPECT_NO_THROW(control.ZelUrgentExit());
    // One call means that the inner end raised no exit event of its own.
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(Ended());
}

// The control still reads the pointing result (255, 264), but no run is left to take it, so the
// pick raises an error instead of storing a point.
TEST_F(CommandRun, InputAfterTheEndFailsTowardsTheHostAndTouchesNothing) {
    StartMeasuringMethod1();
    PressKey(27);
    const size_t mark = host.events().size();
    EXPECT_THROW(Pick(1000, 0), RuntimeError);
    EXPECT_EQ(NumbersSince(mark), (Numbers{255, 264}));
    EXPECT_EQ(state().pointCount, 0);
}

// CommandState holds a plain pointer to the control. The inner scope destroys the control while it
// is registered, and the pointer must not outlive it.
TEST_F(CommandRun, DestroyedControlIsLetGoOf) {
    {
        ZelOptCmd120 other;
        state().host = &other;
    }
    EXPECT_EQ(state().host, nullptr);
}

// The pointing result is still read, but with method 3 no point is stored and neither the pick nor
// a direct BeginInput raises a request.
TEST_F(CommandRun, UnknownReferenceMethodNeitherActsNorRequests) {
    StartMeasuringMethod1();
    state().referenceMethod = 3;
    const size_t mark = host.events().size();
    Pick(1000, 0);
    UserCommand::BeginInput();
    EXPECT_EQ(NumbersSince(mark), (Numbers{255, 264}));
    EXPECT_EQ(state().pointCount, 0);
}

TEST_F(CommandRun, SelectDragAndFromDrawingChangeNothing) {
    StartMeasuringMethod1();
    const size_t mark = host.events().size();
    const int16_t pickStep = state().pickStep;
    // The entry methods take their parameters by reference, so each needs a variable.
    int16_t sw = 1;
    int32_t n = 3, i4 = 0;
    double r8 = 0;
    std::string str;
    control.ZelSelectEnd(sw, n);
    control.ZelTransDrag(i4, i4, i4, i4, r8, r8, r8, r8, r8, r8, r8, r8, n, i4, i4, i4, str);
    control.ZelFromDrawingEnd(n, i4, i4, i4, i4, i4, i4, r8, r8, r8, r8, r8, r8);
    // Not even the result events 255 and 264 are raised for these three.
    EXPECT_EQ(NumbersSince(mark), Numbers{});
    EXPECT_EQ(state().pickStep, pickStep);
    EXPECT_EQ(state().host, &control);
}

}  // namespace
}  // namespace pelmora::testing
