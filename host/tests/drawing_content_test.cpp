// What the reader takes from a drawing as CAD programs write it (fixtures/content.dxf, made
// by content.py there): layer colours, bulges, blocks placed by their references, ellipses,
// splines, multi-line texts and hatch boundaries, each drawn and snapped where it lies, and
// written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "abi/AbiLibrary.h"
#include "drawing/Blocks.h"
#include "drawing/Curves.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "dxf/MText.h"

namespace zelsim {
namespace {

Drawing Content() {
    Drawing d;
    ReadDxfFile(ZELSIM_FIXTURES "/content.dxf", d);
    return d;
}

bool Near(Point2 a, Point2 b, double tolerance = 1e-6) {
    return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

bool Holds(const Entity& e, Point2 p, double tolerance = 1e-6) {
    return std::any_of(e.points.begin(), e.points.end(),
                       [&](Point2 q) { return Near(p, q, tolerance); });
}

// The entities of a kind and layer, in file order.
std::vector<const Entity*> Of(const Drawing& d, EntityKind kind, const std::string& layer) {
    std::vector<const Entity*> out;
    for (const Entity& e : d.entities())
        if (e.kind == kind && d.LayerName(e.layer) == layer) out.push_back(&e);
    return out;
}

TEST(Content, LayerColoursAndBulges) {
    const Drawing d = Content();
    const auto walls = Of(d, EntityKind::Line, "WALL");
    ASSERT_FALSE(walls.empty());
    EXPECT_EQ(walls[0]->colour, 3) << "by layer: the layer's colour";
    // The fence's one segment is a half circle below the chord from (0, 0) to (2000, 0).
    const auto fence = Of(d, EntityKind::Polyline, "FENCE");
    ASSERT_EQ(fence.size(), 1u);
    EXPECT_EQ(fence[0]->colour, 5) << "an off layer keeps its colour";
    EXPECT_TRUE(Holds(*fence[0], {1000, -1000}));
    for (Point2 p : fence[0]->points)
        EXPECT_NEAR(std::hypot(p.x - 1000, p.y), 1000, 1e-6);
    EXPECT_TRUE(Near(fence[0]->points.back(), {2000, 0}));
}

TEST(Content, BlocksArePlacedByTheirReferences) {
    const Drawing d = Content();
    // TREE at (5000, 5000), twice the size, turned 90 degrees, on WALL in red.
    const auto circles = Of(d, EntityKind::Circle, "WALL");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(Near(circles[0]->points[0], {5000, 5000}));
    EXPECT_DOUBLE_EQ(circles[0]->radius, 200);
    EXPECT_EQ(circles[0]->colour, 1) << "by block: the reference's colour";
    const auto lines = Of(d, EntityKind::Line, "WALL");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Near(lines[1]->points[1], {5000, 5200}));
    EXPECT_EQ(lines[1]->colour, 3) << "by layer: the layer it was placed on";
    // MARK within TREE: its point where both transforms put it, in its own colour.
    std::vector<const Entity*> points;
    for (const Entity& e : d.entities())
        if (e.kind == EntityKind::Point) points.push_back(&e);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(Near(points[0]->points[0], {5000, 5200}));
    EXPECT_EQ(points[0]->colour, 2);
    EXPECT_TRUE(Near(points[1]->points[0], {8100, 0}));
    // TREE at (8000, 0) three times as high: its circle an ellipse.
    const auto ellipses = Of(d, EntityKind::Polyline, "0");
    const auto tall = std::find_if(ellipses.begin(), ellipses.end(), [](const Entity* e) {
        return Holds(*e, {8000, 300});
    });
    ASSERT_NE(tall, ellipses.end());
    EXPECT_TRUE((*tall)->closed);
    EXPECT_TRUE(Holds(**tall, {8100, 0}));
    // The snap finds what the blocks placed.
    EXPECT_TRUE(d.Snap(5001, 5199, 5).has_value());
    EXPECT_TRUE(Near(*d.Snap(8001, 299, 5), {8000, 300}));
}

TEST(Content, EllipseSplineMTextAndHatch) {
    const Drawing d = Content();
    const auto curves = Of(d, EntityKind::Polyline, "0");
    auto with = [&](Point2 p) {
        return std::find_if(curves.begin(), curves.end(),
                            [&](const Entity* e) { return Holds(*e, p); }) != curves.end();
    };
    EXPECT_TRUE(with({3000, 3250})) << "the ellipse's minor axis end";
    EXPECT_TRUE(with({3500, 3000})) << "its major axis end";
    EXPECT_TRUE(with({1000, 1000})) << "the spline's middle";
    EXPECT_TRUE(Near(*d.Snap(1001, 1001, 5), {1000, 1000})) << "snapped on the spline";
    std::vector<const Entity*> texts;
    for (const Entity& e : d.entities())
        if (e.kind == EntityKind::Text) texts.push_back(&e);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "First");
    EXPECT_EQ(texts[1]->text, "Second");
    EXPECT_NEAR(texts[0]->points[0].y, -3250, 1e-6) << "hung from its top";
    EXPECT_LT(texts[1]->points[0].y, texts[0]->points[0].y - 250);
    const auto hatch = Of(d, EntityKind::Polyline, "WALL");
    ASSERT_EQ(hatch.size(), 2u);
    EXPECT_EQ(hatch[0]->points.size(), 4u);
    EXPECT_TRUE(hatch[0]->closed);
    EXPECT_EQ(hatch[0]->colour, 4);
    EXPECT_TRUE(Holds(*hatch[1], {2500, 10500})) << "the edge path's arc";
}

TEST(Content, WrittenBackAsRead) {
    const Drawing d = Content();
    Drawing back;
    ReadDxfText(DxfText(d), "back.dxf", back);
    ASSERT_EQ(back.entities().size(), d.entities().size());
    for (std::size_t i = 0; i < d.entities().size(); ++i) {
        const Entity& a = d.entities()[i];
        const Entity& b = back.entities()[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.colour, b.colour) << i;
        EXPECT_EQ(d.LayerName(a.layer), back.LayerName(b.layer)) << i;
        ASSERT_EQ(a.points.size(), b.points.size()) << i;
        for (std::size_t k = 0; k < a.points.size(); ++k)
            EXPECT_TRUE(Near(a.points[k], b.points[k], 1e-9)) << i;
    }
    EXPECT_EQ(back.LayerColour(back.LayerNumber("WALL")), 3);
}

// A drawing of those blocks and entities.
std::string BlocksDrawing(const std::string& blocks, const std::string& entities) {
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

std::string Block(const std::string& name, const std::string& body) {
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n" + body +
           "0\nENDBLK\n8\n0\n";
}

// A block within itself, and blocks that multiply each other, are refused with a message.
TEST(Content, RefusesBlocksThatReferToThemselvesOrExplode) {
    const auto drawing = BlocksDrawing;
    const auto block = Block;
    auto insert = [](const std::string& name, int cols = 1, int rows = 1) {
        return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n30\n0\n70\n" +
               std::to_string(cols) + "\n71\n" + std::to_string(rows) + "\n44\n1\n45\n1\n";
    };
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
    // Ten blocks, each 100 copies of the one before: 10^20 lines from a few lines of text.
    std::string multiplying = block("B0", line);
    for (int i = 1; i < 10; ++i)
        multiplying += block("B" + std::to_string(i), insert("B" + std::to_string(i - 1), 10, 10));
    // Each refusal names the line of the reference placed.
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string twoBlocks = block("A", insert("B")) + block("B", insert("A"));
    auto lineOf = [&](const std::string& blocks) {
        const std::string before =
            "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) + ": ";
    };
    const Case cases[] = {
        {drawing(twoBlocks, insert("A")), lineOf(twoBlocks) + "the block A refers to itself"},
        {drawing(block("A", line + insert("A")), insert("A")),
         lineOf(block("A", line + insert("A"))) + "the block A refers to itself"},
        {drawing(multiplying, insert("B9")),
         lineOf(multiplying) + "the block B0 makes more than 1000000 entities"},
    };
    for (const Case& c : cases) {
        Drawing d;
        try {
            ReadDxfText(c.text, "b.dxf", d);
            ADD_FAILURE() << "read " << c.message;
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read the drawing b.dxf " + c.message);
        }
        EXPECT_TRUE(d.entities().empty()) << "a refused drawing adds nothing";
    }
    // A reference to a block the drawing lacks shows nothing; one that is there, its block.
    Drawing d;
    ReadDxfText(drawing(block("A", line), insert("A") + insert("NONE")), "b.dxf", d);
    EXPECT_EQ(d.entities().size(), 1u);
}

// A few kilobytes that draw tens of millions of points: refused by the point budget before
// the points are made, whichever way they are multiplied; under it, read.
TEST(Content, RefusesDrawingsThatDrawMoreThanThePointBudget) {
    const auto drawing = BlocksDrawing;
    auto block = [](const std::string& body) { return Block("B", body); };
    // An array of copies of B, scaled by sx along x.
    auto minsert = [](int n, double sx = 1) {
        return "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n41\n" + std::to_string(sx) +
               "\n42\n1\n70\n" + std::to_string(n) + "\n71\n" + std::to_string(n) +
               "\n44\n10\n45\n10\n";
    };
    // A light-weight polyline of n vertices, each segment a bulged arc.
    auto bulged = [](int n, const char* bulge) {
        std::string text = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(n) + "\n70\n0\n";
        for (int i = 0; i < n; ++i)
            text += "10\n" + std::to_string(i) + "\n20\n0\n42\n" + bulge + "\n";
        return text;
    };
    const std::string circle = "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n";
    const std::string refusal =
        "cannot read the drawing b.dxf: it draws more than 10000000 points (vertices, points of "
        "arcs and curves, placed copies)";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        // 1000 half circles of 32 points, 40 x 40 copies: 5 * 10^7 points from 20 KB.
        {"an array of a bulged polyline", drawing(block(bulged(1000, "1")), minsert(40))},
        // Nearly whole turns of 64 points between 160000 vertices.
        {"one long bulged polyline", drawing("", bulged(160'000, "1e6"))},
        // Circles that an unequal scale makes ellipses of 64 points, 400 x 400 of them.
        {"an array of scaled circles", drawing(block(circle), minsert(400, 2))},
    };
    for (const Case& c : cases) {
        Drawing d;
        try {
            ReadDxfText(c.text, "b.dxf", d);
            ADD_FAILURE() << "read " << c.what;
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), refusal) << c.what;
        }
        EXPECT_TRUE(d.entities().empty()) << "a refused drawing adds nothing";
    }
    // 5 x 5 copies of the same polyline: 800000 points.
    Drawing d;
    ReadDxfText(drawing(block(bulged(1000, "1")), minsert(5)), "b.dxf", d);
    ASSERT_EQ(d.entities().size(), 25u);
    EXPECT_EQ(d.entities()[0].points.size(), 999u * 32 + 1);
}

// Of two faults the first in the file is named, with its line, whatever kind each is: the
// reading takes the text in one pass, in order, and an entity once it is whole.
TEST(Content, TheFirstFaultInTheFileIsTheOneNamed) {
    const std::string blocks =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTREE\n10\n0\n20\n0\n0\nINSERT\n2\nTREE\n"
        "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const std::string insert = "0\nINSERT\n2\nTREE\n10\n0\n20\n0\n";  // at line 25
    const std::string badCode = "\n1\n";                              // "" is no group code
    struct Case {
        std::string text;
        std::string refusal;
    };
    const Case cases[] = {
        {blocks + insert + "0\nPOINT\n" + badCode + "0\nENDSEC\n0\nEOF\n",
         "line 25: the block TREE refers to itself"},
        // A fault within the reference comes before the reference is whole.
        {blocks + insert + badCode + "0\nENDSEC\n0\nEOF\n", "line 33: \"\" is not a group code"},
        {blocks + badCode + insert + "0\nENDSEC\n0\nEOF\n", "line 25: \"\" is not a group code"},
    };
    for (const Case& c : cases) {
        Drawing d;
        try {
            ReadDxfText(c.text, "b.dxf", d);
            ADD_FAILURE() << "read";
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read the drawing b.dxf " + c.refusal);
        }
    }
}

// Arcs and texts under the transforms references make: turned, mirrored, scaled.
TEST(Content, ArcsAndTextsFollowTheirTransform) {
    Entity arc;
    arc.kind = EntityKind::Arc;
    arc.points = {{10, 0}};
    arc.radius = 5;
    arc.startDeg = 0;
    arc.endDeg = 90;
    struct Case {
        const char* name;
        Transform t;
        double startDeg, endDeg;  // the arc's, placed
        Point2 centre;
    };
    const Case cases[] = {
        {"turned 90", {0, -1, 1, 0, 0, 0}, 90, 180, {0, 10}},
        {"mirrored in Y", {-1, 0, 0, 1, 0, 0}, 90, 180, {-10, 0}},
        {"doubled and moved", {2, 0, 0, 2, 1, 1}, 0, 90, {21, 1}},
    };
    for (const Case& c : cases) {
        const Entity p = Placed(arc, c.t);
        EXPECT_EQ(p.kind, EntityKind::Arc) << c.name;
        EXPECT_TRUE(Near(p.points[0], c.centre)) << c.name;
        EXPECT_NEAR(std::remainder(p.startDeg - c.startDeg, 360), 0, 1e-9) << c.name;
        EXPECT_NEAR(std::remainder(p.endDeg - c.endDeg, 360), 0, 1e-9) << c.name;
    }
    Entity text;
    text.kind = EntityKind::Text;
    text.points = {{1, 0}};
    text.height = 2;
    const Entity t = Placed(text, {0, -3, 3, 0, 0, 0});  // turned 90, three times the size
    EXPECT_TRUE(Near(t.points[0], {0, 3}));
    EXPECT_DOUBLE_EQ(t.height, 6);
    EXPECT_DOUBLE_EQ(t.angleDeg, 90);
}

TEST(Curves, SplinesBulgesAndMTextLines) {
    // A clamped quadratic spline: its ends and the middle at a quarter, a half, a quarter.
    SplineData s;
    s.degree = 2;
    s.knots = {0, 0, 0, 1, 1, 1};
    s.control = {{0, 0}, {1000, 2000}, {2000, 0}};
    const auto points = SplinePoints(s);
    EXPECT_TRUE(Near(points.front(), {0, 0}));
    EXPECT_TRUE(Near(points.back(), {2000, 0}));
    EXPECT_TRUE(Near(points[points.size() / 2], {1000, 1000}));
    // Data that make no spline: its control points as they are.
    s.knots.pop_back();
    EXPECT_EQ(SplinePoints(s).size(), 3u);
    // A quarter circle to the left of the chord (bulge tan 22.5 degrees).
    std::vector<Point2> arc;
    AppendBulgeArc(arc, {1, 0}, {0, 1}, std::tan(std::atan(1) / 2));
    for (Point2 p : arc)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-12);
    EXPECT_EQ(arc.size(), static_cast<std::size_t>(kPointsPerTurn / 4));
    arc.clear();
    AppendBulgeArc(arc, {1, 0}, {0, 1}, std::nan(""));
    EXPECT_EQ(arc.size(), 1u) << "no number: the straight segment";

    const std::vector<std::string> lines =
        MTextLines("{\\fArial|b1;Bold}\\Pa\\~b \\S1^2; \\\\ \\H2.5x;\\LU\\l");
    EXPECT_EQ(lines, (std::vector<std::string>{"Bold", "a b 1/2 \\ U"}));
}

}  // namespace
}  // namespace zelsim
