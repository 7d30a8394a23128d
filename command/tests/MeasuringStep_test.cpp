#include "command/MeasuringStep.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/tests/CommandFixture.h"
#include "control/RuntimeError.h"

namespace pelmora::testing {
namespace {

// Survey coordinates of a pick, against values worked out by hand.
struct ConversionCase {
    // Also serves as the test name suffix through the generator at the end of the table, so it has
    // to be unique and made of letters and digits.
    const char* name;
    int16_t method;
    // Reference: known point 1 (survey) picked at draw1; method 2 also known point 2.
    double knownX1, knownY1, drawX1, drawY1, rotation;
    // Not read for method 1, whose rows leave these at zero.
    double knownX2, knownY2, drawX2, drawY2;
    double pickX, pickY;
    double surveyX, surveyY;
};
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingToSurveyTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(DrawingToSurveyTable, MatchesHandComputation) {
    const ConversionCase& c = GetParam();
    CommandState s;
    s.referenceMethod = c.method;
    s.knownX1 = c.knownX1;
    s.knownY1 = c.knownY1;
    s.drawX1 = c.drawX1;
    s.drawY1 = c.drawY1;
    s.rotationAngle = c.rotation;
    if (c.method == 2) {
        s.knownX2 = c.knownX2;
        s.knownY2 = c.knownY2;
        s.drawX2 = c.drawX2;
        s.drawY2 = c.drawY2;
        // Replaces the rotation set above with the one the two point pairs imply, so both pairs
        // must be in place first. For TwoKnownPoints, drawing direction 90 minus survey direction
        // 0 gives 90.
        DeriveRotationAngle(s);
    }
    const SurveyXY p = DrawingToSurvey(s, c.pickX, c.pickY);
    EXPECT_NEAR(p.x, c.surveyX, 1e-9);
    EXPECT_NEAR(p.y, c.surveyY, 1e-9);
}

// A row can be checked by taking the pick's offset from the drawn origin as direction and
// distance, subtracting the rotation, and going out from known point 1. Rotation0: offset (3000,
// 4000) is 5 m at 36.87 degrees, so x = 100 + 5 x 0.8 = 104 and y = 200 + 5 x 0.6 = 203.
INSTANTIATE_TEST_SUITE_P(
    Picks, DrawingToSurveyTable,
    ::testing::Values(
        // 3-4-5 triangle: drawing X is the easting, drawing Y the northing, mm to m.
        ConversionCase{"Rotation0", 1, 100, 200, 0, 0, 0, 0, 0, 0, 0, 3000, 4000, 104, 203},
        // Drawing directions exceed survey ones by 90: 36.87 - 90 = 306.87 degrees.
        ConversionCase{"Rotation90", 1, 100, 200, 0, 0, 90, 0, 0, 0, 0, 3000, 4000, 103, 196},
        // Only the offset from the picked origin counts.
        ConversionCase{"OriginOffDrawingZero", 1, 10, 20, 5000, -2000, 0, 0, 0, 0, 0, 8000, 2000,
                       14, 23},
        ConversionCase{"PickOnOrigin", 1, 7, 8, 1000, 1000, 33, 0, 0, 0, 0, 1000, 1000, 7, 8},
        // Known point 2 due north in the survey, due east in the drawing: rotation 90.
        ConversionCase{"TwoKnownPoints", 2, 0, 0, 0, 0, 0, 10, 0, 10000, 0, 0, 5000, 0, -5},
        // Known point 2 north-east in the survey, due north in the drawing: rotation -45,
        // so a pick due east in the drawing lies south-east (135 degrees) in the survey.
        ConversionCase{"TwoKnownPoints45", 2, 50, 60, 2000, 3000, 0, 51, 61, 2000,
                       3000 + 1000 * std::sqrt(2.0), 3000, 3000, 50 - std::sqrt(0.5),
                       60 + std::sqrt(0.5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeriveRotationAngle, StaysUnwrapped) {
    CommandState s;
    // Drawing direction 0 (due north), survey direction 270 (due west): -270, not 90.
    s.drawX2 = 0;
    s.drawY2 = 1000;
    s.knownX2 = 0;
    s.knownY2 = -1;
    DeriveRotationAngle(s);
    // Both -270 and 90 turn a point the same way, so converted coordinates would not reveal an
    // added wrap; only the stored angle does.
    EXPECT_EQ(s.rotationAngle, -270);
}

// Derived before every measurement from eight inputs: a change of any one of them, and a
// change back, gives the rotation of the inputs as they are now, never the one before.
TEST(DeriveRotationAngle, FollowsEveryChangeOfItsInputs) {
    // Drawing direction 0 (due north), survey direction 90 (due east): -90.
    const auto base = [](CommandState& s) {
        s.drawX1 = s.drawY1 = s.drawX2 = 0;
        s.drawY2 = 1000;
        s.knownX1 = s.knownY1 = s.knownX2 = 0;
        s.knownY2 = 1;
    };
    struct Change {
        const char* name;
        double CommandState::*field;
        double value;
        double rotation;
    };
    const Change changes[] = {
        {"drawX1", &CommandState::drawX1, 1000, 315 - 90},
        {"drawY1", &CommandState::drawY1, 2000, 180 - 90},
        {"drawX2", &CommandState::drawX2, 1000, 45 - 90},
        {"drawY2", &CommandState::drawY2, -1000, 180 - 90},
        {"knownX1", &CommandState::knownX1, 1, 0 - 135},
        {"knownY1", &CommandState::knownY1, 2, 0 - 270},
        {"knownX2", &CommandState::knownX2, -1, 0 - 135},
        {"knownY2", &CommandState::knownY2, -1, 0 - 270},
    };
    CommandState s;
    base(s);
    DeriveRotationAngle(s);
    EXPECT_EQ(s.rotationAngle, -90);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        s.*c.field = c.value;
        DeriveRotationAngle(s);
        EXPECT_NEAR(s.rotationAngle, c.rotation, 1e-12);
        base(s);
        s.rotationAngle = 7;  // written meanwhile: gives way to the known points
        DeriveRotationAngle(s);
        EXPECT_EQ(s.rotationAngle, -90);
    }
}

TEST(DeriveRotationAngle, InputsThatRaiseLeaveTheRotationAndAreNotRemembered) {
    CommandState s;
    s.drawY2 = 1000;
    s.knownY2 = 1;
    DeriveRotationAngle(s);
    ASSERT_EQ(s.rotationAngle, -90);
    s.knownX2 = std::nan("");
    EXPECT_THROW(DeriveRotationAngle(s), RuntimeError);
    EXPECT_EQ(s.rotationAngle, -90);
    EXPECT_THROW(DeriveRotationAngle(s), RuntimeError) << "raises again, not served the last";
    s.knownX2 = 1;  // north-east: 45 degrees
    DeriveRotationAngle(s);
    EXPECT_NEAR(s.rotationAngle, -45, 1e-12);
}

TEST(DrawingToSurvey, NonFinitePickRaisesBeforeAnythingIsStored) {
    CommandState s;
    EXPECT_THROW(DrawingToSurvey(s, std::nan(""), 0), RuntimeError);
    try {
        DrawingToSurvey(s, 1e308, 1e308);  // the squared distance overflows
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
}

using Measuring = CommandFixture;

TEST_F(Measuring, EachPointIsOneUndoStepOneGroupMarkerThenLabel) {
    // The answer 42 is a tracer: it has to come back as the group argument of the call that
    // follows the new group.
    host.AnswerI4(Event::ZelNewGroup, "newGroup", 42);
    StartMeasuringMethod1(0, "A");
    // Calls before the mark belong to starting the command and picking the origin; only those
    // caused by the next pick are compared.
    const size_t mark = host.events().size();
    Pick(3000, 4000);
    // The pair 127, 118 follows the marker (107) and again the label (111). The next test shows
    // that it drops out for an entity the host refuses.
    EXPECT_EQ(NumbersSince(mark), (std::vector<int32_t>{255, 264, 126, 100, 80, 107, 127, 118, 111,
                                                        127, 118, 4, 15, 263, 3}));
    EXPECT_TRUE(host.signatureErrors().empty());
    const auto& ev = host.events();
    // Offsets from the mark follow the list above: 3 is call 100, 4 is 80, 5 is 107 and 8 is 111.
    // A host call added to the step shifts them.
    const RecordedEvent& group = ev[mark + 3];
    EXPECT_EQ(std::get<int32_t>(group.arg("no")), 0);
    EXPECT_EQ(std::get<int32_t>(ev[mark + 4].arg("group")), 42);
    const RecordedEvent& marker = ev[mark + 5];
    EXPECT_EQ(std::get<double>(marker.arg("x")), 3000);
    EXPECT_EQ(std::get<double>(marker.arg("y")), 4000);
    const RecordedEvent& label = ev[mark + 8];
    EXPECT_EQ(std::get<std::string>(label.arg("text")), "A1");
    EXPECT_EQ(std::get<double>(label.arg("x0")), 3000);
    EXPECT_EQ(std::get<double>(label.arg("y0")), 4000);
    EXPECT_EQ(std::get<double>(label.arg("h")), 0);
    EXPECT_EQ(std::get<double>(label.arg("kaiten")), 0);
    EXPECT_EQ(std::get<int32_t>(label.arg("genten")), 0);

    ASSERT_EQ(state().points.size(), 1u);
    const MeasuredPoint& p = state().points[0];
    EXPECT_EQ(p.name, "A1");
    // Same figures as the Rotation0 row: origin (100, 200), no rotation, offset (3000, 4000).
    EXPECT_NEAR(p.surveyX, 104, 1e-9);
    EXPECT_NEAR(p.surveyY, 203, 1e-9);
    EXPECT_EQ(p.drawX, 3000);
    EXPECT_EQ(p.drawY, 4000);
    EXPECT_EQ(state().pickX, 3000);
    EXPECT_EQ(state().pickY, 4000);
}

TEST_F(Measuring, RefusedEntitiesAreNeitherStampedNorDrawnButThePointCounts) {
    // A position of -1 is the host's refusal of an entity. The step must go on to the end and
    // request the next pick all the same.
    host.AnswerI4(Event::ZelSetPoint, "position", -1);
    host.AnswerI4(Event::ZelSetText, "position", -1);
    StartMeasuringMethod1();
    const size_t mark = host.events().size();
    Pick(3000, 4000);
    EXPECT_EQ(NumbersSince(mark),
              (std::vector<int32_t>{255, 264, 126, 100, 80, 107, 111, 4, 15, 263, 3}));
    EXPECT_EQ(state().pointCount, 1);
}

TEST_F(Measuring, AutomaticNamesRunFromOneInEachSeries) {
    for (const std::string prefix : {"A", ""}) {
        SCOPED_TRACE(prefix);
        // The control and host live through both passes, so the command state is reset by hand
        // before each start. Each series must then number its points 1, 2, 3 after the prefix.
        ResetCommandStateForTests();
        StartMeasuringMethod1(0, prefix);
        for (int i = 0; i < 3; ++i)
            Pick(1000.0 * i, 500);
        ASSERT_EQ(state().pointCount, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(state().points[i].name, prefix + std::to_string(i + 1));
    }
    EXPECT_TRUE(ui.inputs().empty()) << "automatic names ask nothing";
}

TEST_F(Measuring, TypedNamesComeFromTheInputBoxUnchanged) {
    StartMeasuringMethod1(1);
    // Answers are used in queue order, one for each pick. The blanks around this one must survive,
    // so names are not trimmed.
    ui.QueueInput(std::string(" K 9 "));
    ui.QueueInput(std::nullopt);      // cancelled
    ui.QueueInput(std::string());     // emptied
    ui.QueueInput(std::string("4"));  // the proposal accepted as it stood
    for (int i = 0; i < 4; ++i)
        Pick(1000.0 * (i + 1), 0);

    ASSERT_EQ(ui.inputs().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ui.inputs()[i].prompt, "測点名を入力してください");
        EXPECT_EQ(ui.inputs()[i].title, "点名入力");
        // The proposed number advances with each pick, even past a cancelled box: the third
        // proposal is 3 although the second point has no name.
        EXPECT_EQ(ui.inputs()[i].defaultText, std::to_string(i + 1)) << "without the prefix";
    }
    const std::vector<std::string> names{" K 9 ", "", "", "4"};
    std::vector<std::string> labels;
    for (const auto& e : host.events())
        if (e.number == static_cast<int32_t>(Event::ZelSetText))
            labels.push_back(std::get<std::string>(e.arg("text")));
    EXPECT_EQ(labels, names) << "a label is written even for an empty name";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(state().points[i].name, names[i]);
    EXPECT_EQ(state().pointCount, 4);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Measuring, UnknownNamingModeLeavesNamesEmpty) {
    StartMeasuringMethod1();
    // Set after the start, replacing the accepted mode 0. The value 5 is neither automatic (0) nor
    // typed (1), so no name is made and no box opens.
    state().namingMode = 5;
    Pick(1000, 0);
    EXPECT_EQ(state().points[0].name, "");
    EXPECT_TRUE(ui.inputs().empty());
}

TEST_F(Measuring, PickStepOverflowFailsBeforeEitherCountIsStored) {
    StartMeasuringMethod1();
    // The largest signed 16-bit value, so the step for one more pick cannot be counted.
    state().pickStep = 32767;
    const size_t prompts = Prompts().size();
    try {
        Pick(1000, 0);
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
    EXPECT_EQ(state().pointCount, 0);
    EXPECT_EQ(state().pickStep, 32767);
    EXPECT_EQ(Prompts().size(), prompts) << "no new input requested";
}

// The host may end the command at any time (ZelUrgentExit), also from inside an event of
// the step or of the next input request. Ending releases the store; the interrupted step
// then touches none of it, raises nothing more, and the host's call returns normally.
struct UrgentExitCase {
    const char* name;
    Event event;  // the event inside which the host ends the command
};
void PrintTo(const UrgentExitCase& c, std::ostream* os) {
    *os << c.name;
}

class UrgentExitInsideTheStep : public CommandFixture,
                                public ::testing::WithParamInterface<UrgentExitCase> {
  protected:
    // What the host saw once it had ended the command: nothing but the end of the event it
    // ended it from (recorded when its handler returns), if any.
    void ExpectAQuietEnd(std::vector<int32_t> enclosing) {
        const std::vector<int32_t> numbers = host.numbers();
        const auto exit =
            std::find(numbers.begin(), numbers.end(), static_cast<int32_t>(Event::ZelExitCommand));
        ASSERT_NE(exit, numbers.end());
        EXPECT_EQ(std::vector<int32_t>(exit + 1, numbers.end()), enclosing);
        EXPECT_EQ(Count(Event::ZelExitCommand), 1);
        EXPECT_EQ(state().host, nullptr);
        EXPECT_TRUE(state().points.empty());
    }
};

TEST_P(UrgentExitInsideTheStep, StopsTheStepQuietly) {
    StartMeasuringMethod1();
    Pick(1000, 0);
    bool ended = false;
    host.Answer(GetParam().event, [&](std::span<const ArgRef>) {
        if (ended) return;
        ended = true;
        control.ZelUrgentExit();
    });
    EXPECT_NO_THROW(Pick(2000, 0));
    ASSERT_TRUE(ended);
    ExpectAQuietEnd({static_cast<int32_t>(GetParam().event)});
}

INSTANTIATE_TEST_SUITE_P(Events, UrgentExitInsideTheStep,
                         ::testing::Values(UrgentExitCase{"ActiveTitle",
                                                          Event::ZelGetActiveZelwinTitle},
                                           UrgentExitCase{"RestOfThePick", Event::ZelGetRestGCIN},
                                           UrgentExitCase{"UndoStep", Event::ZelIncNumberUndo},
                                           UrgentExitCase{"NewGroup", Event::ZelNewGroup},
                                           UrgentExitCase{"CurrentGroup", Event::ZelSetCGroup},
                                           UrgentExitCase{"Marker", Event::ZelSetPoint},
                                           UrgentExitCase{"MarkerStamp", Event::ZelSetCreateDate},
                                           UrgentExitCase{"MarkerDraw", Event::ZelDrawObject},
                                           UrgentExitCase{"Label", Event::ZelSetText},
                                           UrgentExitCase{"InputDefaults", Event::ZelInitGCINVal},
                                           UrgentExitCase{"CursorColour", Event::ZelGetCursorColor},
                                           UrgentExitCase{"InputPreStart", Event::ZelPreGCINStart}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host's user interface ends the command while the name box is open.
class ExitingNameBox : public ui::RecordingUiPort {
  public:
    explicit ExitingNameBox(ZelOptCmd120& control) : control_(control) {}
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        if (++calls_ == 2) control_.ZelUrgentExit();
        return RecordingUiPort::InputBox(prompt, title, defaultText);
    }

  private:
    ZelOptCmd120& control_;
    int calls_ = 0;
};

using UrgentExitInTheNameBox = UrgentExitInsideTheStep;

TEST_F(UrgentExitInTheNameBox, StopsTheStepQuietly) {
    ExitingNameBox nameBox(control);
    ui::ScopedUiPort guard(nameBox);
    nameBox.QueueInput(std::string("P1"));
    nameBox.QueueInput(std::string("P2"));
    StartMeasuringMethod1(1);
    Pick(1000, 0);
    EXPECT_NO_THROW(Pick(2000, 0));
    EXPECT_EQ(nameBox.inputs().size(), 2u);
    ExpectAQuietEnd({});
}

TEST_F(Measuring, StepsNeitherMoveTheStoredPointsNorKeepElementsBeyondTheCount) {
    StartMeasuringMethod1(0, "A");
    Pick(1000, 0);
    const MeasuredPoint* first = state().points.data();
    for (int i = 1; i < 200; ++i)
        Pick(1000.0 + i, 0);
    EXPECT_EQ(state().points.data(), first) << "the points stored so far were moved";
    ASSERT_EQ(state().points.size(), 200u);
    EXPECT_EQ(state().points[199].name, "A200");
    // A count set below the store's size: the store holds indices 0 to the count again.
    state().pointCount = 3;
    Pick(5000, 0);
    ASSERT_EQ(state().points.size(), 4u);
    EXPECT_EQ(state().points[2].name, "A3");
    EXPECT_EQ(state().points[3].name, "A4");
    EXPECT_EQ(state().points[3].drawX, 5000);
}

TEST_F(Measuring, BadPickLeavesTheStoreAlone) {
    StartMeasuringMethod1();
    Pick(1000, 0);
    const size_t mark = host.events().size();
    EXPECT_THROW(Pick(std::numeric_limits<double>::infinity(), 0), RuntimeError);
    EXPECT_EQ(state().points.size(), 1u);
    EXPECT_EQ(state().pointCount, 1);
    // Both calls go out before the conversion raises; the calls that create the group, marker and
    // label come after it.
    EXPECT_EQ(NumbersSince(mark), (std::vector<int32_t>{255, 264})) << "nothing written";
}

}  // namespace
}  // namespace pelmora::testing
