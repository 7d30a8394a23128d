/*
 * Each test puts its inputs into the shared command state, the recorded screen or the scripted
 * host, opens the dialog, types, presses or clicks, and then reads back the state, the messages
 * and the host events. The method number decides which boxes can be reached, so it has to be in
 * the state before the dialog opens. Two parameterized suites run the same steps over tables: one
 * follows the focus from Enter to Enter, the other shows how far OK gets before a check stops it.
 * The remaining tests cover leaving without OK and the buttons that call the host.
 */
#include "dialogs/frmPos1.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/tests/DialogFixture.h"
#include "ui/UiError.h"

namespace pelmora::testing {
namespace {

using Names = std::vector<std::string>;

// The dialog is a member, so each test starts with a new one that stays unopened until Open is
// called.
class ReferenceDialog : public DialogTest {
  protected:
    // Opened for `method`; the boxes then filled as given.
    void Open(int16_t method, const std::map<std::string, std::string>& texts = {}) {
        // This comes before the dialog opens because the boxes shown depend on it: method 1 leaves
        // out the second point, method 2 the angle box.
        state().referenceMethod = method;
        dlg.Open();
        // The map hands out boxes in name order, not in the order a case lists them. It may only
        // name boxes the method shows, since typing into a hidden one can throw UiError.
        for (const auto& [box, text] : texts)
            dlg.TypeText(box, text);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> r;
        for (const auto& m : ui.messages())
            r.push_back(m.text);
        return r;
    }

    frmPos1 dlg;
};

TEST_F(ReferenceDialog, OpensAtTheScreensCornerEmptyOnTheFirstName) {
    // With the cursor away from the corner, a left and top of 0 show that the dialog does not open
    // at the cursor.
    ui.SetCursor({300, 300, true});
    Open(1);
    EXPECT_EQ(dlg.left(), 0);
    EXPECT_EQ(dlg.top(), 0);
    EXPECT_EQ(dlg.caption(), "原点座標入力");
    EXPECT_EQ(dlg.focus(), "txtName1");
    // Labels and buttons are included: a label's wording is in its caption, so its text is
    // expected to be empty too.
    for (const ui::Control& c : dlg.controls())
        EXPECT_EQ(c.text, "") << c.name;
}

TEST_F(ReferenceDialog, Method1CannotReachKnownPoint2) {
    Open(1);
    EXPECT_EQ(dlg.FocusOrder(), (Names{"txtName1", "txtX", "txtY", "txtAng", "cmdOK", "cmdCansel",
                                       "cmdLayer", "cmdColor", "cmdStyle"}));
    // The throw shows that the box cannot be typed into at all, which its absence from the focus
    // order alone would not prove.
    EXPECT_THROW(dlg.TypeText("txtX2", "1"), ui::UiError);
    EXPECT_TRUE(dlg.ShownOnScreen("txtAng"));
}

TEST_F(ReferenceDialog, Method2HidesTheAngleBoxButNotItsCaption) {
    Open(2);
    EXPECT_FALSE(dlg.ShownOnScreen("txtAng"));
    EXPECT_TRUE(dlg.ShownOnScreen("Label3"));
    EXPECT_EQ(dlg.control("Label3").caption, "回転角：");
    EXPECT_EQ(dlg.FocusOrder(), (Names{"txtName1", "txtX", "txtY", "txtName2", "txtX2", "txtY2",
                                       "cmdOK", "cmdCansel", "cmdLayer", "cmdColor", "cmdStyle"}));
}

// The two lists run in parallel, with one expected focus for each Enter, so a step added to one
// needs an entry in the other.
struct ChainCase {
    const char* name;
    int16_t method;
    std::vector<std::pair<const char*, const char*>> typed;  // box, text, then Enter
    Names focusAfter;                                        // after each Enter
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterChain : public ReferenceDialog, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(EnterChain, MovesOnAfterEachCheckedBox) {
    const ChainCase& c = GetParam();
    Open(c.method);
    Names focus;
    for (const auto& [box, text] : c.typed) {
        dlg.TypeText(box, text);
        dlg.PressKey(box, ui::kKeyEnter);
        // The exact comparison also shows that a passed check does not trim or reformat: " 5 "
        // keeps its spaces and "1e2" stays as typed.
        EXPECT_EQ(dlg.control(box).text, text) << "Enter never reaches the box";
        focus.push_back(dlg.focus());
    }
    // The whole path is compared at once. It ends on cmdLayer, the first of the picker buttons,
    // and not on cmdOK.
    EXPECT_EQ(focus, c.focusAfter);
    EXPECT_TRUE(ui.messages().empty());
}

// The method 2 row also shows what the checks let through: an empty name, an exponent, surrounding
// spaces and a number without a leading digit.
INSTANTIATE_TEST_SUITE_P(
    Methods, EnterChain,
    ::testing::Values(
        ChainCase{"Method1",
                  1,
                  {{"txtName1", "BM1"}, {"txtX", "100"}, {"txtY", "-2.5"}, {"txtAng", "35.3015"}},
                  {"txtX", "txtY", "txtAng", "cmdLayer"}},
        ChainCase{"Method2",
                  2,
                  {{"txtName1", ""},
                   {"txtX", "1e2"},
                   {"txtY", "0"},
                   {"txtName2", "BM2"},
                   {"txtX2", " 5 "},
                   {"txtY2", ".5"}},
                  {"txtX", "txtY", "txtName2", "txtX2", "txtY2", "cmdLayer"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferenceDialog, EnterOnANonNumberWarnsAndStaysInTheBoxWithItsTextSelected) {
    Open(1);
    // Empty and blank text count as non-numbers here, whereas OK answers an empty coordinate or
    // angle box with a message of its own. A comma does not serve as a decimal point.
    for (const char* text : {"abc", "", " ", "-", "1,5"}) {
        SCOPED_TRACE(text);
        dlg.TypeText("txtY", text);
        dlg.PressKey("txtY", ui::kKeyEnter);
        EXPECT_EQ(dlg.focus(), "txtY");
        EXPECT_EQ(dlg.control("txtY").selStart, 0);
        // The byte count equals the character count only because these texts are ASCII. For the
        // empty text the selection is 0 long.
        EXPECT_EQ(dlg.control("txtY").selLength, static_cast<int>(std::string(text).size()));
        // A fatal check, because back() on an empty list would be undefined.
        ASSERT_FALSE(ui.messages().empty());
        const auto& m = ui.messages().back();
        EXPECT_EQ(m.text, "数字を入力してください");
        EXPECT_EQ(m.title, "Pelmora");
        EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, ui::MsgButtons::OK);
    }
    // Messages pile up over the loop, which looks at the last one only; the total of five rules
    // out a second message for any text.
    EXPECT_EQ(ui.messages().size(), 5u);
}

TEST_F(ReferenceDialog, SecondEnterOnTheLayerButtonPressesIt) {
    // Sets the host's reply in advance: the event's "no" argument will come back as 12.
    host.AnswerI4(Event::ZelGetLayerfromDialog, "no", 12);
    Open(2, {{"txtY2", "7"}});
    dlg.PressKey("txtY2", ui::kKeyEnter);
    // The first Enter accepted 7 and moved the focus to cmdLayer, so this one acts on that button.
    dlg.PressKey("", ui::kKeyEnter);
    EXPECT_EQ(host.numbers(), (std::vector<int32_t>{230, 72}));
    // The number picked passes from one event to the next: 12, answered as "no", is sent on as
    // "layer".
    EXPECT_EQ(std::get<int32_t>(host.events()[1].arg("layer")), 12);
    EXPECT_FALSE(dlg.closed());
}

// OK: the checks in order, each failing one ending the handler with what came before it
// stored.
struct OkCase {
    const char* name;
    int16_t method;
    std::map<std::string, std::string> texts;
    const char* message;  // nullptr: accepted
    // An empty box leaves the focus on cmdOK, where the click put it; text that is not a number
    // moves it to the box at fault.
    const char* focus;    // after a failed OK
    // Expected fields; the starting values are all 7.
    double x1, y1, angle, x2, y2;
};
void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.name;
}

class OkChecks : public ReferenceDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkChecks, StoreStepByStepAndStopAtTheFirstFault) {
    const OkCase& c = GetParam();
    CommandState& s = state();
    // No case types 7, so a field that still holds 7 was not written.
    s.knownX1 = s.knownY1 = s.rotationAngle = s.knownX2 = s.knownY2 = 7;
    // The old name must be replaced even under method 1, where its box is hidden and reads as
    // empty.
    s.knownName2 = "old";
    // Because it starts out true, the check below shows that a failed OK leaves the flag alone.
    s.referenceDialogAccepted = kFlagTrue;  // not reset by opening
    Open(c.method, c.texts);
    dlg.Click("cmdOK");

    const auto text = [&](const char* box) {
        auto it = c.texts.find(box);
        return it == c.texts.end() ? std::string() : it->second;
    };
    EXPECT_EQ(s.knownName1, text("txtName1")) << "names are stored first";
    EXPECT_EQ(s.knownName2, text("txtName2"));
    EXPECT_DOUBLE_EQ(s.knownX1, c.x1);
    EXPECT_DOUBLE_EQ(s.knownY1, c.y1);
    // The angle is computed from degrees, minutes and seconds and may round, so it gets a
    // tolerance.
    EXPECT_NEAR(s.rotationAngle, c.angle, 1e-12);
    EXPECT_DOUBLE_EQ(s.knownX2, c.x2);
    EXPECT_DOUBLE_EQ(s.knownY2, c.y2);
    EXPECT_EQ(s.referenceDialogAccepted, kFlagTrue);
    if (c.message) {
        ASSERT_EQ(ui.messages().size(), 1u) << "one message a click";
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].title, "Pelmora");
        EXPECT_EQ(ui.messages()[0].icon, ui::MsgIcon::Exclamation);
        EXPECT_FALSE(dlg.closed());
        EXPECT_EQ(dlg.focus(), c.focus);
    } else {
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_TRUE(dlg.closed());
    }
}

const double k353015 = 35 + 30 / 60.0 + 15 / 3600.0;

// The five numbers show how far the handler got. In Method2NoY2 they are 1, 2, 7, 3, 7: three
// coordinates were stored before the empty Y2 stopped it, and the angle was never touched.
INSTANTIATE_TEST_SUITE_P(
    Steps, OkChecks,
    ::testing::Values(
        OkCase{"Method1AllEmpty", 1, {}, "X座標を入力してください", "cmdOK", 7, 7, 7, 7, 7},
        OkCase{"Method1NamesOnly",
               1,
               {{"txtName1", "BM1"}},
               "X座標を入力してください",
               "cmdOK",
               7,
               7,
               7,
               7,
               7},
        OkCase{"Method1NoY", 1, {{"txtX", "1"}}, "Y座標を入力してください", "cmdOK", 1, 7, 7, 7, 7},
        OkCase{"Method1NoAngle",
               1,
               {{"txtX", "1"}, {"txtY", "2"}},
               "回転角を入力してください",
               "cmdOK",
               1,
               2,
               7,
               7,
               7},
        OkCase{"Method1AngleNotANumber",
               1,
               {{"txtX", "1"}, {"txtY", "2"}, {"txtAng", "3O"}},
               "数字を入力してください",
               "txtAng",
               1,
               2,
               7,
               7,
               7},
        OkCase{"Method1XNotANumber",
               1,
               {{"txtX", "x"}, {"txtY", "2"}, {"txtAng", "3"}},
               "数字を入力してください",
               "txtX",
               7,
               7,
               7,
               7,
               7},
        // Accepted: the angle from D.MMSS; known point 2 left as it was.
        OkCase{"Method1Accepted",
               1,
               {{"txtName1", "BM1"}, {"txtX", "100"}, {"txtY", "-200.5"}, {"txtAng", "35.3015"}},
               nullptr,
               "",
               100,
               -200.5,
               k353015,
               7,
               7},
        OkCase{"Method1Angle90",
               1,
               {{"txtX", "0"}, {"txtY", "0"}, {"txtAng", "90"}},
               nullptr,
               "",
               0,
               0,
               90,
               7,
               7},
        OkCase{"Method2AllEmpty", 2, {}, "既知点1 X座標を入力してください", "cmdOK", 7, 7, 7, 7, 7},
        OkCase{"Method2NoY1",
               2,
               {{"txtX", "1"}},
               "既知点1 Y座標を入力してください",
               "cmdOK",
               1,
               7,
               7,
               7,
               7},
        OkCase{"Method2NoX2",
               2,
               {{"txtX", "1"}, {"txtY", "2"}, {"txtName2", "BM2"}},
               "既知点2 X座標を入力してください",
               "cmdOK",
               1,
               2,
               7,
               7,
               7},
        OkCase{"Method2NoY2",
               2,
               {{"txtX", "1"}, {"txtY", "2"}, {"txtX2", "3"}},
               "既知点2 Y座標を入力してください",
               "cmdOK",
               1,
               2,
               7,
               3,
               7},
        OkCase{"Method2Y2NotANumber",
               2,
               {{"txtX", "1"}, {"txtY", "2"}, {"txtX2", "3"}, {"txtY2", "-"}},
               "数字を入力してください",
               "txtY2",
               1,
               2,
               7,
               3,
               7},
        // Accepted: the rotation angle is the command's to derive, not the dialog's.
        OkCase{"Method2Accepted",
               2,
               {{"txtName1", "A"},
                {"txtX", "1"},
                {"txtY", "2"},
                {"txtName2", "B"},
                {"txtX2", "3"},
                {"txtY2", "4"}},
               nullptr,
               "",
               1,
               2,
               7,
               3,
               4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferenceDialog, CancelAndTheCloseBoxStoreNothingButTheOutcome) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Each pass starts from fresh state, so the host and the method are set again afterwards,
        // and a separate dialog is used because the first one ends up closed.
        ResetCommandStateForTests();
        state().host = &control;
        state().referenceDialogAccepted = kFlagTrue;
        state().referenceMethod = 1;
        frmPos1 d;
        d.Open();
        d.TypeText("txtName1", "BM1");
        d.TypeText("txtX", "1");
        if (closeBox) {
            d.CloseBox();
        } else {
            d.Click("cmdCansel");
        }
        EXPECT_TRUE(d.closed());
        EXPECT_EQ(state().referenceDialogAccepted, kFlagFalse);
        EXPECT_EQ(state().knownName1, "");
        EXPECT_EQ(state().knownX1, 0);
    }
}

TEST_F(ReferenceDialog, PickerButtonsActOnTheHostAtOnce) {
    host.AnswerI4(Event::ZelGetLayerfromDialog, "no", 4);
    host.AnswerI4(Event::ZelGetColorfromDialog, "no", 9);
    Open(1);
    dlg.Click("cmdLayer");
    dlg.Click("cmdColor");
    // Each picker sends two events, one to ask and one to apply the answer, and the layer pair is
    // complete before the color pair starts.
    EXPECT_EQ(host.numbers(), (std::vector<int32_t>{230, 72, 231, 74}));
    EXPECT_EQ(std::get<int32_t>(host.events()[0].arg("x")), 0);
    EXPECT_EQ(std::get<int32_t>(host.events()[0].arg("y")), 0);
    EXPECT_EQ(std::get<int32_t>(host.events()[1].arg("layer")), 4);
    EXPECT_EQ(std::get<int32_t>(host.events()[2].arg("sw")), 0) << "the number form";
    EXPECT_EQ(std::get<int32_t>(host.events()[3].arg("color")), 9);
    EXPECT_TRUE(host.signatureErrors().empty());
    dlg.Click("cmdCansel");
    // The count stays at 4, so Cancel sends no event to undo the picks.
    EXPECT_EQ(host.numbers().size(), 4u) << "cancelling takes nothing back";
}

TEST_F(ReferenceDialog, TextStyleButtonSaysWhenTheHostsDialogFails) {
    Open(1);
    dlg.Click("cmdStyle");  // the host leaves result 0: a failure
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "取得に失敗");
    EXPECT_EQ(ui.messages()[0].title, "文字設定");
    EXPECT_EQ(ui.messages()[0].icon, ui::MsgIcon::Exclamation);

    host.AnswerI4(Event::ZelTextAtrFromDialog, "result", 1);
    dlg.Click("cmdStyle");
    // Success is silent: the one message is still that of the first click.
    EXPECT_EQ(ui.messages().size(), 1u);
    // Unlike the layer and color buttons, this one sends a single event per click, with no second
    // event to apply a result.
    EXPECT_EQ(host.numbers(), (std::vector<int32_t>{236, 236}));
    EXPECT_FALSE(dlg.closed());
}

}  // namespace
}  // namespace pelmora::testing
