/*
 * Drives the text-style, dialog and setter wrappers of the control against a scripted host and
 * checks both directions of each event. A test seeds the current record if it needs one, sets the
 * host's answer, calls the wrapper, then compares what was sent, what was returned and what the
 * record or the caller's variables hold. TextStyleOf puts a record's style into event order, so
 * that it can be compared directly with the recorded arguments. The answer must be set before the
 * call, because the host writes through the argument references while the event is being raised.
 */
#include <vector>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/CurrentEntity.h"
#include "control/testing/CaseName.h"

namespace pelmora::testing {
namespace {

// A distinct value for argument i of a text event, of its type.
void WriteDistinct(const ArgRef& a, std::size_t i) {
    switch (a.type) {
        case VarType::I2:
            // Argument 3 gets 103, for instance. Starting from 100 keeps the values away from the
            // zeros the arguments start with, so a value that was not copied shows up.
            a.i2() = static_cast<int16_t>(100 + i);
            break;
        case VarType::I4:
            a.i4() = static_cast<int32_t>(100 + i);
            break;
        case VarType::R8:
            // Halves are exact in binary, so these can be compared with plain equality.
            a.r8() = 100.5 + double(i);
            break;
        case VarType::Str:
            // The index plays no part here; two string arguments would receive the same text.
            a.str() = "ＭＳ ゴシック";
            break;
        default:
            break;
    }
}

// The 28 values in event order, read from a record.
std::vector<Value> TextStyleOf(const MPZ_Class& e) {
    // The order matters: style must stay at index 0, which the dialog test overwrites, and the
    // font name at index 27. Values are compared with their types, so an int16_t 1 does not equal
    // an int32_t 1.
    return {e.style,        e.ts_takasa,    e.ts_haba,      e.ts_kankaku,   e.ts_katamuki,
            e.ts_pitch,     e.ts_fonttype,  e.ts_rectflag,  e.ts_pitchflag, e.ts_pointflag,
            e.ts_scaleflag, e.ts_tateflag,  e.ts_charset,   e.ts_family,    e.ts_italic,
            e.ts_bold,      e.ts_underline, e.ts_strikeout, e.ts_unit,      e.ts_unitdisp,
            e.ts_item,      e.ts_hi5,       e.ts_textflag,  e.ts_dgsymbol,  e.ts_decsymbol,
            e.ts_nodg,      e.ts_nodec,     e.ts_Fontname};
}

// A record holding an entity that is not a text, with a text style of its own.
MPZ_Class& SeedEntity() {
    // A reference to the stored record, not a copy: what is written here is what the wrappers
    // later send. The values differ from those of an empty text entity, so a field that was not
    // reset is noticed.
    MPZ_Class& e = EnsureCurrentEntity();
    e.id = 2;
    e.text = "old";
    e.genten = 4;
    e.cx1 = e.cy1 = e.cx2 = e.cy2 = e.kaiten = 3.5;
    e.layer = 9;
    e.x1 = 11;
    e.style = 6;
    e.ts_takasa = 2.5;
    e.ts_bold = 1;
    e.ts_nodec = 3;
    e.ts_Fontname = "Arial";
    return e;
}

// The state expected after a style has been read in: the id becomes 5, and the text, the origin
// and the five placement values are emptied, whatever entity the record held before.
void ExpectEmptyTextEntity(const MPZ_Class& e) {
    EXPECT_EQ(e.id, 5);
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(e.genten, 0);
    EXPECT_EQ(std::vector<double>({e.cx1, e.cy1, e.cx2, e.cy2, e.kaiten}),
              std::vector<double>(5, 0.0));
}

TEST_F(ControlTest, GetCurrentTextAtrTakesAll28ValuesIntoTheRecord) {
    SeedEntity();
    host->Answer(Event::ZelGetCurrentTextAtr, [](std::span<const ArgRef> a) {
        for (std::size_t i = 0; i < a.size(); ++i)
            WriteDistinct(a[i], i);
    });
    control->ZelGetCurrentTextAtr();
    const auto& ev = host->events().at(0);
    // The sent values were noted before the answer ran, which is why they are still zero although
    // the handler wrote to the same arguments.
    EXPECT_EQ(ev.sent, TextStyleOf(MPZ_Class{})) << "all start at zero";
    const MPZ_Class& e = *currentEntity();
    EXPECT_EQ(TextStyleOf(e), ev.answered);
    ExpectEmptyTextEntity(e);
    EXPECT_EQ(e.layer, 9) << "attribute fields are not part of a text style";
    EXPECT_EQ(e.x1, 11);
}

TEST_F(ControlTest, GetCurrentTextAtrFromAHostThatWritesNothingClearsTheStyle) {
    SeedEntity();
    control->ZelGetCurrentTextAtr();
    const MPZ_Class& e = *currentEntity();
    // With no answer set, the zeros that were sent come back and replace the seeded style; the
    // height of 2.5 becomes 0 instead of surviving.
    std::vector<Value> zeros = TextStyleOf(MPZ_Class{});
    EXPECT_EQ(TextStyleOf(e), zeros);
    ExpectEmptyTextEntity(e);
}

TEST_F(ControlTest, GetCurrentTextAtrCreatesTheRecordWhenMissing) {
    // Makes sure the fixture starts without a record, since otherwise the test would not show that
    // the call creates one.
    ASSERT_EQ(currentEntity(), nullptr);
    control->ZelGetCurrentTextAtr();
    ASSERT_NE(currentEntity(), nullptr);
    ExpectEmptyTextEntity(*currentEntity());
}

TEST_F(ControlTest, SetCurrentTextAtrSendsTheRecordsStyleIncludingStyle) {
    // Still refers to the record after the call, so the id check below would see a read-back
    // turning 2 into 5. The style goes out here as the seeded 6, unlike in the dialog.
    const MPZ_Class& e = SeedEntity();
    control->ZelSetCurrentTextAtr();
    EXPECT_EQ(host->events().at(0).sent, TextStyleOf(e));
    EXPECT_EQ(e.id, 2) << "nothing is read back";
}

TEST_F(ControlTest, SetCurrentTextAtrBeforeAnyTransferSendsTheInitialRecord) {
    control->ZelSetCurrentTextAtr();
    ASSERT_NE(currentEntity(), nullptr);
    EXPECT_EQ(host->events().at(0).sent, TextStyleOf(MPZ_Class{}));
}

// The result and the edits vary separately: a host may change the style and still answer with
// something other than 1.
struct DialogCase {
    int32_t result;  // what the host answers; 0 also for a host that writes nothing
    bool edits;
    bool returns;
};
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << "result " << c.result;
}

class TextDialog : public ControlTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(TextDialog, SendsTheRecordWithStyleZeroAndTakesBackWhatTheHostLeft) {
    const MPZ_Class& e = SeedEntity();
    // Taken before the call, because the record is rewritten during it.
    std::vector<Value> expected = TextStyleOf(e);
    // The seeded style 6 goes out as 0. The int16_t matters, as a plain 0 would be stored as
    // another type and compare unequal.
    expected[0] = int16_t{0};
    const auto c = GetParam();
    host->Answer(Event::ZelTextAtrFromDialog, [c](std::span<const ArgRef> a) {
        if (c.edits)
            for (std::size_t i = 0; i + 1 < a.size(); ++i)
                WriteDistinct(a[i], i);
        a[28].i4() = c.result;
    });
    EXPECT_EQ(control->ZelTextAtrFromDialog(), c.returns);
    const auto& ev = host->events().at(0);
    // Must hold before the last element is split off: 28 style values and one result.
    ASSERT_EQ(ev.sent.size(), 29u);
    EXPECT_EQ(std::vector<Value>(ev.sent.begin(), ev.sent.end() - 1), expected);
    EXPECT_EQ(ev.sent.back(), Value(int32_t{0}));
    // Without edits the expectation stays at the values sent, so the record ends with style 0
    // rather than its old 6.
    if (c.edits) expected.assign(ev.answered.begin(), ev.answered.end() - 1);
    EXPECT_EQ(TextStyleOf(*currentEntity()), expected) << "rewritten whatever the result";
    ExpectEmptyTextEntity(*currentEntity());
}

// Of these results just 1 returns true; 2 comes with edits, which reach the record even though the
// call returns false.
INSTANTIATE_TEST_SUITE_P(Results, TextDialog,
                         ::testing::Values(DialogCase{1, true, true}, DialogCase{0, false, false},
                                           DialogCase{2, true, false},
                                           DialogCase{-1, false, false}),
                         PrintedCaseName());

struct PickerCase {
    const char* name;
    // Wraps each picker in one signature, so that the two overloads of the colour picker fit the
    // same table as the others.
    std::function<int32_t(ZelOptCmd120&, int32_t&, int32_t&)> pick;
    std::vector<Value> sent;  // x, y, then what the wrapper supplies
};
void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
    // The colour picker's two forms differ in the mode they send after x and y.
    if (c.sent.size() > 3) *os << " mode " << std::get<int32_t>(c.sent[2]);
}

class Picker : public ControlTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(Picker, ReturnsTheNumberTheHostLeftInNo) {
    int32_t x = 10, y = 20;
    EXPECT_EQ(GetParam().pick(*control, x, y), 0) << "untouched no gives 0";
    EXPECT_EQ(host->events().at(0).sent, GetParam().sent);

    host->Clear();
    // The name must be one the catalogue knows, since the lookup result is dereferenced at once.
    const Event e = static_cast<Event>(FindEventByName(GetParam().name)->dispid);
    // Addressed by name because the position varies: index 2 in the three-argument events, index 4
    // in the colour event.
    host->AnswerI4(e, "no", 8);
    EXPECT_EQ(GetParam().pick(*control, x, y), 8);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Picker,
                         ::testing::Values(PickerCase{"ZelGetLayerfromDialog",
                                                      [](ZelOptCmd120& c, int32_t& x, int32_t& y) {
                                                          return c.ZelGetLayerfromDialog(x, y);
                                                      },
                                                      {int32_t{10}, int32_t{20}, int32_t{0}}},
                                           PickerCase{"ZelGetColorfromDialog",
                                                      [](ZelOptCmd120& c, int32_t& x, int32_t& y) {
                                                          return c.ZelGetColorfromDialog(x, y);
                                                      },
                                                      {int32_t{10}, int32_t{20}, int32_t{0},
                                                       int32_t{0}, int32_t{0}}},
                                           PickerCase{"ZelGetColorfromDialog",
                                                      [](ZelOptCmd120& c, int32_t& x, int32_t& y) {
                                                          // The wrapper takes the colour by reference, so it
                                                          // needs a variable. Passing one also changes the
                                                          // mode sent from 0 to 1.
                                                          int32_t rgb = 0x123456;
                                                          return c.ZelGetColorfromDialog(x, y, rgb);
                                                      },
                                                      {int32_t{10}, int32_t{20}, int32_t{1},
                                                       int32_t{0x123456}, int32_t{0}}},
                                           PickerCase{"ZelGetLtypefromDialog",
                                                      [](ZelOptCmd120& c, int32_t& x, int32_t& y) {
                                                          return c.ZelGetLtypefromDialog(x, y);
                                                      },
                                                      {int32_t{10}, int32_t{20}, int32_t{0}}},
                                           PickerCase{"ZelGetWidthfromDialog",
                                                      [](ZelOptCmd120& c, int32_t& x, int32_t& y) {
                                                          return c.ZelGetWidthfromDialog(x, y);
                                                      },
                                                      {int32_t{10}, int32_t{20}, int32_t{0}}}),
                         PrintedCaseName());

TEST_F(ControlTest, ColourPickerRgbFormHandsTheColourToTheCaller) {
    // Arguments 3 and 4 are the colour and the number: the first goes back through the caller's
    // variable, the second becomes the return value.
    host->Answer(Event::ZelGetColorfromDialog, [](std::span<const ArgRef> a) {
        a[3].i4() = 0x0000FF;
        a[4].i4() = 3;
    });
    int32_t x = 0, y = 0, rgb = 0;
    EXPECT_EQ(control->ZelGetColorfromDialog(x, y, rgb), 3);
    EXPECT_EQ(rgb, 0x0000FF);
}

TEST_F(ControlTest, AttributeDialogPassesTheCallersVariablesAndReturnsResult) {
    // Indexes 0 to 10 follow the order of the wrapper's parameters; index 11 is the result, which
    // the wrapper adds itself and returns.
    host->Answer(Event::ZelAtrfromDialog, [](std::span<const ArgRef> a) {
        a[0].i4() = 4;         // layer
        a[7].r8() = 0.25;      // Thickness
        a[10].str() = "属性";  // Name
        a[11].i2() = 1;        // result
    });
    int32_t layer = 1, color = 2, ltype = 3, width = 4, group = 5, segment = 6, fill = 7, page = 8;
    double height = 1.5, thickness = 0;
    std::string name;
    EXPECT_EQ(control->ZelAtrfromDialog(layer, color, ltype, width, group, segment, height,
                                        thickness, fill, page, name),
              1);
    EXPECT_EQ(host->events()[0].arg("result"), Value(int16_t{0}));
    EXPECT_EQ(host->events()[0].arg("page"), Value(int32_t{8}));
    EXPECT_EQ(layer, 4);
    EXPECT_EQ(thickness, 0.25);
    EXPECT_EQ(name, "属性");
}

TEST_F(ControlTest, FromDrawingStartSendsTheSnapChoiceAsOneOrZero) {
    int32_t nPoint = 3;
    control->ZelFromDrawingStart(nPoint, true);
    control->ZelFromDrawingStart(nPoint, false);
    // True travels as 1, not as the -1 of an Automation boolean.
    EXPECT_EQ(host->events()[0].arg("bSnap"), Value(int16_t{1}));
    EXPECT_EQ(host->events()[1].arg("bSnap"), Value(int16_t{0}));
    EXPECT_EQ(host->events()[0].arg("nPoint"), Value(int32_t{3}));
}

TEST_F(ControlTest, LayerAndColourSettersPassTheCallersValue) {
    int32_t layer = 0, color = 12;  // a picker that returned 0 makes layer 0 current
    control->ZelSetCLayer(layer);
    control->ZelSetCColor(color);
    EXPECT_EQ(host->events()[0].arg("layer"), Value(int32_t{0}));
    EXPECT_EQ(host->events()[1].arg("color"), Value(int32_t{12}));
}

}  // namespace
}  // namespace pelmora::testing
