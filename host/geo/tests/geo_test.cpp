// Latitude and longitude of the plane rectangular zones against PROJ's own command-line
// tool, and against the zones' published origins; the texts the window shows; the points
// read back from the results table.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeoPort.h"
#include "GeoText.h"
#include "ResultsTable.h"

namespace {

using namespace zelsim::geo;

// What cs2cs answers for the points (survey X, Y) from the zone's CRS to its geographic one.
std::vector<LatLon> Cs2cs(Zone zone, const std::vector<std::array<double, 2>>& points) {
    // The process number in the name keeps test runs side by side from sharing one input file.
    const auto input = std::filesystem::temp_directory_path() /
                       ("zelsim-geo-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream f(input);
        // 17 significant digits carry a double through text unchanged, so both sides transform the
        // same input. The block around the stream closes, and so flushes, the file before cs2cs
        // reads it.
        f.precision(17);
        for (const auto& p : points)
            f << p[0] << ' ' << p[1] << '\n';
    }
    // The format asks for decimal degrees with 12 decimals, a thousand times finer than the 1e-9
    // the comparison allows. Neither CRS is given an axis option, so the input is X then Y and the
    // answer latitude then longitude, as in ZoneTransform.
    const std::string command = std::string(ZELSIM_CS2CS) + " -f %.12f " +
                                EpsgText(ProjectedEpsg(zone)) + " " +
                                EpsgText(GeographicEpsg(zone)) + " < " + input.string();
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    // A pipe that did not open counts as status -1, so the check below reports it with the
    // command.
    const int status = pipe ? pclose(pipe) : -1;
    std::filesystem::remove(input);
    EXPECT_EQ(status, 0) << command;
    std::istringstream in(text);
    std::vector<LatLon> out;
    LatLon ll;
    double h = 0;
    // One answer is three numbers, the third a height that is read only to get past it. Text that
    // is not a number ends the loop early, and the count below then shows the shortfall.
    while (in >> ll.latitude >> ll.longitude >> h)
        out.push_back(ll);
    EXPECT_EQ(out.size(), points.size()) << command << "\n" << text;
    return out;
}

// The demonstration's control points and measured points (survey X, Y in metres), and
// points near the origin of every zone.
const std::vector<std::array<double, 2>> kPoints = {{-34512.345, 12345.678},
                                                    {-34480.912, 12358.953},
                                                    {-34508.096226, 12347.726882},
                                                    {-34500.625642, 12359.567084},
                                                    {-34495.55127, 12356.365405},
                                                    {-34494.524305, 12348.622967},
                                                    {-34488.120948, 12358.771712},
                                                    {0, 0},
                                                    {0.001, -0.001},
                                                    {12.5, 7.25},
                                                    {-250.75, 333.125},
                                                    {1000, -1000}};

// Runs 2 datums x 19 zones, 12 points each, with one cs2cs process for a zone's whole set. Both
// sides take the EPSG codes from Zone.cpp, so a wrong code would pass here; the test of the
// origins covers that.
TEST(ZoneTransform, AgreesWithCs2csInEveryZoneOfBothDatums) {
    for (const Datum datum : {Datum::Jgd2011, Datum::Jgd2000})
        for (int n = 1; n <= kZoneCount; ++n) {
            const Zone zone = MakeZone(n, datum);
            const ZoneTransform t(zone);
            const auto expected = Cs2cs(zone, kPoints);
            // Fatal, unlike the count check in Cs2cs, because the loop below indexes expected by
            // the points' positions.
            ASSERT_EQ(expected.size(), kPoints.size());
            for (std::size_t i = 0; i < kPoints.size(); ++i) {
                const LatLon got = t.ToGeographic(kPoints[i][0], kPoints[i][1]);
                // 1e-9 degree of latitude is about 0.1 mm on the ground.
                EXPECT_NEAR(got.latitude, expected[i].latitude, 1e-9)
                    << ZoneName(zone) << " point " << i;
                EXPECT_NEAR(got.longitude, expected[i].longitude, 1e-9)
                    << ZoneName(zone) << " point " << i;
            }
        }
}

// The origins of the 19 zones as the survey regulations publish them (degrees, minutes):
// this checks the EPSG numbers, which the comparison with cs2cs takes from the code.
TEST(ZoneTransform, OriginOfEachZoneIsItsPublishedOrigin) {
    // Latitudes need no minutes, since each origin in the table lies on a whole degree of
    // latitude.
    struct Origin {
        int latDeg, lonDeg, lonMin;
    };
    // Entry n - 1 is zone n: zone 9 is {36, 139, 50}, which the test turns into latitude 36 and
    // longitude 139 + 50 / 60 = 139.8333…
    constexpr Origin kOrigins[kZoneCount] = {
        {33, 129, 30}, {33, 131, 0},  {36, 132, 10}, {33, 133, 30}, {36, 134, 20},
        {36, 136, 0},  {36, 137, 10}, {36, 138, 30}, {36, 139, 50}, {40, 140, 50},
        {44, 140, 15}, {44, 142, 15}, {44, 144, 15}, {26, 142, 0},  {26, 127, 30},
        {26, 124, 0},  {26, 131, 0},  {20, 136, 0},  {26, 154, 0}};
    for (const Datum datum : {Datum::Jgd2011, Datum::Jgd2000})
        for (int n = 1; n <= kZoneCount; ++n) {
            // Survey (0, 0) is the zone's origin by definition, so a code shifted by one zone
            // lands on another origin and fails.
            const LatLon o = ZoneTransform(MakeZone(n, datum)).ToGeographic(0, 0);
            const Origin& want = kOrigins[n - 1];
            EXPECT_NEAR(o.latitude, want.latDeg, 1e-9) << "zone " << n;
            EXPECT_NEAR(o.longitude, want.lonDeg + want.lonMin / 60.0, 1e-9) << "zone " << n;
        }
}

// Checks both ends of each datum's run of codes, where a wrong start or a step off by one shows:
// 6669 + 19 - 1 = 6687 and 2443 + 19 - 1 = 2461.
TEST(Zone, EpsgNumbersAndRefusals) {
    EXPECT_EQ(ProjectedEpsg(MakeZone(1, Datum::Jgd2011)), 6669);
    EXPECT_EQ(ProjectedEpsg(MakeZone(19, Datum::Jgd2011)), 6687);
    EXPECT_EQ(ProjectedEpsg(MakeZone(1, Datum::Jgd2000)), 2443);
    EXPECT_EQ(ProjectedEpsg(MakeZone(19, Datum::Jgd2000)), 2461);
    EXPECT_EQ(GeographicEpsg(MakeZone(9, Datum::Jgd2011)), 6668);
    EXPECT_EQ(GeographicEpsg(MakeZone(9, Datum::Jgd2000)), 4612);
    // 0 and 20 lie just outside the range of 1 to 19.
    for (const int bad : {0, 20, -9})
        try {
            MakeZone(bad, Datum::Jgd2011);
            ADD_FAILURE() << bad << " was taken";
        } catch (const GeoError& e) {
            // The space after the number makes the match whole, so that a longer number starting
            // with the same digits would not pass.
            EXPECT_NE(std::string(e.what()).find("zone " + std::to_string(bad) + " "),
                      std::string::npos)
                << e.what();
        }
    EXPECT_EQ(ParseDatum("JGD2000"), Datum::Jgd2000);
    EXPECT_EQ(ParseDatum("jgd2011"), Datum::Jgd2011);
    EXPECT_FALSE(ParseDatum("tokyo"));
}

TEST(ZoneTransform, PointFarOutsideTheProjectionIsRefusedNamingIt) {
    const ZoneTransform t(MakeZone(9, Datum::Jgd2011));
    EXPECT_THROW(t.ToGeographic(0, 1e8), GeoError);
    std::vector<GisPoint> points(2);
    // A good point goes first, so the message must name the point that failed and not simply the
    // first in the list.
    points[0] = {1, "P1", -34512.345, 12345.678, 0, 0};
    points[1] = {2, "遠い点", 1e12, 1e12, 0, 0};
    try {
        ToGeographic(t, points);
        ADD_FAILURE() << "the far point was taken";
    } catch (const GeoError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("point 2 \"遠い点\""), std::string::npos) << m;
        EXPECT_NE(m.find("EPSG:6677"), std::string::npos) << m;
        // A GeoError is one line, so PROJ's reason must not bring a line break with it.
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    }
}

TEST(GeoText, DegreesAndDms) {
    struct Case {
        double degrees;
        const char* decimal;
        const char* dms;
    };
    // The fourth case has 59.999964″, which rounds to 60.0000″ and must carry through 59′ into
    // 36°. In the last, 0.0000036″ rounds to zero: the DMS text drops the minus while the decimal
    // text keeps it.
    const Case cases[] = {
        {35.688884901384753, "35.68888490", "35°41′19.9856″"},
        {139.969761038505652, "139.96976104", "139°58′11.1397″"},
        {36.0, "36.00000000", "36°00′00.0000″"},
        {35.99999999, "35.99999999", "36°00′00.0000″"},  // 59.99996″ carries
        {-0.5, "-0.50000000", "-0°30′00.0000″"},
        {-0.000000001, "-0.00000000", "0°00′00.0000″"},  // no minus on a rounded zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DegreesText(c.degrees), c.decimal) << c.degrees;
        EXPECT_EQ(DmsText(c.degrees), c.dms) << c.degrees;
    }
}

TEST(ResultsTable, PointsFromCells) {
    // Row 0 is the heading. The last row has a name with a space inside, a whole number and a
    // value with spaces around it, which Number must trim.
    const std::vector<std::vector<std::string>> grid = {
        {"測定No", "測点名", "測量X座標", "測量Y座標", "CADX座標", "CADY座標"},
        {"1", "P1", "-34508.096226", "12347.726882", "6000.000000", "5000.000000"},
        {"2", "建物 南西角", "100", " -5.5 ", "0.000000", "-5.000000"}};
    // The views point into grid, which outlives the call; PointsFromTable copies the names into
    // its points.
    const auto cell = [&](int r, int c) -> std::string_view { return grid[r][c]; };
    const auto points = PointsFromTable(3, 6, cell);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].number, 1);
    EXPECT_EQ(points[0].name, "P1");
    EXPECT_DOUBLE_EQ(points[0].surveyX, -34508.096226);
    EXPECT_DOUBLE_EQ(points[0].drawY, 5000);
    EXPECT_EQ(points[1].name, "建物 南西角");
    EXPECT_DOUBLE_EQ(points[1].surveyX, 100);
    EXPECT_DOUBLE_EQ(points[1].surveyY, -5.5);
    // With no rows the reader returns before it asks for a cell, so an empty table needs no
    // heading.
    EXPECT_TRUE(PointsFromTable(0, 0, cell).empty());

    // A copy, so that the good grid stays as it was. Cell [2][3] is the survey Y of the second
    // point, and the error must give that row and that column's heading.
    auto edited = grid;
    edited[2][3] = "abc";
    try {
        PointsFromTable(3, 6, [&](int r, int c) -> std::string_view { return edited[r][c]; });
        ADD_FAILURE() << "a text in a coordinate cell was taken";
    } catch (const GeoError& e) {
        EXPECT_NE(std::string(e.what()).find("row 2 has 測量Y座標 \"abc\""), std::string::npos)
            << e.what();
    }
}

}  // namespace

namespace {

// Both writers get a path in a directory that does not exist, so GDAL cannot create the file. Each
// must answer with one GeoError that carries the file's name.
TEST(GisFiles, AFileThatCannotBeMadeIsOneErrorNamingIt) {
    const auto missing = std::filesystem::temp_directory_path() /
                         ("zelsim-geo-missing-" + std::to_string(getpid())) / "site.gpkg";
    const std::vector<GisPoint> points = {{1, "P1", -34512.345, 12345.678, 2000, 2500}};
    const Zone zone = MakeZone(9, Datum::Jgd2011);
    // One latitude and longitude for the one point; otherwise WriteGeoJson would refuse the
    // unequal counts before it reached GDAL.
    const std::vector<LatLon> geographic = {{35.7, 139.9}};
    for (const bool json : {false, true}) {
        const auto path = missing.parent_path() / (json ? "site.geojson" : "site.gpkg");
        try {
            if (json)
                WriteGeoJson(path, zone, points, geographic);
            else
                WriteGeoPackage(path, zone, points);
            ADD_FAILURE() << path << " was written";
        } catch (const GeoError& e) {
            const std::string m = e.what();
            // rfind from position 0 can match only at the very start, which makes it a test of the
            // prefix.
            EXPECT_EQ(m.rfind("cannot write " + path.filename().string() + ":", 0), 0u) << m;
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;
        }
        // A failed write must not leave the directory behind either.
        EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    }
}

}  // namespace
