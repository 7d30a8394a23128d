/*
 * Checks the traffic between the control's wrapper methods and a scripted host: which events go
 * out, in what order, and with which argument types and values. One parameterised test sweeps a
 * table of wrappers against a silent host; the other tests script an answer, make the call, then
 * look at the recorded events by index and argument name. The record keeps an argument as it was
 * before the scripted handler ran, so a value the host changes shows in the caller's variable or
 * the property, not in the event.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/CurrentEntity.h"
#include "control/EntityList.h"
#include "control/RuntimeError.h"
#include "control/VersionGate.h"
#include "control/testing/CaseName.h"

namespace pelmora::testing {
namespace {

using Names = std::vector<std::string>;

// Every wrapper, called once against a host that answers nothing: the events it raises,
// in order. Each must carry exactly its declared signature.
struct WrapperCase {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // and underscores; hence _rgb for the three-argument overload of ZelGetColorfromDialog.
    const char* wrapper;
    std::function<void(ZelOptCmd120&)> call;
    Names events;
};
// gtest finds this by argument-dependent lookup and prints the wrapper's name on failure.
void PrintTo(const WrapperCase& c, std::ostream* os) {
    *os << c.wrapper;
}

// The variables are static so that lambdas without captures can name them and the wrappers get
// lvalues to bind to. They are shared between cases and keep whatever a call writes into them.
// ZelSetPoint and ZelSetText list three events because an unanswered position stays 0, which
// counts as an accepted entity.
const std::vector<WrapperCase>& WrapperCases() {
    static int32_t i = 0, j = 0, k = 0, l = 0, m = 0, n = 0, o = 0, p = 0;
    static double x = 0, y = 0, z = 0, w = 0;
    static int16_t s = 0;
    static std::string text;
    static const std::vector<WrapperCase> cases = {
        {"ZelExitCommand", [](auto& c) { c.ZelExitCommand(); }, {"ZelExitCommand"}},
        {"ZelGCINStart", [](auto& c) { c.ZelGCINStart(); }, {"ZelPreGCINStart", "ZelGCINStart"}},
        {"ZelInitGCINVal", [](auto& c) { c.ZelInitGCINVal(); }, {"ZelInitGCINVal"}},
        {"PrepareGCIN", [](auto& c) { c.PrepareGCIN(); }, {"ZelInitGCINVal", "ZelGetCursorColor"}},
        {"ZelGetZelVersion", [](auto& c) { c.ZelGetZelVersion(text); }, {"ZelGetZelVersion"}},
        {"ZelGetView", [](auto& c) { c.ZelGetView(); }, {"ZelGetView"}},
        {"ZelSetCGroup", [](auto& c) { c.ZelSetCGroup(i); }, {"ZelSetCGroup"}},
        {"ZelNewGroup", [](auto& c) { c.ZelNewGroup(i); }, {"ZelNewGroup"}},
        {"ZelSetPoint",
         [](auto& c) { c.ZelSetPoint(x, y); },
         {"ZelSetPoint", "ZelSetCreateDate", "ZelDrawObject"}},
        {"ZelSetText",
         [](auto& c) { c.ZelSetText(text, x, y, z, w, s); },
         {"ZelSetText", "ZelSetCreateDate", "ZelDrawObject"}},
        {"ZelIncNumberUndo", [](auto& c) { c.ZelIncNumberUndo(); }, {"ZelIncNumberUndo"}},
        {"ZelGetLayerfromDialog",
         [](auto& c) { c.ZelGetLayerfromDialog(i, j); },
         {"ZelGetLayerfromDialog"}},
        {"ZelGetColorfromDialog",
         [](auto& c) { c.ZelGetColorfromDialog(i, j); },
         {"ZelGetColorfromDialog"}},
        {"ZelGetColorfromDialog_rgb",
         [](auto& c) { c.ZelGetColorfromDialog(i, j, k); },
         {"ZelGetColorfromDialog"}},
        {"ZelGetLtypefromDialog",
         [](auto& c) { c.ZelGetLtypefromDialog(i, j); },
         {"ZelGetLtypefromDialog"}},
        {"ZelGetWidthfromDialog",
         [](auto& c) { c.ZelGetWidthfromDialog(i, j); },
         {"ZelGetWidthfromDialog"}},
        {"ZelAtrfromDialog",
         [](auto& c) { c.ZelAtrfromDialog(i, j, k, l, m, n, x, y, o, p, text); },
         {"ZelAtrfromDialog"}},
        {"ZelFromDrawingStart",
         [](auto& c) { c.ZelFromDrawingStart(i, true); },
         {"ZelFromDrawingStart"}},
        {"ZelTextAtrFromDialog",
         [](auto& c) { c.ZelTextAtrFromDialog(); },
         {"ZelTextAtrFromDialog"}},
        {"ZelGetCurrentTextAtr",
         [](auto& c) { c.ZelGetCurrentTextAtr(); },
         {"ZelGetCurrentTextAtr"}},
        {"ZelSetCurrentTextAtr",
         [](auto& c) { c.ZelSetCurrentTextAtr(); },
         {"ZelSetCurrentTextAtr"}},
        {"ZelSetCLayer", [](auto& c) { c.ZelSetCLayer(i); }, {"ZelSetCLayer"}},
        {"ZelSetCColor", [](auto& c) { c.ZelSetCColor(i); }, {"ZelSetCColor"}},
    };
    return cases;
}

class EveryWrapper : public ControlTest, public ::testing::WithParamInterface<WrapperCase> {};

TEST_P(EveryWrapper, RaisesItsEventsWithTheirDeclaredSignatures) {
    hostVersion() = "2, 0, 2, 8";  // past every gate of these wrappers
    GetParam().call(*control);
    EXPECT_EQ(host->names(), GetParam().events);
    EXPECT_EQ(host->signatureErrors(), Names{});
}

INSTANTIATE_TEST_SUITE_P(Wrappers, EveryWrapper, ::testing::ValuesIn(WrapperCases()),
                         [](const auto& info) { return std::string(info.param.wrapper); });

TEST_F(ControlTest, RaiseRefusesArgumentsThatDoNotMatchTheEvent) {
    int16_t narrow = 0;
    int32_t wide = 0;
    try {
        control->Raise(Event::ZelSetCGroup, {narrow});  // declared 32-bit
        // FAIL returns from the test, so this line is reached only when Raise accepts the
        // argument. The catch block can then check the error number, which EXPECT_THROW does not
        // do.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrInvalidCall);
    }
    EXPECT_THROW(control->Raise(Event::ZelNewGroup, {wide}), RuntimeError);  // one of two
    EXPECT_THROW(control->Raise(Event::ZelSetCGroup, {ArgRef(VarType::I4, &wide, true)}),
                 RuntimeError);  // by value where the event takes a reference
    EXPECT_TRUE(host->events().empty()) << "nothing reaches the host";
}

TEST_F(ControlTest, PrepareGCINResetsEveryPointingProperty) {
    // Something in every property first, so that each reset shows.
    for (int32_t p = 0; p < kPropertyCount; ++p) {
        const ArgRef r = control->PropertyRef(static_cast<Prop>(p));
        switch (r.type) {
            case VarType::I4:
                r.i4() = 99;
                break;
            case VarType::R8:
                r.r8() = 9.5;
                break;
            case VarType::Str:
                r.str().assign(1, 'x');
                break;
            case VarType::Bool:
                r.i2() = 5;
                break;
            default:
                break;
        }
    }
    host->AnswerI4(Event::ZelGetCursorColor, "m_CursorColor", 0x00FF00);
    control->PrepareGCIN();

    // A reset string is 27 spaces long, not empty.
    const std::string blanks(27, ' ');
    const ZelOptCmd120& c = *control;
    // Walks the properties from mcx to key by number, which relies on the enumerators being
    // contiguous and on PropertyCatalogue using the same index. A property inserted into this
    // range must be I4 or R8 and must also reset to 0.
    for (int32_t p = static_cast<int32_t>(Prop::mcx); p <= static_cast<int32_t>(Prop::key); ++p) {
        const ArgRef r = control->PropertyRef(static_cast<Prop>(p));
        const double v = r.type == VarType::I4 ? r.i4() : r.r8();
        EXPECT_EQ(v, 0) << PropertyCatalogue()[p].name;
    }
    for (const std::string* s : {&c.str, &c.ZelwinViewName, &c.ZelwinDocName, &c.msg})
        EXPECT_EQ(*s, blanks);
    // The host's colour 0x00FF00 goes to both CursorColor and RubberColor, while the three drag
    // settings become -1 instead of 0.
    EXPECT_EQ(std::vector<int32_t>({c.Cursor, c.Rubber, c.nDrag, c.CursorColor, c.CursorStyle,
                                    c.CursorWidth, c.RubberColor, c.RubberStyle, c.RubberWidth,
                                    c.DragColor, c.DragStyle, c.DragWidth}),
              std::vector<int32_t>({1, 0, 0, 0x00FF00, 0, 0, 0x00FF00, 0, 0, -1, -1, -1}));
    EXPECT_EQ(
        std::vector<double>({c.sizeX, c.sizeY, c.x0, c.y0, c.x1, c.y1, c.x3, c.y3, c.z3, c.x4, c.y4,
                             c.z4, c.FDgcx0, c.FDgcy0, c.FDgcx1, c.FDgcy1, c.FDgcx2, c.FDgcy2}),
        std::vector<double>(18, 0.0));
    EXPECT_EQ(std::vector<int32_t>({c.FDmcx0, c.FDmcy0, c.FDmcx1, c.FDmcy1, c.FDmcx2, c.FDmcy2}),
              std::vector<int32_t>(6, 0));
    // bNoDoc, bNoView, bAutoDrag and bAutoRotate reset to kTrue, so simply zeroing the properties
    // would fail here.
    EXPECT_EQ(std::vector<VbBool>({c.Snap, c.ButtonUp, c.bNoDoc, c.bNoView, c.bCTRLIgnoreStrictSnap,
                                   c.bStream, c.bAutoDrag, c.bAutoRotate}),
              std::vector<VbBool>({kFalse, kFalse, kTrue, kTrue, kFalse, kFalse, kTrue, kTrue}));
}

// Both colours start at 7 so that a leftover value would show. The host is silent, so the colour
// asked for stays 0 and ends up in both.
TEST_F(ControlTest, PrepareGCINWithAnUnansweredCursorColourUsesZero) {
    control->CursorColor = control->RubberColor = 7;
    control->PrepareGCIN();
    EXPECT_EQ(control->CursorColor, 0);
    EXPECT_EQ(control->RubberColor, 0);
}

TEST_F(ControlTest, GCINStartPassesTheSettingsWithBooleansAsOneOrZero) {
    control->PrepareGCIN();
    control->Snap = kTrue;
    control->bAutoDrag = kFalse;
    control->msg = "原点を指示";
    control->x3 = 1.25;
    control->DragWidth = 4;
    // Drops the two events PrepareGCIN raised, so that index 0 below is ZelPreGCINStart and index
    // 1 is ZelGCINStart.
    host->Clear();
    // a[0] is x3, passed by reference: the handler's 8.5 lands in the property, while the event
    // record keeps the 1.25 that was sent.
    host->Answer(Event::ZelPreGCINStart, [](std::span<const ArgRef> a) { a[0].r8() = 8.5; });
    control->ZelGCINStart();

    ASSERT_EQ(host->events().size(), 2u);
    const auto& pre = host->events()[0];
    EXPECT_EQ(pre.arg("x3"), Value(1.25));
    EXPECT_EQ(pre.arg("nNoDoc"), Value(int16_t{1}));
    EXPECT_EQ(pre.arg("nAutoRotate"), Value(int16_t{1}));
    EXPECT_EQ(control->x3, 8.5) << "the host writes into the property itself";
    const auto& start = host->events()[1];
    EXPECT_EQ(start.arg("msg"), Value(std::string("原点を指示")));
    EXPECT_EQ(start.arg("nSnap"), Value(int16_t{1}));
    EXPECT_EQ(start.arg("nButtonUp"), Value(int16_t{0}));
    EXPECT_EQ(start.arg("Cursor"), Value(int32_t{1}));
    EXPECT_EQ(start.arg("DragWidth"), Value(int32_t{4}));
    EXPECT_EQ(start.arg("nAutoDrag"), Value(int16_t{0}));
    EXPECT_EQ(control->Snap, kTrue) << "the Boolean itself is not sent";
}

// The gate opens at 2, 0, 2, 8. One step lower the wrapper returns 0, shows one message and raises
// nothing.
TEST_F(ControlTest, GetViewIsGatedAndReturnsWhatTheHostLeft) {
    hostVersion() = "2, 0, 2, 7";
    host->AnswerView(5);
    EXPECT_EQ(control->ZelGetView(), 0);
    EXPECT_TRUE(host->events().empty());
    EXPECT_EQ(ui.messages().size(), 1u);

    hostVersion() = "2, 0, 2, 8";
    EXPECT_EQ(control->ZelGetView(), 5);
    // The previous call returned 5, so a 0 here proves that the result starts afresh and is not
    // carried over.
    host->Answer(Event::ZelGetView, nullptr);  // a host that does not handle it
    EXPECT_EQ(control->ZelGetView(), 0);
}

struct CreateCase {
    // What the host writes into position. -1 is a refusal and ends the sequence after one event; 0
    // is a valid position and is stamped and drawn just like 41.
    int32_t answered;
    Names events;
};
void PrintTo(const CreateCase& c, std::ostream* os) {
    *os << "position " << c.answered;
}

class PointCreation : public ControlTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(PointCreation, StampsAndDrawsOnlyAnAcceptedEntity) {
    host->AnswerI4(Event::ZelSetPoint, "position", GetParam().answered);
    double x = 3000, y = 4000;
    EXPECT_EQ(control->ZelSetPoint(x, y), GetParam().answered);
    EXPECT_EQ(host->names(), GetParam().events);
    const auto& point = host->events()[0];
    EXPECT_EQ(point.arg("x"), Value(3000.0));
    EXPECT_EQ(point.arg("y"), Value(4000.0));
    EXPECT_EQ(point.arg("takasa"), Value(0.0));
    // Recorded before the answer, hence 0 even when the host answers 41.
    EXPECT_EQ(point.arg("position"), Value(int32_t{0}));
    // Entered for accepted answers only, since a refusal leaves no events 1 and 2 to index. With
    // 41, both follow-up events carry n = 41, the stamp with mdate 1 and the drawing with Draw 1.
    if (host->events().size() == 3) {
        EXPECT_EQ(host->events()[1].arg("n"), Value(GetParam().answered));
        EXPECT_EQ(host->events()[1].arg("mdate"), Value(int32_t{1}));
        EXPECT_EQ(host->events()[2].arg("n"), Value(GetParam().answered));
        EXPECT_EQ(host->events()[2].arg("Draw"), Value(int16_t{1}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PointCreation,
    ::testing::Values(CreateCase{-1, {"ZelSetPoint"}},
                      CreateCase{0, {"ZelSetPoint", "ZelSetCreateDate", "ZelDrawObject"}},
                      CreateCase{41, {"ZelSetPoint", "ZelSetCreateDate", "ZelDrawObject"}}),
    PrintedCaseName());

TEST_F(ControlTest, SetTextWidensTheAnchorAndPassesTheCallersVariables) {
    host->Answer(Event::ZelSetText, [](std::span<const ArgRef> a) {
        a[0].str() = "A1*";  // the caller's own string comes back changed
        // Index 6 is the position, after the six caller arguments. It becomes the return value and
        // the n of the creation stamp.
        a[6].i4() = 12;
    });
    std::string text = "A1";
    double x0 = 1, y0 = 2, h = 0, kaiten = 0;
    int16_t genten = -3;
    EXPECT_EQ(control->ZelSetText(text, x0, y0, h, kaiten, genten), 12);
    // The 16-bit argument is widened with its sign, since the event carries 32 bits.
    EXPECT_EQ(host->events()[0].arg("genten"), Value(int32_t{-3}));
    EXPECT_EQ(host->events()[0].arg("text"), Value(std::string("A1")));
    EXPECT_EQ(text, "A1*");
    EXPECT_EQ(host->events()[1].arg("n"), Value(int32_t{12}));
}

TEST_F(ControlTest, NewGroupReturnsTheHostsGroupAndSetCGroupPassesTheCallersValue) {
    host->AnswerI4(Event::ZelNewGroup, "newGroup", 17);
    int32_t no = 0;
    int32_t g = control->ZelNewGroup(no);
    control->ZelSetCGroup(g);
    EXPECT_EQ(g, 17);
    // ZelNewGroup is event 0, so the group passed on is read from event 1.
    EXPECT_EQ(host->events()[1].arg("group"), Value(int32_t{17}));
}

TEST_F(ControlTest, ExitCommandLeavesOneEmptySlotBeforeTheHostHearsOfIt) {
    entityList().resize(4);
    entityList()[1] = std::make_unique<MPZ_Class>();
    std::size_t slots = 0;
    // The size is taken inside the handler, because looking after the call could not tell whether
    // the list shrank before or after the event.
    host->Answer(Event::ZelExitCommand,
                 [&](std::span<const ArgRef>) { slots = entityList().size(); });
    control->ZelExitCommand();
    EXPECT_EQ(slots, 1u);
    EXPECT_EQ(entityList()[0], nullptr);
}

}  // namespace
}  // namespace pelmora::testing
