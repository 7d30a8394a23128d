/*
 * Checks the SIMA export from table cells to bytes on disk. PrepareSimaRows comes first: it fills
 * a SimaTable from the rows, or returns a message about a row it refuses. The prepared points then
 * go to AppendSimaRecord for a single record, or to WriteSima for a whole file, whose sink is
 * either a LineCollector or a real Cp932TextFile.
 */
#include "results/SimaWriter.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/Cp932TextFile.h"
#include "results/tests/LineCollector.h"
#include "results/tests/TempDir.h"

namespace pelmora::testing {
namespace {

struct RecordCase {
    const char* name;
    int number;
    SimaRow row;
    std::string record;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class SimaRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SimaRecord, FieldsAreFilledByCharacterCount) {
    SimaTable table;
    Cp932Encoder encoder;
    const SimaRow rows[] = {GetParam().row};
    ASSERT_EQ(PrepareSimaRows(rows, table, encoder), std::nullopt);
    std::string out;
    // The number is passed apart from the point, so number 100 can be tried with a table of one
    // row.
    AppendSimaRecord(out, GetParam().number, table.points.at(0));
    EXPECT_EQ(out, GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SimaRecord,
    ::testing::Values(
        RecordCase{"Example",
                   1,
                   {"P1", "123.5", "-67.25"},
                   "A01,    1,P1              ,    123.500000,    -67.250000,      0.000000,"},
        RecordCase{"TwoDigitNumber",
                   12,
                   {"A", "0.000000", "-0.0000004"},
                   "A01,   12,A               ,      0.000000,      0.000000,      0.000000,"},
        RecordCase{"HundredthPoint",
                   100,
                   {"測点甲", "12.3456789", "0.0625"},
                   "A01,  100,測点甲" + std::string(13, ' ') +
                       ",     12.345679,      0.062500,      0.000000,"},
        RecordCase{"NameOfSixteen",
                   3,
                   {"ABCDEFGHIJKLMNOP", "1", "2.000000"},
                   "A01,    3,ABCDEFGHIJKLMNOP,      1.000000,      2.000000,      0.000000,"},
        // Too long for their columns: written whole, pushing the rest to the right.
        RecordCase{"NameOfTwenty",
                   4,
                   {"ABCDEFGHIJKLMNOPQRST", "99999999.123456789", "-1234567.0000005"},
                   "A01,    4,ABCDEFGHIJKLMNOPQRST,99999999.123457,-1234567.000001,      "
                   "0.000000,"},
        RecordCase{"EmptyAndSpacedNames",
                   5,
                   {" ", "2.0005", "-99999.9999995"},
                   "A01,    5,                ,      2.000500,-100000.000000,      0.000000,"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cells the table wrote are copied; anything else is read and written again.
TEST(SimaRows, CoordinateCellsComeOutAsTheTableWritesNumbers) {
    // Near 1.2e12 neighbouring doubles lie about 0.00024 apart, so 1234567890123.1235 already
    // identifies the value and zeros fill the last two decimals. Negative zero loses its sign,
    // while -0.000001 keeps it.
    const std::pair<const char*, const char*> cases[] = {
        {"100", "100.000000"},
        {" 2.5 ", "2.500000"},
        {"+1.5", "1.500000"},
        {"1e2", "100.000000"},
        {"001.000000", "1.000000"},
        {"-0.000000", "0.000000"},
        {"-0", "0.000000"},
        {"-12.345678", "-12.345678"},
        {"0.000123", "0.000123"},
        {"-0.000001", "-0.000001"},
        {"123456789.123456", "123456789.123456"},
        // More digits than a double holds: its shortest decimal form decides.
        {"1234567890123.123456", "1234567890123.123500"},
    };
    for (const auto& [cell, text] : cases) {
        SCOPED_TRACE(cell);
        const SimaRow rows[] = {{"P", cell, "0"}};
        SimaTable table;
        Cp932Encoder encoder;
        ASSERT_EQ(PrepareSimaRows(rows, table, encoder), std::nullopt);
        EXPECT_EQ(table.points.at(0).x, text);
    }
}

TEST(SimaFile, HasHeaderStartRecordsAndEnd) {
    const SimaPoint points[] = {{"P1", "1.000000", "2.000000"}, {"P2", "3.000000", "4.000000"}};
    LineCollector sink;
    WriteSima(sink, points);
    ASSERT_EQ(sink.lines.size(), 5u);
    EXPECT_EQ(sink.lines[0], "G00,01,Zelora For Windows,");
    EXPECT_EQ(sink.lines[1], "A00,");
    // Ten characters reach just past the number column: the second point gets number 2.
    EXPECT_EQ(sink.lines[3].substr(0, 10), "A01,    2,");
    EXPECT_EQ(sink.lines[4], "A99,");
}

TEST(SimaFile, TheExampleTableGivesTheGoldenBytes) {
    const SimaRow rows[] = {
        {"P1", "123.5", "-67.25"},
        {"測点甲", "12.3456789", "-0.0000004"},
        {"ABCDEFGHIJKLMNOPQRST", "100", "0.0625"},
        {"", "2.0005", "-1234567.0000005"},
        {"ABCDEFGHIJKLMNOP", "99999999.123456789", " -99999.9999995"},
    };
    SimaTable table;
    Cp932Encoder encoder;
    ASSERT_EQ(PrepareSimaRows(rows, table, encoder), std::nullopt);
    TempDir dir;
    Cp932TextFile file(dir.File("out.sim"));
    ASSERT_TRUE(file.Open());
    WriteSima(file, table.points);
    ASSERT_TRUE(file.Commit());
    // Read only after Commit, when the file is complete. Comparing bytes also pins the encoding
    // and the line ends.
    EXPECT_EQ(ReadBytes(dir.File("out.sim")), ReadBytes(PELMORA_GOLDEN_DIR "/sima_example.sim"));
    EXPECT_EQ(dir.Entries(), 1) << "no temporary file left";
}

struct ProblemCase {
    const char* name;
    SimaRow bad;  // put in row 2
    const char* message;
};
void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class SimaProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(SimaProblem, NamesTheRowAndWhatIsWrong) {
    // Row 1 is good, so the 2 in the message shows that rows count from 1. Row 3 is bad as well,
    // so the text matches only if row 2 alone is reported.
    const SimaRow rows[] = {{"P1", "1", "2"}, GetParam().bad, {"P3", "x", "y"}};
    SimaTable table;
    Cp932Encoder encoder;
    EXPECT_EQ(PrepareSimaRows(rows, table, encoder), GetParam().message);
}

// An empty coordinate is refused, although an empty name passes in the golden table above. The X
// case has a letter O between its digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimaProblem,
    ::testing::Values(
        ProblemCase{"Comma",
                    {"A,B", "1", "2"},
                    "測定No 2 の測点名「A,B」にカンマ（,）があります。SIMA "
                    "ファイルではカンマが項目の区切りです。\r\n表で点名を修正してください"},
        ProblemCase{
            "LineBreak",
            {"A\nB", "1", "2"},
            "測定No 2 の測点名に改行などの制御文字があります。\r\n表で点名を修正してください"},
        ProblemCase{"NotInCodePage932",
                    {"Café", "1", "2"},
                    "測定No 2 の測点名「Café」の「é」はシフトJISで表せない文字です。\r\n"
                    "表で点名を修正してください"},
        ProblemCase{"XNotANumber",
                    {"P2", "1O0", "2"},
                    "測定No 2 の測量X座標「1O0」は数字ではありません。\r\n表で修正してください"},
        ProblemCase{"YEmpty",
                    {"P2", "1", ""},
                    "測定No 2 の測量Y座標「」は数字ではありません。\r\n表で修正してください"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimaRows, TheFirstFaultInTableOrderIsReported) {
    SimaTable table;
    Cp932Encoder encoder;
    // Row 2 has a bad number and row 3 a bad name: names are not checked for the whole table
    // before the numbers.
    const SimaRow numberFirst[] = {{"P1", "1", "1"}, {"P2", "x", "1"}, {"Café", "1", "1"}};
    EXPECT_EQ(PrepareSimaRows(numberFirst, table, encoder),
              "測定No 2 の測量X座標「x」は数字ではありません。\r\n表で修正してください");
    const SimaRow nameFirst[] = {{"測点", "1", "1"}, {"Café", "1", "1"}, {"A,B", "1", "1"}};
    EXPECT_EQ(PrepareSimaRows(nameFirst, table, encoder),
              "測定No 2 の測点名「Café」の「é」はシフトJISで表せない文字です。\r\n"
              "表で点名を修正してください");
}

}  // namespace
}  // namespace pelmora::testing
