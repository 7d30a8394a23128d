// The raise path checks against parameter tables built at compile time from the event rows;
// the catalogue's run-time tables read the same rows with a parser of their own. Both must
// agree row for row. The raises here take their event from a table, so the check runs in
// full even where an optimising build folds it for a wrapper's constant event.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/Catalogue.h"
#include "control/EventSignatures.h"
#include "control/RuntimeError.h"
#include "control/testing/CaseName.h"
#include "control/tests/ControlFixture.h"

namespace pelmora::testing {
namespace {

// Goes from the catalogue to the compile-time tables: RowOf turns the number into a row, the row
// gives a count and a starting tag, and the tags are then compared with the catalogue's parameters
// in order.
TEST(EventSignatures, EveryEventCarriesTheParametersOfItsCatalogueRow) {
    for (const MemberInfo& e : EventCatalogue()) {
        const int32_t row = signatures::RowOf(e.dispid);
        // Has to stop the test on failure: a negative row, cast to size_t on the next line, would
        // become a huge index into rows.
        ASSERT_GE(row, 0) << e.name;
        const signatures::Signature& s = signatures::kTables.rows[static_cast<std::size_t>(row)];
        ASSERT_EQ(s.count, e.params.size()) << e.name;
        for (std::size_t i = 0; i < e.params.size(); ++i) {
            // The rows share one tags array, so parameter i of an event sits at s.first + i. The
            // count was asserted equal first, which keeps this index inside the event's own run of
            // tags.
            const signatures::ParamTag& tag = signatures::kTables.tags[s.first + i];
            EXPECT_EQ(tag.type, e.params[i].type) << e.name << " " << e.params[i].name;
            EXPECT_EQ(tag.byValue, e.params[i].byValue) << e.name << " " << e.params[i].name;
        }
    }
}

TEST(EventSignatures, ANumberHasARowExactlyWhenTheCatalogueHasTheEvent) {
    const int32_t largest = static_cast<int32_t>(signatures::kTables.slots.size()) - 1;
    // Runs one number past each end of slots, so both edges of the table's range are tried as well
    // as the gaps inside it.
    for (int32_t n = -1; n <= largest + 1; ++n)
        EXPECT_EQ(signatures::RowOf(n) >= 0, FindEvent(n) != nullptr) << n;
    for (int32_t n : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                      signatures::kMaxNumber + 1})
        EXPECT_LT(signatures::RowOf(n), 0) << n;
}

struct RaiseCase {
    const char* what;
    Event event;
    // A plain function pointer, which a lambda without captures converts to. The arguments are
    // built when the test runs, not when the table is initialised.
    std::vector<ArgRef> (*args)();
    const char* refusal;  // nullptr: the raise goes through
};
void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.what;
}

// The variables the cases refer to. They need static storage, both because captureless lambdas
// name them and because the ArgRefs outlive the lambda that made them.
int32_t i4 = 0;
int16_t i2 = 0;
double r8 = 0;

const RaiseCase kRaiseCases[] = {
    {"matching", Event::ZelNewGroup,
     [] {
         return std::vector<ArgRef>{i4, i4};
     },
     nullptr},
    {"none of none", Event::ZelIncNumberUndo, [] { return std::vector<ArgRef>{}; }, nullptr},
    {"by value where declared so", Event::ZelMPZDisplay,
     [] { return std::vector<ArgRef>{ArgRef(VarType::I4, &i4, true)}; }, nullptr},
    {"by reference where by value", Event::ZelMPZDisplay, [] { return std::vector<ArgRef>{i4}; },
     "イベント ZelMPZDisplay の引数の型が違います"},
    {"one too few", Event::ZelNewGroup, [] { return std::vector<ArgRef>{i4}; },
     "イベント ZelNewGroup の引数の型が違います"},
    {"one too many", Event::ZelSetCGroup,
     [] {
         return std::vector<ArgRef>{i4, i4};
     },
     "イベント ZelSetCGroup の引数の型が違います"},
    {"another type last", Event::ZelSetPoint,
     [] {
         return std::vector<ArgRef>{r8, r8, r8, i2};
     },
     "イベント ZelSetPoint の引数の型が違います"},
    {"no variable", Event::ZelSetCGroup,
     [] { return std::vector<ArgRef>{ArgRef(VarType::I4, nullptr)}; },
     "イベント ZelSetCGroup の引数の型が違います"},
    {"unknown event", static_cast<Event>(0), [] { return std::vector<ArgRef>{}; },
     "イベント 0 はありません"},
};

class RaiseCheck : public ControlTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseCheck, GoesThroughOnlyWithTheDeclaredCountTypesAndPassing) {
    const RaiseCase& c = GetParam();
    const std::vector<ArgRef> a = c.args();
    // The list form every wrapper uses.
    auto raise = [&] {
        // The length of a braced list is fixed when compiling, so each size used in the table
        // needs its own written-out call. A new case with, say, three arguments needs a branch
        // here, or it ends in the FAIL below.
        switch (a.size()) {
            case 0:
                return control->Raise(c.event, {});
            case 1:
                return control->Raise(c.event, {a[0]});
            case 2:
                return control->Raise(c.event, {a[0], a[1]});
            case 4:
                return control->Raise(c.event, {a[0], a[1], a[2], a[3]});
        }
        FAIL() << "no list form of " << a.size() << " arguments";
    };
    if (c.refusal == nullptr) {
        EXPECT_NO_THROW(raise());
        // Comparing the whole list shows that the event arrived once and that no other event came
        // with it.
        EXPECT_EQ(host->numbers(), std::vector<int32_t>{static_cast<int32_t>(c.event)});
        EXPECT_TRUE(host->signatureErrors().empty());
        return;
    }
    // Caught by hand rather than with EXPECT_THROW, since both the number and the full text are
    // examined.
    try {
        raise();
        ADD_FAILURE() << "raised";
    } catch (const RuntimeError& err) {
        EXPECT_EQ(err.number(), kErrInvalidCall);
        EXPECT_EQ(err.what(), StandardErrorDescription(kErrInvalidCall) + "：" + c.refusal);
    }
    EXPECT_TRUE(host->events().empty()) << "nothing reaches the host";
}

INSTANTIATE_TEST_SUITE_P(Cases, RaiseCheck, ::testing::ValuesIn(kRaiseCases), PrintedCaseName());

}  // namespace
}  // namespace pelmora::testing
