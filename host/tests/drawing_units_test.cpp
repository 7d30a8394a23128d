// Drawings in other units than millimetres: read into the store in millimetres, the unit the
// command works in, with the note the window shows.
#include <gtest/gtest.h>

#include <string>

#include "abi/AbiLibrary.h"
#include "drawing/DrawingUnits.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"

namespace zelsim {
namespace {

// A line from (1, 2) to (3, 4), a circle of radius 0.5, a text 0.25 high and an arc of
// radius 2 from 30 to 120 degrees, in the unit the header's $INSUNITS names (none when
// header is empty).
std::string Drawing1(const std::string& header) {
    return "0\nSECTION\n2\nHEADER\n" + header + "9\n$TEXTSIZE\n40\n0.25\n0\nENDSEC\n" +
           "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\n0\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n"
           "0\nCIRCLE\n8\n0\n10\n1\n20\n2\n30\n0\n40\n0.5\n"
           "0\nTEXT\n8\n0\n10\n1\n20\n2\n30\n0\n40\n0.25\n1\nA\n"
           "0\nARC\n8\n0\n10\n1\n20\n2\n30\n0\n40\n2\n50\n30\n51\n120\n"
           "0\nENDSEC\n0\nEOF\n";
}

std::string Units(int code) {
    return "9\n$INSUNITS\n70\n" + std::to_string(code) + "\n";
}

struct UnitCase {
    const char* name;
    std::string header;
    double mm;         // millimetres in one drawing unit
    const char* note;  // what the window says
};

class Units_ : public ::testing::TestWithParam<UnitCase> {};

TEST_P(Units_, LengthsArrivedInMillimetres) {
    const UnitCase& c = GetParam();
    Drawing d;
    ReadDxfText(Drawing1(c.header), "u.dxf", d);
    const auto& e = d.entities();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_DOUBLE_EQ(e[0].points[0].x, 1 * c.mm);
    EXPECT_DOUBLE_EQ(e[0].points[1].y, 4 * c.mm);
    EXPECT_DOUBLE_EQ(e[1].radius, 0.5 * c.mm);
    EXPECT_DOUBLE_EQ(e[2].height, 0.25 * c.mm);
    EXPECT_DOUBLE_EQ(e[3].radius, 2 * c.mm);
    EXPECT_DOUBLE_EQ(e[3].startDeg, 30) << "angles are no lengths";
    EXPECT_DOUBLE_EQ(e[3].endDeg, 120);
    EXPECT_DOUBLE_EQ(d.header.textSize, 0.25 * c.mm);
    EXPECT_EQ(UnitsNote(d.header), c.note);
    // The DXF written states millimetres, so it reads back as it is.
    Drawing back;
    ReadDxfText(DxfText(d), "back.dxf", back);
    ASSERT_EQ(back.entities().size(), 4u);
    EXPECT_DOUBLE_EQ(back.entities()[0].points[1].y, 4 * c.mm);
}

INSTANTIATE_TEST_SUITE_P(
    Dxf, Units_,
    ::testing::Values(UnitCase{"None", "", 1, ""}, UnitCase{"Unitless", Units(0), 1, ""},
                      UnitCase{"Millimetres", Units(4), 1, ""},
                      UnitCase{"NoSuchUnit", Units(99), 1, ""},
                      UnitCase{"Metres", Units(6), 1000, "図面の単位 m を mm に換算（×1000）"},
                      UnitCase{"Centimetres", Units(5), 10, "図面の単位 cm を mm に換算（×10）"},
                      UnitCase{"Inches", Units(1), 25.4, "図面の単位 in を mm に換算（×25.4）"},
                      UnitCase{"Feet", Units(2), 304.8, "図面の単位 ft を mm に換算（×304.8）"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dxf, RefusesADrawingTooLargeForMillimetres) {
    const std::string huge = "0\nSECTION\n2\nHEADER\n" + Units(20) +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                             "0\nPOINT\n8\n0\n10\n1e300\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n";
    Drawing d;
    try {
        ReadDxfText(huge, "far.dxf", d);
        FAIL() << "read";
    } catch (const HostError& e) {
        EXPECT_STREQ(e.what(),
                     "cannot read the drawing far.dxf line 20: the value \"1e300\" of group code "
                     "10 reaches beyond 1e+300 mm from the origin once converted from pc to mm");
    }
}

// Coordinates and heights near the largest double: refused as the drawing is read, naming
// it and the line of the value, not when an output is written (drawing_reach_test.cpp has
// the limit itself).
TEST(Dxf, RefusesLengthsBeyondTheReachOfTheWriters) {
    auto drawing = [](const std::string& entities) {
        return "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n1\n20\n2\n30\n0\n" + entities +
               "0\nENDSEC\n0\nEOF\n";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"0\nLINE\n8\n0\n10\n1e308\n20\n0\n30\n0\n11\n0\n21\n0\n31\n0\n",
         "line 20: the value \"1e308\" of group code 10"},
        {"0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1e308\n1\nabc\n",
         "line 26: the value \"1e308\" of group code 40"},
        // Each within reach, the circle's extent not.
        {"0\nCIRCLE\n8\n0\n10\n-8e299\n20\n0\n30\n0\n40\n8e299\n",
         "line 26: the value \"8e299\" of group code 40"},
    };
    for (const auto& [entities, which] : cases) {
        Drawing d;
        try {
            ReadDxfText(drawing(entities), "far.dxf", d);
            ADD_FAILURE() << "read " << entities;
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read the drawing far.dxf " + which +
                                                 " reaches beyond 1e+300 mm from the origin");
        }
        EXPECT_TRUE(d.entities().empty());
    }
    Drawing d;
    ReadDxfText(drawing("0\nPOINT\n8\n0\n10\n-1e300\n20\n1e300\n30\n0\n"), "far.dxf", d);
    EXPECT_EQ(d.entities().size(), 2u);
}

TEST(Dxf, ReadsTheFixtureInMetres) {
    Drawing d;
    ReadDxfFile(ZELSIM_FIXTURES "/parcel-metres.dxf", d);
    ASSERT_EQ(d.entities().size(), 3u);
    EXPECT_DOUBLE_EQ(d.entities()[0].points[2].x, 40000);
    EXPECT_DOUBLE_EQ(d.entities()[0].points[2].y, 25000);
}

}  // namespace
}  // namespace zelsim
