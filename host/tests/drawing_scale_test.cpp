// The scale a drawing is plotted at and the labels' height that follows from it, from the
// header of a DXF drawing as read or from what the drawing covers.
#include <gtest/gtest.h>

#include <string>

#include "drawing/DrawingScale.h"
#include "dxf/DxfReader.h"

namespace zelsim {
namespace {

// A drawing with the header variables given (code 40 values) and one line across it.
std::string DxfWith(const std::string& header, double width, double height) {
    std::string text = "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n";
    text += "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n" +
            std::to_string(width) + "\n21\n" + std::to_string(height) + "\n31\n0\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

std::string Var(const char* name, const char* value) {
    return std::string("9\n") + name + "\n40\n" + value + "\n";
}

TEST(DrawingScale, FromTheHeaderOrTheSheetTheDrawingFits) {
    struct Case {
        const char* what;
        std::string header;
        double width, height;  // of the drawing, millimetres
        double scale, label;
    };
    const Case cases[] = {
        {"text size and dimension scale", Var("$TEXTSIZE", "3") + Var("$DIMSCALE", "200"), 100, 100,
         200, 600},
        {"the line-type scale when the dimension scale is the default",
         Var("$DIMSCALE", "1") + Var("$LTSCALE", "500"), 100, 100, 500, 1250},
        {"default scales: a 46 x 30.5 m site fits A3 at 1:200",
         Var("$TEXTSIZE", "2.5") + Var("$DIMSCALE", "1") + Var("$LTSCALE", "1"), 46000, 30500, 200,
         500},
        {"no header, long and flat: 1:250", "", 100000, 10, 250, 625},
        {"no header, taller than the sheet: 1:5000", "", 1000, 1200000, 5000, 12500},
        {"a small drawing is never enlarged", "", 100, 50, 1, 2.5},
        {"values that are not sizes are ignored",
         Var("$TEXTSIZE", "-4") + Var("$DIMSCALE", "0") + Var("$LTSCALE", "-100"), 4000, 2000, 10,
         25},
    };
    for (const Case& c : cases) {
        Drawing d;
        ReadDxfText(DxfWith(c.header, c.width, c.height), "t.dxf", d);
        EXPECT_DOUBLE_EQ(PlotScale(d), c.scale) << c.what;
        EXPECT_DOUBLE_EQ(LabelHeight(d), c.label) << c.what;
    }
}

TEST(DrawingScale, ExtentsCoverRadiiAndAnEmptyDrawingHasNone) {
    Drawing d;
    EXPECT_FALSE(Extents(d).has_value());
    EXPECT_DOUBLE_EQ(PlotScale(d), 1);
    Entity circle;
    circle.kind = EntityKind::Circle;
    circle.points = {{10, 20}};
    circle.radius = 5;
    d.AddUnderlay(circle);
    d.AddPoint(40, -3);
    const auto box = Extents(d);
    ASSERT_TRUE(box.has_value());
    EXPECT_DOUBLE_EQ(box->minX, 5);
    EXPECT_DOUBLE_EQ(box->minY, -3);
    EXPECT_DOUBLE_EQ(box->maxX, 40);
    EXPECT_DOUBLE_EQ(box->maxY, 25);
}

}  // namespace
}  // namespace zelsim
