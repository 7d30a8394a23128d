/*
 * Checks the text report of measured points: its heading, the line for each point, the check of
 * names against code page 932 and the way an out-of-range value ends the writing. Where lines are
 * compared, a ReportInput and its backsight direction go to WriteReport with a LineCollector as
 * the sink; the golden test sends them through a Cp932TextFile and compares the bytes on disk.
 * Heading lines take indexes 0 to 12, so the first point is at index 13.
 */
#include "results/ReportWriter.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/RuntimeError.h"
#include "results/Cp932TextFile.h"
#include "results/tests/LineCollector.h"
#include "results/tests/TempDir.h"

namespace pelmora::testing {
namespace {

MeasuredPoint At(const char* name, double x, double y) {
    return MeasuredPoint{name, x, y, 0, 0};
}

TEST(Report, TheExampleGivesTheGoldenBytes) {
    // The points cover a name in Japanese, one longer than its column, one with spaces around it,
    // and the halves 0.0625 and -2.0005 that the third decimal must round.
    const MeasuredPoint points[] = {
        At("P1", 0, 50),   At("甲乙丙", -10, 0), At("ABCDEFGHIJKLMNOPQRST", 0, 0),
        At("  Q4 ", 3, 4), At("P5", 0.0625, 0),  At("P6", -2.0005, 0),
    };
    const ReportInput in{"BM1", 0, 0, "BM2", 100, 0, points};
    TempDir dir;
    Cp932TextFile file(dir.File("report.txt"));
    ASSERT_TRUE(file.Open());
    WriteReport(file, in, BacksightDirection(in));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes(dir.File("report.txt")),
              ReadBytes(PELMORA_GOLDEN_DIR "/report_example.txt"));
}

TEST(Report, HeaderLinesShowTheReferenceAndTheBacksightDirection) {
    const ReportInput in{"器械", 2.0005, -0.0004, "後", 0.0625, 12, {}};
    LineCollector sink;
    WriteReport(sink, in, BacksightDirection(in));
    ASSERT_EQ(sink.lines.size(), 13u) << "with no point, the heading lines alone";
    EXPECT_EQ(sink.lines[2], "器械点  器械");
    EXPECT_EQ(sink.lines[3], "X= 2.001") << "rounded on its decimal digits";
    EXPECT_EQ(sink.lines[4], "Y= 0.000") << "no minus sign on a zero";
    EXPECT_EQ(sink.lines[6], "後視点  後");
    // 0.0625 is exact in binary, so this is a true tie: it goes up to 0.063, where rounding half
    // to even would give 0.062.
    EXPECT_EQ(sink.lines[7], "X= 0.063");
    EXPECT_EQ(sink.lines[8], "Y= 12.000");
    // From (2.0005, -0.0004) to (0.0625, 12): 99.173755... degrees.
    EXPECT_EQ(sink.lines[9], "     方向角=  99-10-25.52");
    EXPECT_EQ(sink.lines[12], "");
}

// The included angle A is the direction T less the backsight B, wrapped once.
struct AngleCase {
    const char* name;
    double x2, y2;  // backsight; the instrument point is (0, 0)
    double x, y;    // the measured point
    // The expected texts carry no padding; the test adds it with Column.
    const char* included;
    const char* distance;
    const char* direction;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class IncludedAngle : public ::testing::TestWithParam<AngleCase> {};

// Spaces in front up to the column's width.
std::string Column(const char* text, size_t width) {
    const std::string s(text);
    // The comparison comes first because the subtraction is unsigned and would wrap for a text
    // longer than the column; such a text comes back whole.
    return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

TEST_P(IncludedAngle, IsTheDirectionLessTheBacksight) {
    const AngleCase& c = GetParam();
    const MeasuredPoint points[] = {At("P", c.x, c.y)};
    const ReportInput in{"A", 0, 0, "B", c.x2, c.y2, points};
    LineCollector sink;
    WriteReport(sink, in, BacksightDirection(in));
    // A point adds two lines to the 13 of the heading: its own and an empty one.
    ASSERT_EQ(sink.lines.size(), 15u);
    const std::string& line = sink.lines[13];
    // The columns are 16 for the name, 15 for the included angle, 12 for the distance, 13 each for
    // X and Y, and 15 for the direction: 84 in all.
    ASSERT_EQ(line.size(), 84u);
    EXPECT_EQ(line.substr(0, 16), "P               ");
    EXPECT_EQ(line.substr(16, 15), Column(c.included, 15));
    EXPECT_EQ(line.substr(31, 12), Column(c.distance, 12));
    EXPECT_EQ(line.substr(69, 15), Column(c.direction, 15));
    EXPECT_EQ(sink.lines[14], "");
}

// Directions run from the X axis towards Y, so a backsight at (0, 100) has B = 90. BacksightEast
// then gives 0 - 90 = -90, wrapped to 270, and Northwest gives 315 - 270 = 45 with no wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludedAngle,
    ::testing::Values(
        AngleCase{"East", 100, 0, 0, 50, "90-00-00.00", "50.000", "90-00-00.00"},
        AngleCase{"South", 100, 0, -10, 0, "180-00-00.00", "10.000", "180-00-00.00"},
        AngleCase{"BacksightEast", 0, 100, 100, 0, "270-00-00.00", "100.000", "0-00-00.00"},
        // On the instrument point: D 0 and T 0, so A is 360 - B.
        AngleCase{"OnTheInstrumentPoint", 0, 100, 0, 0, "270-00-00.00", "0.000", "0-00-00.00"},
        AngleCase{"OnTheInstrumentPointBacksightNorth", 100, 0, 0, 0, "0-00-00.00", "0.000",
                  "0-00-00.00"},
        AngleCase{"Northwest", 0, -100, 1, -1, "45-00-00.00", "1.414", "315-00-00.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Report, PointLineColumnsAndWholeLongValues) {
    // The arguments follow the order of the printed columns, and the spaces around the name are
    // dropped.
    EXPECT_EQ(
        ReportPointLine("  P1 ", 90, 50, 0, 50, 90),
        "P1                  90-00-00.00      50.000        0.000       50.000    90-00-00.00");
    EXPECT_EQ(ReportPointLine("P1", 0, 0, 0, 0, 0).size(), 84u);
    // The name runs 4 characters over its column and X 2 over, so the line grows from 84 to 90,
    // and X follows the distance with no space between.
    EXPECT_EQ(ReportPointLine("ABCDEFGHIJKLMNOPQRST", 0, 0, 12345678901.25, 0, 0),
              "ABCDEFGHIJKLMNOPQRST     0-00-00.00       0.00012345678901.250        0.000     "
              "0-00-00.00");
}

TEST(Report, AValueOutOfRangeStopsAfterTheLinesBeforeIt) {
    // 1e308 is itself a finite double, but its square is far beyond the largest one, about
    // 1.8e308.
    const MeasuredPoint points[] = {At("ok", 1, 1), At("far", 1e308, 1e308), At("never", 2, 2)};
    const ReportInput in{"A", 0, 0, "B", 0, 0, points};
    LineCollector sink;
    // Taken outside the try block, so that an error from here cannot pass for the one expected of
    // WriteReport.
    const double b = BacksightDirection(in);
    try {
        WriteReport(sink, in, b);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
    EXPECT_EQ(sink.lines.size(), 15u) << "the heading lines and the first point";
}

TEST(Report, NamesCodePage932CannotHoldAreFoundFirst) {
    // Code page 932 has Ω and ≠ but not é, so the message must name the third character, not the
    // first one outside ASCII.
    const MeasuredPoint points[] = {At("P1", 0, 0), At("Ω≠é", 0, 0)};
    Cp932Encoder encoder;
    ReportInput in{"BM1", 0, 0, "BM2", 1, 0, points};
    EXPECT_EQ(CheckReportNames(in, encoder),
              "測定No 2 の点名「Ω≠é」の「é」はシフトJISで表せない文字です。\r\n"
              "表で点名を修正してください");
    // The bad point name is still there, yet the backsight's is reported: the heading names are
    // checked before the points.
    in.knownName2 = "ü";
    EXPECT_EQ(CheckReportNames(in, encoder),
              "後視点の点名「ü」の「ü」はシフトJISで表せない文字です");
    in.knownName2 = "BM2";
    in.points = {};
    EXPECT_EQ(CheckReportNames(in, encoder), std::nullopt);
}

}  // namespace
}  // namespace pelmora::testing
