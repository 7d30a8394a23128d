// The complete catalogue of the outgoing interface: its families, the shared layouts of
// the data events, and the printed form hosts and developers read.
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "control/Catalogue.h"
#include "control/CataloguePrinter.h"
#include "control/EventFamilies.h"
#include "control/MPZ_Class.h"

namespace pelmora {
namespace {

// getline drops the line end, and a final line end adds no empty entry, so the number of lines
// equals the number of printed events.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST(EventCatalogue, HasFifteenFamiliesThatShareOutEveryEventOnce) {
    const auto& families = EventFamilies();
    ASSERT_EQ(families.size(), 15u);
    std::set<int32_t> seen;
    // Family numbers start at 1 and follow the position in the list, so family 15 sits at index
    // 14.
    for (std::size_t f = 0; f < families.size(); ++f) {
        EXPECT_EQ(families[f].number, static_cast<int32_t>(f + 1));
        EXPECT_FALSE(families[f].events.empty()) << families[f].title;
        for (int32_t n : families[f].events) {
            // insert reports false for a number already seen, which is what makes an event in two
            // families fail.
            EXPECT_TRUE(seen.insert(n).second) << n << " in two families";
            EXPECT_NE(FindEvent(n), nullptr) << n;
        }
    }
    // No number occurs twice and each one is in the catalogue, so equal sizes mean that no event
    // is left without a family.
    EXPECT_EQ(seen.size(), EventCatalogue().size());
    // Every number from 1 to 380 but 225 is an event.
    EXPECT_EQ(EventCatalogue().size(), 379u);
    // Together with the size this leaves no other gap: 379 different numbers from 1 to 380, with
    // 225 absent, must be all the rest.
    EXPECT_EQ(seen.count(225), 0u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 380);
}

TEST(EventCatalogue, EventsSitInTheirFamilies) {
    // At least one event from each of the fifteen families, so a shifted block of numbers shows
    // up.
    const std::pair<const char*, int32_t> rows[] = {
        {"ZelGCIN2", 1},
        {"ZelGetWakuColor", 2},
        {"ZelGetDimDraft", 2},
        {"ZelPopActiveAtr", 3},
        {"ZelSetWidthStr", 4},
        {"ZelChangeData", 5},
        {"ZelSelectWindowEndPoint", 6},
        {"ZelAddDatatoWBZ", 7},
        {"ZelMPZDisplay", 8},
        {"ZelGetArcPoint", 9},
        {"ZelWindowClose", 10},
        {"ZelPrintArea", 11},
        {"ZelSetCurrentTextAtr", 12},
        {"ZelGetProfileInt", 13},
        {"ZelSetString", 14},
        {"ZelAddADouble", 15},
    };
    for (const auto& [name, family] : rows)
        EXPECT_EQ(FamilyOfEvent(FindEventByName(name)->dispid), family) << name;
    // 0 is the answer for a number that is no event, which is why the families are counted from 1.
    EXPECT_EQ(FamilyOfEvent(225), 0);
}

// The other parameters go by reference, and that is what lets a host write its answers into them.
// A by-value mark in the wrong place would cut off an answer.
TEST(EventCatalogue, OnlyTheDeviceContextOfZelMPZDisplayGoesByValue) {
    std::vector<std::string> byValue;
    for (const auto& e : EventCatalogue())
        for (const auto& p : e.params)
            if (p.byValue) byValue.push_back(e.name + "." + p.name);
    EXPECT_EQ(byValue, std::vector<std::string>{"ZelMPZDisplay.hDC"});
}

// The data events carry the record's own fields by name: the same type as the field.
TEST(EventCatalogue, DataLayoutsCarryTheRecordFieldsWithTheirTypes) {
    MPZ_Class record;
    std::map<std::string, VarType> fields;
    // Takes names and types from the record itself, so the expected types follow when a field of
    // MPZ_Class changes. Anything that is not one of the three number types counts as a string.
    record.ForEachField([&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        fields[name] = std::is_same_v<T, int16_t>   ? VarType::I2
                       : std::is_same_v<T, int32_t> ? VarType::I4
                       : std::is_same_v<T, double>  ? VarType::R8
                                                    : VarType::Str;
    });
    for (const char* name : {"ZelGetData", "ZelGetDataWBZ", "ZelChangeData", "ZelChangeDataWBZ",
                             "ZelAddData", "ZelAddDataWBZ"}) {
        const MemberInfo* e = FindEventByName(name);
        ASSERT_EQ(e->params.size(), 59u) << name;
        // Reading and changing put the data number n in front, while adding puts position at the
        // end. All the shared parameters of an add therefore sit one place earlier.
        const bool add = std::string(name).find("Add") != std::string::npos;
        EXPECT_EQ(add ? e->params.back().name : e->params.front().name, add ? "position" : "n");
        int carried = 0;
        for (const auto& p : e->params) {
            if (auto it = fields.find(p.name); it != fields.end()) {
                EXPECT_EQ(p.type, it->second) << name << "." << p.name;
                ++carried;
            }
        }
        // Fewer than the record has: the ts_ fields are not found by name, because they travel in
        // the dbl, int and atr01 arguments. A renamed parameter would lower this count.
        EXPECT_EQ(carried, 31) << name;  // id to dimension, x1 to kaiten
        // The last of the shared parameters: index 57 in an add, where position follows it at 58,
        // and index 58 in the others, where n has moved it on by one.
        EXPECT_EQ(e->params[add ? 57 : 58].name, "atr01");
    }
    // The spellings with one t and with two are separate events with the same layout: n at index
    // 0, then the twelve attribute fields.
    for (const char* name : {"ZelGetAttribute", "ZelSetAttribute", "ZelGetAttributeWBZ",
                             "ZelSetAttributeWBZ", "ZelGetAtribute", "ZelSetAtribute"}) {
        const MemberInfo* e = FindEventByName(name);
        ASSERT_EQ(e->params.size(), 13u) << name;
        EXPECT_EQ(e->params[12].name, "dimension");
    }
}

TEST(CataloguePrinter, PrintsKnownEventsInTheirForm) {
    const std::vector<std::string> lines = Lines(FormatEventCatalogue());
    // A set, because the test asks whether a line is there, not where. The order is checked in the
    // next test.
    const std::set<std::string> printed(lines.begin(), lines.end());
    // Number, name and parameters are separated by tabs and the parameters by single spaces. An
    // event without parameters keeps its second tab, as ZelExitCommand shows.
    for (const char* expected : {
             "1\tZelExitCommand\t",
             "100\tZelNewGroup\tno:i4 newGroup:i4",
             "222\tZelSelect2\tnPack:i4 nSelect:i4 result:i2",
             "241\tZelSetProfileInt\tsection:str key:str setting:i4",
             "320\tZelMPZDisplay\thDC:i4-byval",
             "329\tZelPrintScale\tMode:i4 ScaleMode:i4 PlotScalePrint:r8 nPrintDivide:i2 "
             "OverWrapPrint:r8",
             "371\tZelAddADouble\td1:r8 d2:r8 d3:r8 d4:r8 d5:r8 d6:r8 position:i4",
         })
        EXPECT_EQ(printed.count(expected), 1u) << expected;
}

TEST(CataloguePrinter, PrintsEveryEventOfEveryFamilyOnceSortedByNumber) {
    const std::vector<std::string> lines = Lines(FormatEventCatalogue());
    ASSERT_EQ(lines.size(), EventCatalogue().size());
    // The last group is optional for events without parameters. The whole line has to match, so
    // i4-byval is accepted although i4 alone is tried first.
    const std::regex form(
        R"((\d+)\t(Zel\w+)\t(\w+:(i2|i4|r8|str|i4-byval)( \w+:(i2|i4|r8|str|i4-byval))*)?)");
    std::set<int32_t> numbers;
    int32_t previous = 0;
    for (const auto& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        const int32_t number = std::stoi(m[1]);
        // Strictly rising numbers prove the sorting and rule out a repeated line at the same time.
        EXPECT_LT(previous, number) << line;
        previous = number;
        // Looks the number up again, so a line that pairs a valid number with another event's name
        // fails.
        EXPECT_EQ(FindEvent(number)->name, m[2].str());
        numbers.insert(number);
    }
    for (const auto& family : EventFamilies())
        for (int32_t n : family.events)
            EXPECT_EQ(numbers.count(n), 1u) << family.title << ": " << n;
}

TEST(CataloguePrinter, SortsAnyListItIsGiven) {
    // Given in falling order, 9 before 2, so the printer has to sort by itself. The true in the
    // first parameter is the by-value mark and comes out as the suffix -byval.
    const std::vector<MemberInfo> events = {
        {"ZelB", 9, VarType::Empty, {{"v", VarType::I4, true}, {"s", VarType::Str, false}}},
        {"ZelA", 2, VarType::Empty, {}},
    };
    EXPECT_EQ(FormatEventCatalogue(events), "2\tZelA\t\n9\tZelB\tv:i4-byval s:str\n");
}

}  // namespace
}  // namespace pelmora
