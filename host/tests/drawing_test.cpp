// The drawing store and its files: what the DXF reader takes from a drawing, that the DXF
// the host writes reads back to the same entities (Japanese texts included), snapping, and
// the SVG carrying the session's labels.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "abi/AbiLibrary.h"
#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "dxf/TextCodec.h"
#include "outputs/SvgWriter.h"

namespace zelsim {
namespace {

// A drawing with one entity of every kind the reader takes, a light-weight polyline among
// them, texts escaped and in code page 932.
const char kDrawing[] =
    "999\ncomment\n0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_932\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPOINT\n8\nCP\n62\n1\n10\n1.5\n20\n2.5\n30\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
    "0\nLWPOLYLINE\n8\nPARCEL\n90\n3\n70\n1\n10\n0\n20\n0\n10\n5\n20\n0\n10\n5\n20\n5\n"
    "0\nCIRCLE\n8\nPARCEL\n10\n3\n20\n4\n30\n0\n40\n2\n"
    "0\nARC\n8\nPARCEL\n10\n0\n20\n0\n30\n0\n40\n10\n50\n0\n51\n90\n"
    "0\nTEXT\n8\nCP\n10\n7\n20\n8\n30\n0\n40\n2.5\n1\n\x8C\x9A\x95\xA8\n"
    "0\nTEXT\n8\nCP\n10\n9\n20\n8\n30\n0\n40\n2.5\n1\nA\\U+6771\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(Dxf, ReadsEveryKindWithLayersColoursAndTexts) {
    Drawing d;
    ReadDxfText(kDrawing, "t.dxf", d);
    const auto& e = d.entities();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, EntityKind::Point);
    EXPECT_DOUBLE_EQ(e[0].points[0].x, 1.5);
    EXPECT_EQ(e[0].colour, 1);
    EXPECT_EQ(d.LayerName(e[0].layer), "CP");
    EXPECT_EQ(e[1].kind, EntityKind::Line);
    EXPECT_EQ(e[1].layer, 0);
    EXPECT_EQ(e[2].kind, EntityKind::Polyline);
    EXPECT_TRUE(e[2].closed);
    EXPECT_EQ(e[2].points.size(), 3u);
    EXPECT_EQ(e[3].kind, EntityKind::Circle);
    EXPECT_DOUBLE_EQ(e[3].radius, 2);
    EXPECT_EQ(e[4].kind, EntityKind::Arc);
    EXPECT_DOUBLE_EQ(e[4].endDeg, 90);
    EXPECT_EQ(e[5].text, "建物");
    EXPECT_EQ(e[6].text, "A東");
    for (const auto& x : e)
        EXPECT_TRUE(x.underlay);
}

TEST(Dxf, WrittenDrawingReadsBackTheSame) {
    Drawing d;
    ReadDxfText(kDrawing, "t.dxf", d);
    d.currentLayer = d.LayerNumber("測点");
    d.currentColour = 3;
    d.textStyle.sizes[0] = 500;
    d.AddPoint(100, 200);
    d.AddText("建物 東角Ŵ", 100, 200, 0, 0, 0);  // Ŵ is not in code page 932
    Drawing back;
    ReadDxfText(DxfText(d), "back.dxf", back);
    ASSERT_EQ(back.entities().size(), d.entities().size());
    for (std::size_t i = 0; i < d.entities().size(); ++i) {
        const Entity& a = d.entities()[i];
        const Entity& b = back.entities()[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.points.size(), b.points.size()) << i;
        for (std::size_t k = 0; k < a.points.size() && k < b.points.size(); ++k) {
            EXPECT_DOUBLE_EQ(a.points[k].x, b.points[k].x) << i;
            EXPECT_DOUBLE_EQ(a.points[k].y, b.points[k].y) << i;
        }
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.colour, b.colour) << i;
        EXPECT_EQ(d.LayerName(a.layer), back.LayerName(b.layer)) << i;
    }
    // A label written with the style's height (0 asked) carries that height.
    EXPECT_DOUBLE_EQ(back.entities().back().height, 500);
}

TEST(Dxf, RefusesWhatIsNotADrawing) {
    Drawing d;
    EXPECT_THROW(ReadDxfText("hello\nworld\n", "x.dxf", d), HostError);
    EXPECT_THROW(ReadDxfText("", "x.dxf", d), HostError);
    EXPECT_THROW(ReadDxfFile("/nonexistent/x.dxf", d), HostError);
    EXPECT_THROW(ReadDxfFile("/", d), HostError);
    EXPECT_TRUE(d.entities().empty());
}

// A drawing of one ENTITIES section around the given groups.
std::string Entities(const std::string& groups) {
    return "0\nSECTION\n2\nENTITIES\n" + groups + "0\nENDSEC\n0\nEOF\n";
}

// The message of the refusal, or "" when the text reads.
std::string Refusal(const std::string& text) {
    Drawing d;
    try {
        ReadDxfText(text, "bad.dxf", d);
    } catch (const HostError& e) {
        EXPECT_TRUE(d.entities().empty()) << "nothing is kept of a refused drawing";
        return e.what();
    }
    return "";
}

// Lines of 1024 bytes and more (the carriage return counted) are refused with their line;
// 1023 bytes still read. A text of one line that long is written back in parts; a layer
// name, written on one line with its carriage return, must leave room for it.
TEST(Dxf, RefusesLinesTooLongToRead) {
    const std::string longest(1023, 'L');
    Drawing d;
    ReadDxfText(Entities("0\nPOINT\n8\n" + longest.substr(1) + "\n10\n1\n20\n2\n" + "0\nTEXT\n1\n" +
                         longest + "\n"),
                "t.dxf", d);
    ASSERT_EQ(d.entities().size(), 2u);
    EXPECT_EQ(d.LayerName(d.entities()[0].layer), longest.substr(1));
    EXPECT_EQ(d.entities()[1].text, longest);
    Drawing back;
    ReadDxfText(DxfText(d), "back.dxf", back);
    ASSERT_EQ(back.entities().size(), 2u);
    EXPECT_EQ(back.entities()[1].text, longest);
    // The reader's limit is the writer's: a name the writer could not give back is refused
    // where it is read, with its line (also one that only its escapes make too long).
    std::string accented;
    for (int i = 0; i < 150; ++i)
        accented += "\xE9";  // é in code page 1252: a 7-byte escape in code page 932
    for (const std::string& text :
         {Entities("0\nPOINT\n8\n" + longest + "\n10\n1\n20\n2\n"),
          "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n" +
              Entities("0\nPOINT\n8\n" + accented + "\n10\n1\n20\n2\n").substr(0)}) {
        const std::string m = Refusal(text);
        EXPECT_NE(m.find("line "), std::string::npos) << m;
        EXPECT_NE(m.find(": the layer name is too long to be written on a DXF line"),
                  std::string::npos)
            << m;
    }

    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {Entities("0\nPOINT\n8\n" + longest + "L\n10\n1\n20\n2\n"), "line 8:"},
        {Entities("0\nPOINT\n8\n" + longest + "\r\n10\n1\n20\n2\n"), "line 8:"},
        {Entities("999\n" + std::string(100000, 'c') + "\n"), "line 6:"},
        {Entities("0\nLINE\n10\n" + std::string(2000, ' ') + "1\n"), "line 8:"},
        {"0\nSECTION\n2\n" + std::string(1024, 'E') + "\n0\nENDSEC\n0\nEOF\n", "line 4:"},
    };
    for (const Case& c : cases) {
        const std::string m = Refusal(c.text);
        EXPECT_NE(m.find("bad.dxf " + c.line), std::string::npos) << m;
        EXPECT_NE(m.find("longer than 1023 bytes"), std::string::npos) << m;
    }
}

// The library sizes its arrays by the counts of a few entities; a count is refused when the
// rest of its entity holds fewer items, before anything is allocated for it.
TEST(Dxf, RefusesCountsBeyondWhatTheEntityHolds) {
    const std::string vertex = "10\n1\n20\n2\n";
    struct Case {
        std::string groups;
        std::string line;
    };
    const Case cases[] = {
        {"0\nLWPOLYLINE\n90\n268435456\n" + vertex, "line 8:"},
        {"0\nLWPOLYLINE\n90\n2000000000\n70\n1\n" + vertex + vertex, "line 8:"},
        {"0\nLWPOLYLINE\n90\n-5\n" + vertex, "line 8:"},
        {"0\nLWPOLYLINE\n90\n3\n" + vertex + vertex + "0\nLINE\n" + vertex, "line 8:"},
        {"0\n lwpolyline\r\n 90\n268435456\n" + vertex, "line 8:"},
        {"0\nSPLINE\n73\n1000000000\n" + vertex, "line 8:"},
        {"0\nSPLINE\n72\n1000000000\n40\n0\n", "line 8:"},
        {"0\nSPLINE\n74\n1000000000\n11\n0\n21\n0\n", "line 8:"},
        {"0\nSPLINE\n73\n1\n" + vertex + "72\n2\n40\n0\n", "line 14:"},
        {"0\nLEADER\n76\n1000000000\n" + vertex, "line 8:"},
        // A group 9 ends the object for the reader before the group 0 that ends the checks.
        {"0\nSPLINE\n73\n1000000000\n72\n1000000000\n" + vertex + "40\n0\n9\n$X\n1\nA\n",
         "line 8:"},
    };
    for (const Case& c : cases) {
        const std::string m = Refusal(Entities(c.groups));
        EXPECT_NE(m.find("bad.dxf " + c.line), std::string::npos) << c.groups << m;
        EXPECT_NE(m.find("count"), std::string::npos) << m;
    }
    // Counts the entity holds read, an item more than counted is left out as before.
    Drawing d;
    ReadDxfText(Entities("0\nLWPOLYLINE\n90\n1\n" + vertex + vertex + "0\nSPLINE\n73\n2\n" +
                         vertex + vertex + "72\n0\n0\nLEADER\n76\n1\n" + vertex),
                "t.dxf", d);
    // The spline, without knots, is its control points.
    ASSERT_EQ(d.entities().size(), 2u);
    EXPECT_EQ(d.entities()[0].points.size(), 1u);
    EXPECT_EQ(d.entities()[1].points.size(), 2u);
}

// Only regular files are read, and only up to the size limit, which the refusal states.
TEST(Dxf, ReadsOnlyRegularFilesUpToTheLimit) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zelsim-drawing-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "fifo.dxf").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.dxf").string();
    {
        // Sparse: one byte past the limit costs no disk space.
        const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kDrawingSizeLimit) + 1), 0);
        close(fd);
    }
    const std::string site = (dir / "site.dxf").string();
    {
        std::ofstream f(site, std::ios::binary);
        f << kDrawing;
    }
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {big, "larger than the limit of 256 MiB"},
        {dir.string(), "it is a folder"},
        {(dir / "missing.dxf").string(), "No such file"},
    };
    for (const Case& c : cases) {
        Drawing d;
        try {
            ReadDxfFile(c.path, d);
            ADD_FAILURE() << c.path << " was read";
        } catch (const HostError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("cannot read the drawing " + c.path + ": "), std::string::npos) << m;
            EXPECT_NE(m.find(c.reason), std::string::npos) << m;
        }
    }
    Drawing d;
    ReadDxfFile(site, d);
    EXPECT_EQ(d.entities().size(), 7u);
    std::filesystem::remove_all(dir);
}

// A drawing cut short anywhere before its EOF is refused, naming where it ends.
TEST(Dxf, RefusesTruncatedDrawings) {
    const std::string whole = kDrawing;
    const std::size_t firstSection = whole.find("SECTION\n") + 7;
    for (std::size_t n = 0; n + 1 < whole.size(); ++n) {
        const std::string cut = whole.substr(0, n);
        if (cut.ends_with("0\nEOF")) continue;  // only the line feed is missing
        const std::string m = Refusal(cut);
        ASSERT_NE(m, "") << "read when cut after " << n << " bytes";
        if (n >= firstSection)
            EXPECT_NE(m.find("cut short"), std::string::npos) << n << ": " << m;
        else
            EXPECT_NE(m.find("not a DXF drawing"), std::string::npos) << n << ": " << m;
    }
    Drawing d;
    ReadDxfText(whole.substr(0, whole.size() - 1), "t.dxf", d);
    EXPECT_EQ(d.entities().size(), 7u);
}

// Sections must be closed before the EOF, and nothing stands outside them.
TEST(Dxf, RefusesBrokenSections) {
    struct Case {
        std::string text;
        std::string what;
    };
    const Case cases[] = {
        {"0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nEOF\n",
         "line 11: EOF inside the section of line 1"},
        {"0\nSECTION\n2\nHEADER\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n",
         "line 5: SECTION inside the section of line 1"},
        {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nPOINT\n10\n1\n0\nEOF\n",
         "line 7: POINT outside a section"},
        {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n8\nL\n0\nEOF\n", "line 7: group code 8 outside"},
    };
    for (const Case& c : cases) {
        const std::string m = Refusal(c.text);
        EXPECT_NE(m.find("bad.dxf " + c.what), std::string::npos) << c.what << ": " << m;
    }
    // What follows the EOF is not part of the drawing.
    Drawing d;
    ReadDxfText(Entities("0\nPOINT\n10\n1\n20\n1\n") + "0\nPOINT\n10\n2\n", "t.dxf", d);
    EXPECT_EQ(d.entities().size(), 1u);
}

// Every group code is a number, and every value of a numeric group code is a number of its
// kind: a value that is none is refused with its line, never read as 0.
TEST(Dxf, RefusesNumbersThatAreNotNumbers) {
    struct Case {
        std::string groups;
        std::string what;
    };
    const Case cases[] = {
        {"0\nPOINT\n10\nabc\n20\n1\n", "line 8: the value \"abc\" of group code 10"},
        {"0\nPOINT\n10\n\n20\n1\n", "line 8: the value \"\" of group code 10"},
        {"0\nPOINT\n10\n1.5.2\n", "line 8:"},
        {"0\nPOINT\n10\n1e999\n", "line 8:"},
        {"0\nPOINT\n10\nnan\n", "line 8:"},
        {"0\nPOINT\n10\n-inf\n", "line 8:"},
        {"0\nPOINT\n10\n0x10\n", "line 8:"},
        {"0\nPOINT\n10\n1\n20\n2 m\n", "line 10:"},
        {"0\nCIRCLE\n40\n1,5,3\n", "line 8:"},
        {"0\nPOINT\n62\nred\n", "line 8: the value \"red\" of group code 62"},
        {"0\nPOINT\n62\n1.5\n", "line 8:"},
        {"0\nPOINT\n62\n99999\n", "line 8:"},
        {"0\nLWPOLYLINE\n91\n99999999999\n", "line 8:"},
        {"0\nPOINT\n1O\n5\n", "line 7: \"1O\" is not a group code"},
        {"0\nPOINT\n1e1\n5\n", "line 7:"},
        {"0\nPOINT\n\n5\n", "line 7:"},
        {"0\nPOINT\n-99\n5\n", "line 7:"},
        {"0\nPOINT\n5000\n5\n", "line 7:"},
        {"0\nTEXT\n1\na\x01\x02\x7f\x80\n40\nbig\n", "line 10: the value \"big\""},
    };
    for (const Case& c : cases) {
        const std::string m = Refusal(Entities(c.groups));
        EXPECT_NE(m.find("bad.dxf " + c.what), std::string::npos) << c.groups << m;
    }
    // The library would cut a text at a NUL byte.
    EXPECT_NE(Refusal(Entities("0\nTEXT\n1\n" + std::string("a\0b", 3) + "\n"))
                  .find("bad.dxf line 8: the line holds a NUL byte"),
              std::string::npos);
    // Blanks, a plus sign, an exponent and the decimal comma the library reads are numbers.
    Drawing d;
    ReadDxfText(Entities("0\nCIRCLE\n 62\n     3\r\n10\n +1.5 \r\n20\n-2E1\n40\n2,5\n"), "t.dxf",
                d);
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_EQ(d.entities()[0].colour, 3);
    EXPECT_DOUBLE_EQ(d.entities()[0].points[0].x, 1.5);
    EXPECT_DOUBLE_EQ(d.entities()[0].points[0].y, -20);
    EXPECT_DOUBLE_EQ(d.entities()[0].radius, 2.5);
}

// A refusal is one line, whatever bytes the drawing's line held.
TEST(Dxf, RefusalsAreOneLine) {
    const std::string m =
        Refusal(Entities("0\nPOINT\n10\n1\r2\x1b[31m" + std::string(500, 'x') + "\n"));
    ASSERT_NE(m, "");
    for (const char c : m)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << m;
    EXPECT_LT(m.size(), 200u);
}

// Layers are numbered in order of first use however many there are, a name used again
// gets its number again, and names differing only in case are different layers.
TEST(Dxf, NumbersManyLayersInOrderOfFirstUse) {
    constexpr int kLayers = 2000;
    std::string groups;
    for (int i = 0; i < 2 * kLayers; ++i)
        groups += "0\nPOINT\n8\n" + std::string(i % 2 ? "l" : "L") + std::to_string(i / 2) +
                  "\n10\n" + std::to_string(i) + "\n20\n0\n";
    groups += "0\nPOINT\n8\nL7\n10\n0\n20\n0\n0\nPOINT\n10\n0\n20\n0\n";
    Drawing d;
    ReadDxfText(Entities(groups), "t.dxf", d);
    const auto& e = d.entities();
    ASSERT_EQ(e.size(), 2u * kLayers + 2);
    for (int i = 0; i < 2 * kLayers; ++i) {
        ASSERT_EQ(e[i].layer, i + 1);
        EXPECT_EQ(d.LayerName(e[i].layer), std::string(i % 2 ? "l" : "L") + std::to_string(i / 2));
    }
    EXPECT_EQ(e[2 * kLayers].layer, 15);  // L7 again
    EXPECT_EQ(e.back().layer, 0);         // no layer: "0"
    EXPECT_EQ(d.LayerNumber("L0"), 1);
    EXPECT_EQ(d.LayerNumber("new"), 2 * kLayers + 1);
    EXPECT_EQ(d.layerNames().size(), 2u * kLayers + 2);
}

// The same drawing with carriage returns before its line feeds, with carriage returns alone
// ending its lines, or with a UTF-8 byte-order mark reads the same; a refused one is refused
// at the same line, from its text as from its file.
TEST(Dxf, ReadsTheSameWhateverItsLineEnds) {
    auto lineEnds = [](std::string text, const std::string& end) {
        std::string out;
        for (const char c : text)
            if (c == '\n')
                out += end;
            else
                out += c;
        return out;
    };
    Drawing whole;
    ReadDxfText(kDrawing, "t.dxf", whole);
    const std::string variants[] = {lineEnds(kDrawing, "\r\n"), lineEnds(kDrawing, "\r"),
                                    "\xEF\xBB\xBF" + std::string(kDrawing),
                                    "\xEF\xBB\xBF" + lineEnds(kDrawing, "\r")};
    for (const std::string& text : variants) {
        Drawing d;
        ReadDxfText(text, "t.dxf", d);
        ASSERT_EQ(d.entities().size(), whole.entities().size()) << text.substr(0, 20);
        for (std::size_t i = 0; i < d.entities().size(); ++i) {
            EXPECT_EQ(d.entities()[i].kind, whole.entities()[i].kind);
            EXPECT_EQ(d.entities()[i].points.size(), whole.entities()[i].points.size());
            EXPECT_EQ(d.entities()[i].text, whole.entities()[i].text);
            EXPECT_EQ(d.LayerName(d.entities()[i].layer),
                      whole.LayerName(whole.entities()[i].layer));
        }
    }
    // A carriage return inside a line of a drawing whose lines end in line feeds is no line end.
    EXPECT_NE(Refusal(Entities("0\nPOINT\n10\n1\r2\n20\n0\n")).find("bad.dxf line 8:"),
              std::string::npos);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zelsim-refused-" + std::to_string(getpid()));
    const std::string refused[] = {
        Entities("0\nLWPOLYLINE\n90\n268435456\n10\n1\n20\n2\n"),
        Entities("0\nPOINT\n8\n" + std::string(1500, 'L') + "\n"),
        Entities("0\nPOINT\n10\n1\n20\nx\n"),
        std::string(kDrawing).substr(0, 300),
    };
    for (const std::string& text : refused) {
        std::ofstream(file, std::ios::binary) << text;
        const std::string fromText = Refusal(text);
        std::string fromFile;
        Drawing d;
        try {
            ReadDxfFile(file.string(), d);
        } catch (const HostError& e) {
            fromFile = e.what();
        }
        EXPECT_NE(fromText, "");
        const std::string named = "cannot read the drawing " + file.string();
        ASSERT_EQ(fromFile.rfind(named, 0), 0u) << fromFile;
        EXPECT_EQ("cannot read the drawing bad.dxf" + fromFile.substr(named.size()), fromText);
    }
    std::filesystem::remove(file);
}

// What a failed reading added is taken back: entities and the layers first used by them,
// with their colours, however many there were.
TEST(Drawing, RollsBackToAMark) {
    Drawing d;
    d.AddPoint(1, 1);
    d.SetLayerColour(d.LayerNumber("kept"), 3);
    const Drawing::Mark mark = d.Marked();
    Entity e;
    e.layer = d.LayerNumber("dropped");
    d.SetLayerColour(e.layer, 5);
    d.AddUnderlay(e);
    d.AddUnderlay(e);
    for (int i = 0; i < 1000; ++i)
        d.SetLayerColour(d.LayerNumber("D" + std::to_string(i)), 6);
    d.Rollback(mark);
    EXPECT_EQ(d.entities().size(), 1u);
    EXPECT_EQ(d.layerNames().size(), 2u);
    EXPECT_EQ(d.LayerNumber("kept"), 1);
    EXPECT_EQ(d.LayerColour(1), 3);
    EXPECT_EQ(d.LayerNumber("again"), 2);
    EXPECT_EQ(d.LayerColour(2), 7);
    EXPECT_EQ(d.LayerNumber("D500"), 3);
    EXPECT_EQ(d.LayerName(3), "D500");
    EXPECT_EQ(d.LayerName(4), "L4");
}

// A drawing read into an empty store lies in one arena of the size its entities were
// counted at; what the session adds after them goes elsewhere and moves none of them.
TEST(Drawing, ReadsItsEntitiesIntoOneArena) {
    const std::size_t n = 3 * BlockList<Entity>::kBlock + 1;
    std::string groups;
    for (std::size_t i = 0; i < n; ++i)
        groups += "0\nPOINT\n10\n" + std::to_string(i) + "\n20\n0\n";
    Drawing d;
    ReadDxfText(Entities(groups), "t.dxf", d);
    const auto& e = d.entities();
    ASSERT_EQ(e.size(), n);
    EXPECT_EQ(&e[n - 1], &e[0] + (n - 1));
    const Entity* last = &e[n - 1];
    EXPECT_EQ(d.AddPoint(1, 2), static_cast<int32_t>(n + 1));
    EXPECT_EQ(&e[n - 1], last);
    EXPECT_DOUBLE_EQ(e.back().points[0].y, 2);
}

TEST(Drawing, SnapsToTheNearestEntityPointWithinTheRadius) {
    Drawing d;
    ReadDxfText(kDrawing, "t.dxf", d);
    auto p = d.Snap(4.9, 4.8, 1);  // a polyline vertex
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 5);
    EXPECT_DOUBLE_EQ(p->y, 5);
    p = d.Snap(0.2, 9.9, 0.5);  // the arc's end at 90 degrees
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 0, 1e-9);
    EXPECT_NEAR(p->y, 10, 1e-9);
    EXPECT_FALSE(d.Snap(50, 50, 3));
    const int32_t n = d.AddPoint(50, 51);  // what the session wrote snaps too
    EXPECT_EQ(d.Find(n)->number, n);
    EXPECT_TRUE(d.Snap(50, 50, 3));
}

// An entity keeps its points (in place or, past two, in memory of their own), its text and
// the style it was written with through copies and moves; a later style change leaves it.
TEST(Drawing, EntitiesKeepPointsTextsAndStylesThroughCopies) {
    PointList p;
    for (int i = 0; i < 5; ++i)
        p.push_back({1.0 * i, -1.0 * i});
    PointList copy = p;
    PointList moved = std::move(p);
    EXPECT_TRUE(p.empty());
    for (const PointList* list : {&copy, &moved}) {
        ASSERT_EQ(list->size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((*list)[i].y, -1.0 * i);
    }
    PointList two = {{1, 2}, {3, 4}};
    two = copy;
    EXPECT_EQ(two.back().x, 4);
    copy = PointList{{7, 8}};
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.at(0).x, 7);
    EXPECT_THROW(copy.at(1), std::out_of_range);

    Drawing d;
    d.textStyle.sizes[0] = 500;
    const int32_t first = d.AddText("建物", 0, 0, 0, 0, 0);
    const int32_t second = d.AddText("東", 0, 0, 0, 0, 0);
    d.textStyle.font = "ゴシック";
    const int32_t third = d.AddText("", 0, 0, 0, 0, 0);
    const Entity kept = *d.Find(first);
    d.textStyle.sizes[0] = 1;
    EXPECT_EQ(kept.text, "建物");
    EXPECT_EQ(kept.style.height(), 500);
    EXPECT_EQ(d.Find(second)->style->font, "ＭＳ ゴシック");
    EXPECT_EQ(d.Find(third)->style->font, "ゴシック");
    EXPECT_TRUE(d.Find(third)->text.empty());
    EXPECT_EQ(std::string(d.Find(second)->text), "東");
    EXPECT_EQ(Entity().style.height(), 2.5);  // the default style

    // Texts short enough to lie in the entity, at the bound and beyond it, through copies,
    // moves and assignments, each ending in a NUL.
    const std::string texts[] = {
        "", "P", "P99999", "P123456", "建物", std::string(300, 'x'), std::string("a\0b", 3)};
    for (const std::string& t : texts) {
        EntityText text(t), copy(text), assigned("other text, long enough");
        assigned = copy;
        EntityText moved(std::move(copy));
        EXPECT_TRUE(copy.empty());
        for (const EntityText* e : {&text, &assigned, &moved}) {
            EXPECT_EQ(e->view(), t);
            EXPECT_EQ(e->size(), t.size());
            EXPECT_EQ(e->empty(), t.empty());
            EXPECT_EQ(e->c_str()[t.size()], '\0') << t;
        }
        moved = EntityText("P1");
        EXPECT_EQ(moved, "P1");
        text = std::move(moved);
        EXPECT_EQ(text.str(), "P1");
    }
}

TEST(Svg, ShowsTheSessionsLabelsOverTheUnderlay) {
    Drawing d;
    ReadDxfText(kDrawing, "t.dxf", d);
    d.currentColour = 1;
    d.AddText("P<1>&", 1, 1, 0, 0, 0);
    // Underlay stored after the session's entities is still drawn under them.
    Entity late;
    late.kind = EntityKind::Text;
    late.underlay = true;
    late.points = {{2, 2}};
    late.text = "後\x7F";
    d.AddUnderlay(std::move(late));
    d.AddText("P2\x01", 3, 3, 0, 0, 0);
    const std::string svg = SvgText(d);
    const std::size_t underlay = svg.find("<g id=\"underlay\"");
    const std::size_t session = svg.find("<g id=\"session\"");
    ASSERT_NE(underlay, std::string::npos);
    ASSERT_NE(session, std::string::npos);
    EXPECT_LT(underlay, session);
    for (const char* label : {">建物</text>", ">後\x7F</text>"}) {
        EXPECT_GT(svg.find(label), underlay) << label;
        EXPECT_LT(svg.find(label), session) << label;
    }
    for (const char* label : {">P&lt;1&gt;&amp;</text>", ">P2\xEF\xBF\xBD</text>"})
        EXPECT_GT(svg.find(label), session) << label;
}

TEST(TextCodec, Cp932AndEscapesAndWidths) {
    EXPECT_EQ(Cp932ToUtf8("\x8C\x9A\x95\xA8").value_or(""), "建物");
    EXPECT_FALSE(Cp932ToUtf8("\x81"));
    EXPECT_EQ(Utf8ToDxfCp932("A建"), "A\x8C\x9A");
    EXPECT_EQ(Utf8ToDxfCp932("Ŵ"), "\\U+0174");
    EXPECT_EQ(ResolveDxfEscapes("a\\U+0174"), "aŴ");
    EXPECT_EQ(Utf8ToDxfCp932("😀"), "?");  // beyond what an escape holds
    EXPECT_EQ(ResolveDxfEscapes("\\U+12G4 x"), "\\U+12G4 x");
    EXPECT_EQ(DisplayWidth("P1"), 2u);
    EXPECT_EQ(DisplayWidth("建物ｱ"), 5u);
}

}  // namespace
}  // namespace zelsim
