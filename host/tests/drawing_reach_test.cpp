// How far a drawing may reach (kDrawingReach, what the writers can write): a coordinate, a
// circle's radius or a text height the store keeps beyond it is refused at the line of its
// value; what is drawn from other values (placed blocks, curves, the lines of a multi-line
// text) at the line of its object; both as the drawing is read, the first fault named.
#include <gtest/gtest.h>

#include <string>

#include "abi/AbiLibrary.h"
#include "dxf/DxfReader.h"

namespace zelsim {
namespace {

std::string Entities(const std::string& entities) {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string Replaced(std::string text, const std::string& value) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, value);
    return text;
}

// The refusal, or "" when the text reads (and leaves entities in the store).
std::string Refusal(const std::string& text) {
    Drawing d;
    try {
        ReadDxfText(text, "far.dxf", d);
    } catch (const HostError& e) {
        EXPECT_TRUE(d.entities().empty());
        return e.what();
    }
    EXPECT_FALSE(d.entities().empty());
    return "";
}

struct ReachCase {
    const char* name;
    std::string text;    // @ stands for the value
    const char* within;  // read
    const char* beyond;  // refused
    std::string reason;  // after "cannot read the drawing far.dxf line "
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class Reach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reach, IsReadUpToTheLimitAndRefusedBeyondItAtItsLine) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(Refusal(Replaced(c.text, c.within)), "");
    EXPECT_EQ(Refusal(Replaced(c.text, c.beyond)),
              "cannot read the drawing far.dxf line " + c.reason);
}

constexpr const char* kAtLimit = "1e300";
constexpr const char* kPastLimit = "1.0000001e300";
// The value's line and what follows it.
std::string ValueAt(int line, int code, const std::string& value) {
    return std::to_string(line) + ": the value \"" + value + "\" of group code " +
           std::to_string(code) + " reaches beyond 1e+300 mm from the origin";
}

const std::string kBlock =
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n10\n0\n20\n0\n"
    "0\nPOINT\n8\n0\n10\n1\n20\n0\n0\nENDBLK\n0\nENDSEC\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Reach,
    ::testing::Values(
        ReachCase{"PointX", Entities("0\nPOINT\n8\n0\n10\n@\n20\n0\n30\n0\n"), kAtLimit, kPastLimit,
                  ValueAt(10, 10, "1.0000001e300")},
        ReachCase{"PointYNegative", Entities("0\nPOINT\n8\n0\n10\n0\n20\n-@\n30\n0\n"), kAtLimit,
                  kPastLimit, ValueAt(12, 20, "-1.0000001e300")},
        ReachCase{"LineEndX", Entities("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n@\n21\n0\n"), kAtLimit,
                  kPastLimit, ValueAt(14, 11, "1.0000001e300")},
        ReachCase{"LineEndY", Entities("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n@\n"), kAtLimit,
                  kPastLimit, ValueAt(16, 21, "1.0000001e300")},
        ReachCase{"CircleRadius", Entities("0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n@\n"), kAtLimit,
                  kPastLimit, ValueAt(14, 40, "1.0000001e300")},
        // Each value within reach, the circle not: the radius that takes it beyond is named,
        // or the centre when it comes after the radius.
        ReachCase{"ArcRadiusWithItsCentre",
                  Entities("0\nARC\n8\n0\n10\n5e299\n20\n0\n40\n@\n50\n0\n51\n90\n"), "5e299",
                  "5.0000001e299", ValueAt(14, 40, "5.0000001e299")},
        ReachCase{"CircleCentreWithItsRadius",
                  Entities("0\nCIRCLE\n8\n0\n40\n5e299\n10\n0\n20\n-@\n"), "5e299", "5.0000001e299",
                  ValueAt(14, 20, "-5.0000001e299")},
        ReachCase{"TextHeight", Entities("0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n@\n1\nA\n"), kAtLimit,
                  kPastLimit, ValueAt(14, 40, "1.0000001e300")},
        ReachCase{"TextPoint", Entities("0\nTEXT\n8\n0\n10\n@\n20\n0\n40\n1\n1\nA\n"), kAtLimit,
                  kPastLimit, ValueAt(10, 10, "1.0000001e300")},
        ReachCase{"MTextHeight", Entities("0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n@\n1\nA\n"), kAtLimit,
                  kPastLimit, ValueAt(14, 40, "1.0000001e300")},
        ReachCase{"LwPolylineVertex",
                  Entities("0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n@\n"),
                  kAtLimit, kPastLimit, ValueAt(20, 20, "1.0000001e300")},
        ReachCase{"PolylineVertex",
                  Entities("0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n8\n0\n10\n@\n20\n0\n"
                           "0\nVERTEX\n8\n0\n10\n1\n20\n1\n0\nSEQEND\n8\n0\n"),
                  kAtLimit, kPastLimit, ValueAt(18, 10, "1.0000001e300")},
        ReachCase{"HatchLoopVertex",
                  Entities("0\nHATCH\n8\n0\n10\n0\n20\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n"
                           "92\n2\n72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n@\n20\n0\n10\n0\n20\n1\n"
                           "97\n0\n75\n0\n76\n1\n98\n0\n"),
                  kAtLimit, kPastLimit, ValueAt(34, 10, "1.0000001e300")},
        ReachCase{"HatchLineEdge",
                  Entities("0\nHATCH\n8\n0\n10\n0\n20\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n"
                           "92\n1\n93\n1\n72\n1\n10\n0\n20\n0\n11\n0\n21\n@\n"
                           "97\n0\n75\n0\n76\n1\n98\n0\n"),
                  kAtLimit, kPastLimit, ValueAt(34, 21, "1.0000001e300")},
        // In the drawing's unit: metres reach a thousandth as far, nanometres further.
        ReachCase{"InMetres",
                  "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n" +
                      Entities("0\nPOINT\n8\n0\n10\n@\n20\n0\n"),
                  "1e297", "1.0000001e297",
                  "20: the value \"1.0000001e297\" of group code 10 reaches beyond 1e+300 mm "
                  "from the origin once converted from m to mm"},
        ReachCase{"InNanometres",
                  "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n12\n0\nENDSEC\n" +
                      Entities("0\nPOINT\n8\n0\n10\n@\n20\n0\n"),
                  "1e306", "1.0000001e306",
                  "20: the value \"1.0000001e306\" of group code 10 reaches beyond 1e+300 mm "
                  "from the origin once converted from nm to mm"},
        // Drawn from other values: at the line of the object.
        ReachCase{"BlockPlacedByItsScale",
                  kBlock + Entities("0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n41\n@\n"), kAtLimit,
                  kPastLimit,
                  "31: the INSERT of block \"B\" reaches beyond 1e+300 mm from the origin"},
        // The insertion point alone says nothing: the block's point takes the copy back.
        ReachCase{"BlockPlacedByItsPoint",
                  "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n10\n0\n20\n0\n"
                  "0\nPOINT\n8\n0\n10\n-1.5e300\n20\n0\n0\nENDBLK\n0\nENDSEC\n" +
                      Entities("0\nINSERT\n8\n0\n2\nB\n10\n@\n20\n0\n"),
                  "2.5e300", "2.5000001e300",
                  "31: the INSERT of block \"B\" reaches beyond 1e+300 mm from the origin"},
        ReachCase{"BlockArray",
                  kBlock + Entities("0\nINSERT\n8\n0\n2\nB\n10\n-1\n20\n0\n70\n2\n44\n@\n"),
                  "1e300", "1.0000001e300",
                  "31: the INSERT of block \"B\" reaches beyond 1e+300 mm from the origin"},
        ReachCase{"EllipseCentre",
                  Entities("0\nELLIPSE\n8\n0\n10\n@\n20\n0\n11\n1\n21\n0\n40\n1\n"), kAtLimit,
                  kPastLimit, "5: the ELLIPSE reaches beyond 1e+300 mm from the origin"},
        ReachCase{"MTextPoint", Entities("0\nMTEXT\n8\n0\n10\n@\n20\n0\n40\n1\n1\nA\n"), kAtLimit,
                  kPastLimit, "5: the MTEXT reaches beyond 1e+300 mm from the origin"},
        ReachCase{"BulgedPolyline",
                  Entities("0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n9.9e299\n20\n0\n42\n@\n"
                           "10\n9.9e299\n20\n1e299\n"),
                  "0", "1", "5: the LWPOLYLINE reaches beyond 1e+300 mm from the origin"}),
    [](const auto& info) { return std::string(info.param.name); });

// The contents of a block are placed before they are judged: a point far out in a block
// whose base is as far reads where it is placed.
TEST(Reach, ABlocksContentsAreJudgedWherePlaced) {
    EXPECT_EQ(Refusal("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n10\n2e300\n20\n0\n"
                      "0\nPOINT\n8\n0\n10\n2.5e300\n20\n0\n0\nENDBLK\n0\nENDSEC\n" +
                      Entities("0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n")),
              "");
}

TEST(Reach, TheFirstFaultInTheFileIsNamedAndACutValueIsTheCut) {
    const std::string far = "0\nPOINT\n8\n0\n10\n2e300\n20\n0\n";
    const std::string bad = "0\nPOINT\n8\n0\n10\nx\n20\n0\n";
    EXPECT_EQ(Refusal(Entities(far + bad)),
              "cannot read the drawing far.dxf line " + ValueAt(10, 10, "2e300"));
    EXPECT_EQ(Refusal(Entities(bad + far)),
              "cannot read the drawing far.dxf line 10: the value \"x\" of group code 10 is not "
              "a number");
    // Cut within the value, it may have been any number.
    EXPECT_EQ(Refusal("0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n2e300"),
              "cannot read the drawing far.dxf line 10: the drawing is cut short here");
}

// A unit the header states after entities applies to them too: refused at its line when it
// takes one beyond reach, be it larger than the one before or smaller.
TEST(Reach, AUnitStatedLateIsJudgedOnTheEntitiesBeforeIt) {
    auto header = [](int units) {
        return "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + std::to_string(units) +
               "\n0\nENDSEC\n";
    };
    auto points = [](const char* x) {
        return "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n1\n20\n0\n0\nPOINT\n8\n0\n10\n" +
               std::string(x) + "\n20\n0\n0\nENDSEC\n";
    };
    EXPECT_EQ(Refusal(points("1e290") + header(20) + "0\nEOF\n"),
              "cannot read the drawing far.dxf line 27: $INSUNITS takes entity 2 beyond 1e+300 "
              "mm from the origin once converted from pc to mm");
    EXPECT_EQ(Refusal(header(12) + points("1e301") + header(4) + "0\nEOF\n"),
              "cannot read the drawing far.dxf line 37: $INSUNITS takes entity 2 beyond 1e+300 "
              "mm from the origin");
    EXPECT_EQ(Refusal(header(12) + points("1e301") + header(13) + "0\nEOF\n"), "");
}

}  // namespace
}  // namespace zelsim
