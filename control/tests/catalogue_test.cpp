/*
 * Checks the static member tables against their lookups, their expected layout and the types that
 * EntrySignature reports for the class. The uniqueness and signature-match tests walk whole
 * tables, so a new row is covered without editing them, while the EventSignature cases pin single
 * rows by parameter count, position, name and type. The last test covers ParseParams, which turns
 * the compact text form of a parameter list into typed parameters. No control or host is created
 * here, so the tests share nothing but the catalogues.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "control/Catalogue.h"
#include "control/Dispatch.h"
#include "control/testing/CaseName.h"

namespace pelmora {
namespace {

TEST(Catalogue, EventNumbersAndNamesAreUnique) {
    std::set<int32_t> numbers;
    std::set<std::string> names;
    for (const auto& e : EventCatalogue()) {
        EXPECT_TRUE(numbers.insert(e.dispid).second) << "number " << e.dispid << " twice";
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
        // Compares addresses, not contents: the lookup has to return the row inside the catalogue
        // itself, so a copy with equal fields would fail.
        EXPECT_EQ(FindEvent(e.dispid), &e);
    }
}

TEST(Catalogue, ParameterNamesAreUniqueWithinEachMember) {
    for (const auto* table : {&EventCatalogue(), &EntryCatalogue()}) {
        for (const auto& m : *table) {
            // Rebuilt for each member, because a parameter name may recur in another member but
            // not twice in the same one.
            std::set<std::string> names;
            for (const auto& p : m.params)
                EXPECT_TRUE(names.insert(p.name).second) << m.name << "." << p.name;
        }
    }
}

TEST(Catalogue, DefaultInterfaceHasItsPropertiesThenItsEntryMethods) {
    const auto& props = PropertyCatalogue();
    const auto& entries = EntryCatalogue();
    // The sizes are asserted rather than expected, since front(), back() and the indexed reads
    // below need filled tables. The Prop values serve as indices into the property table, so a row
    // inserted in the middle without its enumerator would shift the ones after it.
    ASSERT_EQ(props.size(), 78u);
    ASSERT_EQ(entries.size(), 24u);
    EXPECT_EQ(props.front().name, "mcx");
    EXPECT_EQ(props.back().name, "FDgcy2");
    EXPECT_EQ(props[static_cast<int>(Prop::Snap)].type, VarType::Bool);
    EXPECT_EQ(props[static_cast<int>(Prop::msg)].type, VarType::Str);
    EXPECT_EQ(entries.front().name, "ZelInitCommand");
    EXPECT_EQ(entries.back().name, "ZelRestartCommand");
    // Both tables feed the same two sets, as properties and entry methods share one numbering and
    // one name space on the default interface. An entry that reused a property's number would fail
    // here.
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (const auto* table : {&props, &entries}) {
        for (const auto& m : *table) {
            EXPECT_TRUE(ids.insert(m.dispid).second) << m.name;
            EXPECT_TRUE(names.insert(m.name).second) << m.name;
            EXPECT_EQ(FindDefaultMember(m.dispid), &m);
        }
    }
    // Name lookup ignores case, so "GCX" finds gcx, and an unknown name gives null instead of
    // throwing.
    EXPECT_EQ(FindDefaultMemberByName("GCX"), &props[static_cast<int>(Prop::gcx)]);
    EXPECT_EQ(FindDefaultMemberByName("zelgcinend")->params.size(), 17u);
    EXPECT_EQ(FindDefaultMemberByName("ZelNoSuchThing"), nullptr);
}

// The table and the C++ class must agree, or dispatch would refuse every call.
TEST(Catalogue, EntryTableMatchesTheClassSignatures) {
    const auto& entries = EntryCatalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::vector<VarType> declared;
        for (const auto& p : entries[i].params)
            declared.push_back(p.type);
        // Signatures are matched by position, so the table rows must stand in the order that
        // EntrySignature counts in. Moving a row without its counterpart fails even if both are
        // correct in themselves.
        EXPECT_EQ(declared, EntrySignature(i)) << entries[i].name;
    }
}

struct SignatureCase {
    Event event;
    std::size_t count;
    // Zero-based, while count is the length of the whole list: the last of the 24 parameters of
    // ZelGCINStart is index 23.
    std::size_t index;
    const char* name;
    VarType type;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SignatureCase.
void PrintTo(const SignatureCase& c, std::ostream* os) {
    *os << FindEvent(static_cast<int32_t>(c.event))->name << " " << c.index;
}

class EventSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(EventSignature, ReadsAsDeclared) {
    const auto& c = GetParam();
    const MemberInfo* e = FindEvent(static_cast<int32_t>(c.event));
    ASSERT_NE(e, nullptr);
    // Stops the case on a wrong length, so that the indexing below cannot run past the end.
    ASSERT_EQ(e->params.size(), c.count) << e->name;
    EXPECT_EQ(e->params[c.index].name, c.name);
    EXPECT_EQ(e->params[c.index].type, c.type);
    EXPECT_FALSE(e->params[c.index].byValue);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EventSignature,
    ::testing::Values(SignatureCase{Event::ZelGCINStart, 24, 0, "msg", VarType::Str},
                      SignatureCase{Event::ZelGCINStart, 24, 2, "nButtonUp", VarType::I2},
                      SignatureCase{Event::ZelGCINStart, 24, 14, "DragWidth", VarType::I4},
                      SignatureCase{Event::ZelGCINStart, 24, 20, "y1", VarType::R8},
                      SignatureCase{Event::ZelGCINStart, 24, 23, "nAutoDrag", VarType::I2},
                      SignatureCase{Event::ZelPreGCINStart, 9, 8, "nAutoRotate", VarType::I2},
                      SignatureCase{Event::ZelGetRestGCIN, 14, 13, "sczUp", VarType::R8},
                      SignatureCase{Event::ZelSetText, 7, 5, "genten", VarType::I4},
                      SignatureCase{Event::ZelDrawObject, 2, 1, "Draw", VarType::I2},
                      SignatureCase{Event::ZelGetActiveZelwinTitle, 3, 2, "result", VarType::I2},
                      SignatureCase{Event::ZelAtrfromDialog, 12, 10, "Name", VarType::Str},
                      SignatureCase{Event::ZelTextAtrFromDialog, 29, 0, "style", VarType::I2},
                      SignatureCase{Event::ZelTextAtrFromDialog, 29, 27, "ts_Fontname",
                                    VarType::Str},
                      SignatureCase{Event::ZelTextAtrFromDialog, 29, 28, "result", VarType::I4},
                      SignatureCase{Event::ZelSetCurrentTextAtr, 28, 5, "ts_pitch", VarType::R8}),
    testing::PrintedCaseName());

TEST(Catalogue, ParameterTextGroupsTypesAndRejectsMalformedText) {
    // A type covers the names written before it as well: x has none of its own and takes R8 from
    // y. The Val suffix keeps the type I4 and marks the parameter as passed by value.
    const auto p = ParseParams("x y:R8 position:I4 hDC:I4Val");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].name, "y");
    EXPECT_EQ(p[1].type, VarType::R8);
    EXPECT_EQ(p[2].type, VarType::I4);
    EXPECT_TRUE(p[3].byValue);
    EXPECT_TRUE(ParseParams("").empty());
    // The rejected forms are names left without a type, types the parser does not take (R4, Bool),
    // a comma as separator, a doubled colon and a type without a name.
    for (const char* bad : {"x y", "x:R4", "x:Bool", "x,y:R8", "x::I4", ":I4"})
        EXPECT_THROW(ParseParams(bad), CatalogueError) << bad;
}

}  // namespace
}  // namespace pelmora
