// The drawing's outputs as other programs show them: the SVG page in millimetres of paper at
// the drawing's scale, and the DXF's points shown as the host's marker.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "drawing/DrawingScale.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "outputs/SvgWriter.h"

namespace zelsim {
namespace {

// A rectangle of w x h millimetres from the origin, with the header's groups.
std::string Rectangle(double w, double h, const std::string& header = "") {
    const std::string W = std::to_string(w), H = std::to_string(h);
    return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
           "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n" + W + "\n20\n0\n10\n" + W +
           "\n20\n" + H + "\n10\n0\n20\n" + H + "\n0\nENDSEC\n0\nEOF\n";
}

std::string Attribute(const std::string& svg, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex("<svg [^>]*" + name + "=\"([^\"]*)\""))) return "?";
    return m[1];
}

struct PageCase {
    const char* name;
    std::string drawing;
    const char* width;  // of the page
    const char* height;
    const char* viewBox;  // in drawing millimetres, the 5 % margins included
    const char* scale;
};

class SvgPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(SvgPage, IsPaperMillimetresAtTheDrawingsScale) {
    const PageCase& c = GetParam();
    Drawing d;
    ReadDxfText(c.drawing, "p.dxf", d);
    const std::string svg = SvgText(d);
    EXPECT_EQ(Attribute(svg, "width"), c.width);
    EXPECT_EQ(Attribute(svg, "height"), c.height);
    EXPECT_EQ(Attribute(svg, "viewBox"), c.viewBox);
    EXPECT_NE(svg.find(std::string("<desc>scale 1:") + c.scale + "</desc>"), std::string::npos)
        << svg.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Svg, SvgPage,
    ::testing::Values(
        // 40 x 25 m fits an A3 sheet at 1:100.
        PageCase{"SiteFitsTheSheet", Rectangle(40000, 25000), "440mm", "290mm", "0 0 44000 29000",
                 "100"},
        PageCase{"HeaderScale", Rectangle(40000, 25000, "9\n$DIMSCALE\n40\n50\n"), "880mm", "580mm",
                 "0 0 44000 29000", "50"},
        PageCase{"SmallDrawingAtFullSize", Rectangle(10, 10), "11mm", "11mm", "0 0 11 11", "1"},
        PageCase{"ScaleTooSmallForAPage", Rectangle(40000, 25000, "9\n$DIMSCALE\n40\n1e-310\n"),
                 "44000mm", "29000mm", "0 0 44000 29000", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The header variable's value in a written DXF ("?" when it is missing).
std::string HeaderValue(const std::string& dxf, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(dxf, m, std::regex("\r\n9\r\n\\" + name + "\r\n[0-9]+\r\n([^\r]*)\r\n")))
        return "?";
    return m[1];
}

TEST(Dxf, PointsShowAsTheMarkerAsHighAsTheLabels) {
    Drawing d;
    ReadDxfText(Rectangle(40000, 25000), "p.dxf", d);
    // No label yet: the height labels would have at the drawing's scale (1:100).
    std::string dxf = DxfText(d);
    EXPECT_EQ(HeaderValue(dxf, "$PDMODE"), std::to_string(kPointMarkerMode));
    EXPECT_EQ(std::stod(HeaderValue(dxf, "$PDSIZE")), LabelHeight(d));
    EXPECT_DOUBLE_EQ(LabelHeight(d), 250);
    d.textStyle.sizes[0] = 400;
    d.AddPoint(100, 100);
    d.AddText("P1", 100, 100, 0, 0, 0);
    dxf = DxfText(d);
    EXPECT_EQ(HeaderValue(dxf, "$PDSIZE"), "400");
}

}  // namespace
}  // namespace zelsim
