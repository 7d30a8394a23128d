// Drawing-data transfer: the mapping between the data events and currentEntity, the
// attribute and active-attribute wrappers, and the entity list routines.
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/CurrentEntity.h"
#include "control/EntityList.h"
#include "control/EntityTransfer.h"
#include "control/RuntimeError.h"
#include "control/VersionGate.h"

namespace pelmora::testing {
namespace {

// The argument of a raised event by its parameter name.
const ArgRef& Arg(Event event, std::span<const ArgRef> args, std::string_view name) {
    // The position comes from the event's catalogue row, so a test names its argument and does not
    // depend on the order. Writing through the result is how a scripted host answers.
    return args[ParamIndex(event, name)];
}

// A host whose drawing answers ZelGetData: data number -> (kind, ndata, flag).
struct Slot {
    // The order matters to the braced lists in the tests: {4, 3, 0x10} is kind 4, ndata 3 and flag
    // 0x10.
    int32_t id, ndata, flag;
};

// Scripts the host's answers and fills the entity list, which is reached through a free function
// and not owned by the fixture. Tests therefore set the list up themselves instead of relying on
// what an earlier one left.
class TransferTest : public ControlTest {
  protected:
    void AnswerDrawing(std::map<int32_t, Slot> drawing) {
        // The map is captured by value because the handler runs long after this function has
        // returned.
        host->Answer(Event::ZelGetData, [drawing](std::span<const ArgRef> a) {
            const auto it = drawing.find(Arg(Event::ZelGetData, a, "n").i4());
            // A number that is not in the drawing leaves the arguments as they were sent.
            if (it == drawing.end()) return;
            Arg(Event::ZelGetData, a, "id").i4() = it->second.id;
            Arg(Event::ZelGetData, a, "ndata").i4() = it->second.ndata;
            Arg(Event::ZelGetData, a, "flag").i4() = it->second.flag;
            Arg(Event::ZelGetData, a, "x1").r8() = it->first;  // tells the records apart
        });
    }
    // Answers every add with the next number from `first` on.
    void AnswerAdds(int32_t first) {
        // The counter lives inside the handler, which is why the lambda is mutable. AnswerAdds(90)
        // gives 90 to the first add and 91 to the second.
        host->Answer(Event::ZelAddData, [next = first](std::span<const ArgRef> a) mutable {
            Arg(Event::ZelAddData, a, "position").i4() = next++;
        });
    }
    // Here event is the position in the host's log, counted from zero, not an event number. Values
    // compare by type as well as content, so an expected int16_t{0} does not match a 32-bit zero.
    std::vector<Value> Sent(std::size_t event, std::initializer_list<const char*> names) const {
        std::vector<Value> v;
        for (const char* n : names)
            v.push_back(host->events().at(event).arg(n));
        return v;
    }
    void FillEntityList(std::initializer_list<Slot> slots) {
        entityList().clear();
        for (const Slot& s : slots) {
            auto r = std::make_unique<MPZ_Class>();
            r->id = s.id;
            r->ndata = s.ndata;
            r->flag = s.flag;
            // The list owns its records, so clearing it above also destroys those of the previous
            // fill.
            entityList().push_back(std::move(r));
        }
    }
};

// A host that answers ZelGetData with kind `id` and a value in every style argument.
void AnswerStyledEntity(RecordingHost& host, int32_t id) {
    host.Answer(Event::ZelGetData, [id](std::span<const ArgRef> a) {
        const auto& params = FindEvent(static_cast<int32_t>(Event::ZelGetData))->params;
        // Numbers are derived from the argument's position k: a dbl argument gets k + 0.5 and an
        // int argument gets k. Each style value thus tells which argument it came from, and two
        // swapped fields show up as a mismatch.
        for (std::size_t k = 0; k < params.size(); ++k) {
            const std::string& name = params[k].name;
            if (name.rfind("dbl", 0) == 0) a[k].r8() = 0.5 + static_cast<double>(k);
            if (name.rfind("int", 0) == 0) a[k].i2() = static_cast<int16_t>(k);
            if (name == "atr01") a[k].str() = "ＭＳ 明朝";
        }
        Arg(Event::ZelGetData, a, "id").i4() = id;
        Arg(Event::ZelGetData, a, "style").i2() = 3;
        Arg(Event::ZelGetData, a, "text").str() = "A-1";
    });
}

// carriesStyle is the expected outcome, while id and textForm are the inputs. The same id can have
// either outcome, depending on the form of the call.
struct KindCase {
    int32_t id;
    bool textForm;
    bool carriesStyle;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << c.id << (c.textForm ? ", text form" : "");
}

class ReadingByKind : public TransferTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ReadingByKind, TextKindsBringTheirStyleAndOthersTheirFourIntegers) {
    const KindCase& k = GetParam();
    // Something of both kinds in the record first: nothing of it may survive.
    MPZ_Class& before = EnsureCurrentEntity();
    // These values belong to both readings of the int arguments, the text style and the four
    // integers, so whichever half the new kind does not use must be seen to be cleared.
    before.ts_haba = 9;
    before.ts_Fontname = "old";
    before.atrid = before.refno = 9;
    before.kaiten = 9;
    AnswerStyledEntity(*host, k.id);
    int32_t n = 12;
    if (k.textForm)
        control->ZelGetData_Text(n);
    else
        control->ZelGetData(n);

    const MPZ_Class& e = *currentEntity();
    EXPECT_EQ(e.id, k.id);
    EXPECT_EQ(e.style, 3);
    EXPECT_EQ(e.text, "A-1");
    // The host script does not write kaiten, so the 9 planted above must have given way to zero
    // rather than survived the read.
    EXPECT_EQ(e.kaiten, 0) << "the host left it 0";
    // Expected numbers are computed from the catalogue in the same way as the script made them, so
    // they follow if an argument moves.
    const auto index = [](const char* name) {
        return static_cast<double>(ParamIndex(Event::ZelGetData, name));
    };
    if (k.carriesStyle) {
        EXPECT_EQ(e.ts_takasa, 0.5 + index("dbl01"));
        EXPECT_EQ(e.ts_pitch, 0.5 + index("dbl05"));
        EXPECT_EQ(e.ts_fonttype, index("int01"));
        EXPECT_EQ(e.ts_tateflag, index("int06"));
        EXPECT_EQ(e.ts_nodec, index("int21"));
        EXPECT_EQ(e.ts_Fontname, "ＭＳ 明朝");
        // int01 to int04 have been taken as style here, so they must not also turn up as attribute
        // numbers.
        EXPECT_EQ(std::vector<int>({e.atrid, e.atrflag, e.ndivide, e.refno}),
                  std::vector<int>(4, 0));
    } else {
        // For the other kinds the same first four int arguments mean atrid, atrflag, ndivide and
        // refno, and the style arguments that the host did fill are dropped.
        EXPECT_EQ(
            std::vector<double>(
                {double(e.atrid), double(e.atrflag), double(e.ndivide), double(e.refno)}),
            std::vector<double>({index("int01"), index("int02"), index("int03"), index("int04")}));
        EXPECT_EQ(e.ts_takasa, 0);
        EXPECT_EQ(e.ts_haba, 0);
        EXPECT_EQ(e.ts_fonttype, 0);
        EXPECT_EQ(e.ts_nodec, 0);
        EXPECT_EQ(e.ts_Fontname, "");
    }
}

// Kinds 5 and 20 carry a style and kinds 2 and 4 do not. The last row reads kind 2 again through
// ZelGetData_Text, which takes the style whatever the kind.
INSTANTIATE_TEST_SUITE_P(Kinds, ReadingByKind,
                         ::testing::Values(KindCase{5, false, true}, KindCase{20, false, true},
                                           KindCase{2, false, false}, KindCase{4, false, false},
                                           KindCase{2, true, true}),
                         [](const auto& info) {
                             // The prefix keeps the two rows for kind 2 apart, as GoogleTest
                             // requires unique test names within a suite.
                             return std::string(info.param.textForm ? "text_form_" : "kind_") +
                                    std::to_string(info.param.id);
                         });

TEST_F(TransferTest, AddingAnOrdinaryKindSendsTheTextDoublesButNoTextIntegers) {
    MPZ_Class& e = EnsureCurrentEntity();
    e.id = 2;
    e.x2 = 7.5;
    e.ts_takasa = 2.5;
    e.ts_pitch = 1.25;
    e.ts_fonttype = 4;
    e.ts_nodec = 6;
    e.ts_Fontname = "Gothic";
    e.atrid = 11;
    e.refno = 14;
    control->ZelAddDataWBZ();
    ASSERT_EQ(host->names(), std::vector<std::string>{"ZelAddDataWBZ"});
    // The style doubles go out although kind 2 is no text, but int01 and int04 carry atrid and
    // refno instead of ts_fonttype and its neighbours. From int05 on the integers are zero, so the
    // 6 in ts_nodec is not sent, and neither is the font name. The log above also shows that this
    // variant raises no ZelSetCreateDate, unlike ZelAddData.
    EXPECT_EQ(Sent(0, {"id", "x2", "dbl01", "dbl05", "int01", "int04", "int05", "int21", "atr01"}),
              std::vector<Value>({int32_t{2}, 7.5, 2.5, 1.25, int16_t{11}, int16_t{14}, int16_t{0},
                                  int16_t{0}, std::string()}));
}

TEST_F(TransferTest, AddingATextSendsItsWholeStyleAndReadsNothingBack) {
    MPZ_Class& e = EnsureCurrentEntity();
    e.id = 20;
    e.ts_fonttype = 4;
    e.ts_nodec = 6;
    e.ts_Fontname = "Gothic";
    e.atrid = 11;
    // Overwrites more than a real answer needs to: position becomes 77, but so do id and the other
    // 32-bit arguments. Just the position may come back to the caller.
    host->Answer(Event::ZelAddData, [](std::span<const ArgRef> a) {
        for (const ArgRef& r : a)
            if (r.type == VarType::I4) r.i4() = 77;  // position and every 32-bit field
    });
    EXPECT_EQ(control->ZelAddData(), 77);
    // For a text, int01 holds ts_fonttype, 4, and the atrid of 11 is not sent there.
    EXPECT_EQ(Sent(0, {"int01", "int21", "atr01"}),
              std::vector<Value>({int16_t{4}, int16_t{6}, std::string("Gothic")}));
    EXPECT_EQ(currentEntity()->id, 20) << "the host's answers stay out of the record";
    EXPECT_EQ(currentEntity()->atrid, 11);
    ASSERT_EQ(host->names(), (std::vector<std::string>{"ZelAddData", "ZelSetCreateDate"}));
    // The creation stamp uses the number the host has just given out, so it can only follow the
    // add.
    EXPECT_EQ(Sent(1, {"n", "mdate"}), std::vector<Value>({int32_t{77}, int32_t{1}}));
}

TEST_F(TransferTest, ARefusedEntityIsNotStamped) {
    // A negative position is the host's refusal. It is returned as it is, and no stamp is sent
    // because there is no data number to stamp.
    host->AnswerI4(Event::ZelAddData, "position", -1);
    EXPECT_EQ(control->ZelAddData(), -1);
    EXPECT_EQ(host->names(), std::vector<std::string>{"ZelAddData"});
}

TEST_F(TransferTest, ChangeSendsTheRecordUnderTheCallersNumber) {
    hostVersion() = "2, 0, 3, 3";
    EnsureCurrentEntity().id = 10;
    EnsureCurrentEntity().sdeg = 30;
    int32_t n = 41;
    control->ZelChangeData(n);
    control->ZelChangeDataWBZ(n);
    EXPECT_EQ(host->names(), (std::vector<std::string>{"ZelChangeData", "ZelChangeDataWBZ"}));
    // The number comes from the caller's argument, 41, and not from the record, whose id of 10 is
    // the kind.
    EXPECT_EQ(Sent(1, {"n", "id", "sdeg"}), std::vector<Value>({int32_t{41}, int32_t{10}, 30.0}));
}

TEST_F(TransferTest, AttributesMoveTheirTwelveFieldsAndLeaveTheRestOfTheRecord) {
    hostVersion() = "2, 0, 3, 3";
    MPZ_Class& e = EnsureCurrentEntity();
    e.x1 = 5;
    e.text = "kept";
    e.ts_bold = 1;
    host->Answer(Event::ZelGetAttribute, [](std::span<const ArgRef> a) {
        // Starts at 1 because argument 0 is the data number. The twelve fields get 100 plus their
        // position, so id is 101, flag 102, ndata 109 and dimension 112.
        for (std::size_t k = 1; k < a.size(); ++k)
            a[k].i4() = 100 + static_cast<int32_t>(k);
    });
    int32_t n = 3;
    control->ZelGetAttribute(n);
    EXPECT_EQ(std::vector<int32_t>({e.id, e.flag, e.ndata, e.dimension}),
              std::vector<int32_t>({101, 102, 109, 112}));
    EXPECT_EQ(e.x1, 5);
    EXPECT_EQ(e.text, "kept");
    EXPECT_EQ(e.ts_bold, 1);

    // One field is changed after the read, so the write must mix it with the values still held in
    // the record: 101 and 112 go back as they came, and layer goes out as 8.
    e.layer = 8;
    control->ZelSetAttributeWBZ(n);
    EXPECT_EQ(Sent(1, {"n", "id", "layer", "dimension"}),
              std::vector<Value>({int32_t{3}, int32_t{101}, int32_t{8}, int32_t{112}}));
}

TEST_F(TransferTest, ARefusedAttributeGateLeavesTheRecordAlone) {
    // This version is too low for the attribute wrappers, which pass with 2, 0, 3, 3 above. The
    // gate has to be tested before the current entity is created, or a refused call would leave an
    // empty record behind.
    hostVersion() = "2, 0, 1, 8";
    int32_t n = 3;
    control->ZelGetAtribute(n);
    EXPECT_EQ(currentEntity(), nullptr) << "not even created";
    EXPECT_TRUE(host->events().empty());
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(TransferTest, ActiveAttributesAreTheSevenFieldsInTheirOwnOrder) {
    host->Answer(Event::ZelGetActiveAtr, [](std::span<const ArgRef> a) {
        // The values follow the event's own order, layer 10 to group 16, which differs from the
        // order in the attribute events. A mapping shared between the two would put them in the
        // wrong fields.
        for (std::size_t k = 0; k < a.size(); ++k)
            a[k].i4() = 10 + static_cast<int32_t>(k);
    });
    control->ZelGetActiveAtr();
    const MPZ_Class& e = *currentEntity();
    EXPECT_EQ(
        std::vector<int32_t>({e.layer, e.segment, e.color, e.ltype, e.width, e.page, e.group}),
        std::vector<int32_t>({10, 11, 12, 13, 14, 15, 16}));
    // flag is not among the seven, so it stays at its initial zero.
    EXPECT_EQ(e.flag, 0);
    control->ZelSetActiveAtr();
    EXPECT_EQ(Sent(1, {"layer", "group"}), std::vector<Value>({int32_t{10}, int32_t{16}}));
}

TEST_F(TransferTest, DeleteDataIsTrueOnlyForAnAnswerOtherThanZero) {
    int32_t n = 4;
    EXPECT_FALSE(control->ZelDeleteData(n)) << "a host that leaves result at 0";
    // Argument 1 is the result, and -1 shows that a non-zero answer need not be 1 to count as
    // success.
    host->Answer(Event::ZelDeleteData, [](std::span<const ArgRef> a) { a[1].i2() = -1; });
    EXPECT_TRUE(control->ZelDeleteData(n));
}

// ---- The entity list ---------------------------------------------------------------------

TEST_F(TransferTest, ReadingAListSkipsTheKindsThatAreNoPartsAndKeepsItsSlots) {
    // One read of 50 learns the count 3, then 50, 51 and 52 are read as slots, which makes four
    // events. Kind 254 is not stored and leaves no gap, so 52 moves up to slot 1. The list still
    // has 3 + 1 = 4 slots, and the two unused ones stay null at the end.
    AnswerDrawing({{50, {2, 3, 0}}, {51, {254, 0, 0}}, {52, {2, 0, 0}}});
    int32_t start = 50;
    EXPECT_EQ(control->GetEntityList(start), 2);
    EXPECT_EQ(host->numbers(), std::vector<int32_t>(4, 103));
    EXPECT_EQ(host->events()[3].arg("n"), Value(int32_t{52}));
    auto& list = entityList();
    ASSERT_EQ(list.size(), 4u);
    // Asserted before the records are dereferenced, since null slots are a normal part of a list.
    ASSERT_TRUE(list[0] && list[1]);
    EXPECT_EQ(list[0]->x1, 50);
    EXPECT_EQ(list[1]->x1, 52);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[3], nullptr);
    EXPECT_EQ(currentEntity()->x1, 52) << "the last slot read stays current";
}

TEST_F(TransferTest, ANegativeCountFailsAndKeepsTheOldList) {
    // An older list is in place first, so the checks at the end can tell an untouched list from
    // one that was cleared or partly replaced.
    FillEntityList({{2, 1, 0}, {2, 0, 0}});
    AnswerDrawing({{7, {2, -1, 0}}});
    int32_t start = 7;
    try {
        ReadEntityList(*control, start);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
    }
    ASSERT_EQ(entityList().size(), 2u);
    EXPECT_EQ(entityList()[0]->ndata, 1);
}

// ndata is the host's word only: the list grows with the slots really read, so a huge
// count costs nothing up front (here the data numbers run out after three slots).
TEST_F(TransferTest, AHugeCountGrowsTheListOnlyWithTheSlotsRead) {
    FillEntityList({{2, 1, 0}, {2, 0, 0}});
    const int32_t last = std::numeric_limits<int32_t>::max();
    // The count is as large as possible while three data numbers remain. After the slot at the
    // largest 32-bit integer, the next number cannot be formed, and that raises the overflow.
    AnswerDrawing({{last - 2, {2, last, 0}}, {last - 1, {2, 0, 0}}, {last, {2, 0, 0}}});
    int32_t start = last - 2;
    try {
        ReadEntityList(*control, start);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
    EXPECT_EQ(host->numbers().size(), 4u) << "the first read and three slots";
    ASSERT_EQ(entityList().size(), 2u) << "a failed read keeps the old list";
    EXPECT_EQ(entityList()[0]->ndata, 1);
}

TEST_F(TransferTest, ReadingPastTheLastDataNumberOverflows) {
    // The start number itself can be read, but a count of 2 asks for the number after the largest
    // 32-bit integer. The sum has to be caught before it wraps to a negative number.
    AnswerDrawing({{std::numeric_limits<int32_t>::max(), {2, 2, 0}}});
    int32_t start = std::numeric_limits<int32_t>::max();
    try {
        ReadEntityList(*control, start);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
}

TEST_F(TransferTest, WritingAListAddsThePartsWithTheContinuationFlag) {
    // The first record goes out with its flag unchanged, 0x10. Records after it get 8 added as the
    // mark of a continuation, so the second flag of 1 is sent as 9.
    FillEntityList({{4, 3, 0x10}, {2, 0, 1}});
    AnswerAdds(90);
    // The result is the number of the first part, 90, although the second part was added later as
    // 91.
    EXPECT_EQ(control->AddEntityList(), 90);
    EXPECT_EQ(host->names(),
              (std::vector<std::string>{"ZelAddData", "ZelSetCreateDate", "ZelAddData",
                                        "ZelSetCreateDate", "ZelSetCreateDate", "ZelDrawObject"}));
    EXPECT_EQ(Sent(0, {"id", "ndata", "flag"}),
              std::vector<Value>({int32_t{4}, int32_t{3}, int32_t{0x10}}));
    EXPECT_EQ(Sent(2, {"id", "flag"}), std::vector<Value>({int32_t{2}, int32_t{9}}));
    // The first entity once more: stamped and drawn.
    EXPECT_EQ(Sent(4, {"n"}), std::vector<Value>({int32_t{90}}));
    EXPECT_EQ(Sent(5, {"n", "Draw"}), std::vector<Value>({int32_t{90}, int16_t{1}}));
}

TEST_F(TransferTest, WritingTheResetListAddsOneEmptyRecord) {
    // A reset list is not an empty one: it holds a single null slot, which is written as a record
    // of zeros. Unlike the two-part list above, it gets no second stamp and no draw.
    ResetEntityList();
    AnswerAdds(5);
    EXPECT_EQ(WriteEntityList(*control), 5);
    ASSERT_EQ(host->names(), (std::vector<std::string>{"ZelAddData", "ZelSetCreateDate"}));
    // Four comparisons are needed because a zero matches just its own type. An argument with any
    // other content, such as a leftover kind, matches none of them.
    for (const Value& v : host->events()[0].sent)
        EXPECT_TRUE(v == Value(int16_t{0}) || v == Value(int32_t{0}) || v == Value(0.0) ||
                    v == Value(std::string()));
}

// what is used as the test name too, so it has to consist of letters, digits and underscores.
struct BadListCase {
    const char* what;
    std::vector<Slot> slots;
    int32_t error;  // 0: refused with -1
};

void PrintTo(const BadListCase& c, std::ostream* os) {
    *os << c.what;
}

class BadList : public TransferTest, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(BadList, AddsNothing) {
    // The never_filled case depends on this: it needs a list with no slots at all, which is
    // different from a reset list with its one null slot.
    entityList().clear();
    for (const Slot& s : GetParam().slots) {
        auto r = std::make_unique<MPZ_Class>();
        r->id = s.id;
        r->ndata = s.ndata;
        entityList().push_back(std::move(r));
    }
    // A wrong kind is refused quietly with -1, while too few records raise a runtime error.
    if (GetParam().error == 0) {
        EXPECT_EQ(control->AddEntityList(), -1);
    } else {
        try {
            control->AddEntityList();
            FAIL();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), GetParam().error);
        }
    }
    // Holds for both outcomes. The list is checked through before the first add, so a fault in a
    // later record cannot leave the earlier parts in the drawing.
    EXPECT_TRUE(host->events().empty());
}

// The length needed is not ndata alone: here ndata 3 with two records is too short for a first
// record of kind 2, while the same count and length pass in the writing test above, where the
// first is of kind 4 with flag 0x10.
INSTANTIATE_TEST_SUITE_P(
    Lists, BadList,
    ::testing::Values(BadListCase{"a_text_among_the_parts", {{2, 2, 0}, {5, 0, 0}}, 0},
                      BadListCase{"a_bad_first_kind", {{7, 1, 0}, {2, 0, 0}}, 0},
                      BadListCase{"fewer_records_than_the_count",
                                  {{2, 3, 0}, {2, 0, 0}},
                                  kErrSubscriptOutOfRange},
                      BadListCase{"never_filled", {}, kErrSubscriptOutOfRange}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TransferTest, AListWhoseFirstEntityIsRefusedIsNeitherStampedAgainNorDrawn) {
    FillEntityList({{2, 2, 0}, {10, 0, 0}});
    // The same answer goes to both adds. The second part is still offered after the first was
    // refused, and the first answer, -3, is what the caller gets. With no valid first number there
    // is nothing to stamp or draw.
    host->AnswerI4(Event::ZelAddData, "position", -3);
    EXPECT_EQ(control->AddEntityList(), -3);
    EXPECT_EQ(host->names(), (std::vector<std::string>{"ZelAddData", "ZelAddData"}));
}

}  // namespace
}  // namespace pelmora::testing
