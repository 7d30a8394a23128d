// The drawing files the host writes hold for any drawing it accepts: line breaks, control
// characters and broken UTF-8 in texts and layer names, coordinates near the largest
// double, texts longer than a DXF line. The DXF keeps its structure and reads back through
// our own reader; the SVG is well-formed XML without "nan" or "inf"; what cannot be written
// is refused with a HostError rather than written broken.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "abi/AbiLibrary.h"
#include "abi/Args.h"
#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "dxf/TextCodec.h"
#include "outputs/SvgWriter.h"

namespace zelsim {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();

Entity Underlay(EntityKind kind, std::vector<Point2> points, double radius = 0) {
    Entity e;
    e.kind = kind;
    e.points = std::move(points);
    e.radius = radius;
    return e;
}

Entity UnderlayText(const std::string& text, const std::string& layer, Drawing& d) {
    Entity e = Underlay(EntityKind::Text, {{1, 2}});
    e.text = text;
    e.height = 2.5;
    e.layer = d.LayerNumber(layer);
    return e;
}

struct Hostile {
    const char* name;
    std::function<void(Drawing&)> build;
    const char* dxfRefusal;  // a part of the DXF writer's refusal; nullptr: written
    const char* svgRefusal;  // the same for the SVG writer
    // The texts and layer names the written DXF reads back to (when it is written).
    std::vector<std::string> texts, layers;
    // A part of the reader's refusal of the written DXF; nullptr: read back.
    const char* readRefusal = nullptr;
};

// The lines of a DXF text, each checked to end in CR LF.
std::vector<std::string> DxfLines(const std::string& dxf) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < dxf.size()) {
        const auto end = dxf.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "the last line has no CR LF";
        if (end == std::string::npos) break;
        lines.push_back(dxf.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

void ExpectSoundDxf(const std::string& dxf) {
    const auto lines = DxfLines(dxf);
    ASSERT_EQ(lines.size() % 2, 0u);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string& codeText = lines[i];
        const std::string& value = lines[i + 1];
        int code = -1;
        const auto r = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        ASSERT_TRUE(r.ec == std::errc() && r.ptr == codeText.data() + codeText.size())
            << "line " << i + 1 << " is not a group code: " << codeText;
        // Our reader takes lines of up to 1023 bytes, the carriage return counted.
        EXPECT_LE(value.size() + 1, 1023u) << "line " << i + 2;
        EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos) << "line " << i + 2;
        if (code >= 10 && code < 60) {
            double v = 0;
            const auto n = std::from_chars(value.data(), value.data() + value.size(), v);
            EXPECT_TRUE(n.ec == std::errc() && n.ptr == value.data() + value.size() &&
                        std::isfinite(v))
                << "line " << i + 2 << ": " << value;
        }
    }
}

// Well-formed as XML needs it of the characters: UTF-8, only the characters XML allows,
// no bare markup characters in text; and no number that is not one.
void ExpectSoundSvg(const std::string& svg) {
    ASSERT_TRUE(IsUtf8(svg));
    for (std::size_t i = 0; i < svg.size(); ++i) {
        const auto c = static_cast<unsigned char>(svg[i]);
        EXPECT_FALSE(c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            << "control character " << int(c) << " at " << i;
        if (c == 0xEF && i + 2 < svg.size() && static_cast<unsigned char>(svg[i + 1]) == 0xBF) {
            EXPECT_LT(static_cast<unsigned char>(svg[i + 2]), 0xBE) << "U+FFFE or U+FFFF at " << i;
        }
    }
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    // Between tags, no < or > of the text itself.
    std::size_t depth = 0;
    for (char c : svg) {
        if (c == '<') ++depth;
        if (c == '>') {
            ASSERT_EQ(depth, 1u) << "a > outside a tag";
            --depth;
        }
        ASSERT_LE(depth, 1u) << "a < inside a tag";
    }
}

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

class Outputs : public ::testing::TestWithParam<Hostile> {};

TEST_P(Outputs, AreWellFormedOrRefused) {
    const Hostile& h = GetParam();
    Drawing d;
    h.build(d);

    if (h.dxfRefusal) {
        try {
            DxfText(d);
            ADD_FAILURE() << "the DXF was written";
        } catch (const HostError& e) {
            EXPECT_NE(std::string(e.what()).find(h.dxfRefusal), std::string::npos) << e.what();
        }
    } else {
        const std::string dxf = DxfText(d);
        ExpectSoundDxf(dxf);
        Drawing back;
        if (h.readRefusal) {
            try {
                ReadDxfText(dxf, "out.dxf", back);
                ADD_FAILURE() << "the DXF was read back";
            } catch (const HostError& e) {
                EXPECT_NE(std::string(e.what()).find(h.readRefusal), std::string::npos) << e.what();
            }
            return;
        }
        ReadDxfText(dxf, "out.dxf", back);
        std::vector<std::string> texts, layers;
        for (const Entity& e : back.entities())
            if (e.kind == EntityKind::Text) texts.push_back(e.text.str());
        for (const auto& [number, name] : back.layerNames())
            if (number != 0) layers.push_back(name);
        EXPECT_EQ(texts, h.texts);
        EXPECT_EQ(layers, h.layers);
    }

    if (h.svgRefusal) {
        try {
            SvgText(d);
            ADD_FAILURE() << "the SVG was written";
        } catch (const HostError& e) {
            EXPECT_NE(std::string(e.what()).find(h.svgRefusal), std::string::npos) << e.what();
        }
    } else {
        ExpectSoundSvg(SvgText(d));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Outputs,
    ::testing::Values(
        Hostile{"LineBreaksInTextsAndLayerNames",
                [](Drawing& d) {
                    d.AddUnderlay(UnderlayText("x\ty\rz", "A\nB", d));
                    d.AddText("建物\r\n南", 5, 5, 2.5, 0, 0);
                },
                nullptr,
                nullptr,
                {"x\ty\rz", "建物\r\n南"},
                {"A\nB"}},
        Hostile{"ControlCharactersAndMarkup",
                [](Drawing& d) { d.AddText("a\x01<b>&\x1b\x7f\"", 5, 5, 2.5, 30, 0); },
                nullptr,
                nullptr,
                {"a\x01<b>&\x1b\x7f\""},
                {}},
        Hostile{"BrokenUtf8AndNonCharacters",
                [](Drawing& d) {
                    d.AddText(
                        "\xff\xfe"
                        "a\xef\xbf\xbf"
                        "b\xc3",
                        5, 5, 2.5, 0, 0);
                },
                nullptr,
                nullptr,
                {"??a\xef\xbf\xbf"
                 "b?"},
                {}},
        Hostile{"NearTheLargestDouble",
                [](Drawing& d) {
                    d.AddUnderlay(Underlay(EntityKind::Point, {{kMax, -kMax}}));
                    d.AddUnderlay(Underlay(EntityKind::Circle, {{kMax / 2, 0}}, kMax));
                    d.AddPoint(-kMax, kMax);
                },
                nullptr,
                "too far",
                {},
                {},
                // Written (the DXF's numbers hold it), refused where it is read back, at the
                // line of the value.
                " line 130: the value \"1.7976931348623157e+308\" of group code 10 reaches beyond "
                "1e+300 mm from the origin"},
        // Texts too long for a line are written in parts, as an MTEXT.
        Hostile{"ATextLongerThanALine",
                [](Drawing& d) { d.AddText(std::string(1500, 'A') + "\\{}", 5, 5, 2.5, 0, 0); },
                nullptr,
                nullptr,
                {std::string(1500, 'A') + "\\{}"},
                {}},
        Hostile{"ATextLongOnlyOnceEscaped",
                [](Drawing& d) {
                    std::string text;
                    for (int i = 0; i < 150; ++i)
                        text += "\xc3\xa9";  // é: no code page 932 form, a 7-byte escape
                    d.AddText(text, 5, 5, 2.5, 0, 0);
                },
                nullptr,
                nullptr,
                {[] {
                    std::string text;
                    for (int i = 0; i < 150; ++i)
                        text += "\xc3\xa9";
                    return text;
                }()},
                {}},
        Hostile{"ALayerNameLongerThanALine",
                [](Drawing& d) { d.AddUnderlay(UnderlayText("t", std::string(1100, 'L'), d)); },
                "too long for a DXF line",
                nullptr,
                {},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArcCase {
    double startDeg, endDeg;
    const char* flags;  // the path's large-arc and sweep flags
};

TEST(SvgArcs, AnyAnglesGiveOneArcOfTheRightSize) {
    // Sweeps far beyond a turn (or whose difference is no longer exact) once looped forever.
    const ArcCase cases[] = {
        {0, 90, " 0 0 0 "},       {0, 270, " 0 1 0 "},  {90, 0, " 0 1 0 "},
        {350, 10, " 0 0 0 "},     {10, 370, " 0 1 0 "}, {0, 1e300, nullptr},
        {1e300, -1e300, nullptr}, {-1e300, 5, nullptr}, {-kMax, kMax, nullptr},
    };
    for (const ArcCase& c : cases) {
        Drawing d;
        Entity arc = Underlay(EntityKind::Arc, {{0, 0}}, 10);
        arc.startDeg = c.startDeg;
        arc.endDeg = c.endDeg;
        d.AddUnderlay(arc);
        const std::string svg = SvgText(d);
        SCOPED_TRACE(std::to_string(c.startDeg) + " to " + std::to_string(c.endDeg));
        ExpectSoundSvg(svg);
        const auto at = svg.find("A10 10");
        ASSERT_NE(at, std::string::npos) << svg;
        if (c.flags) {
            EXPECT_EQ(svg.substr(at + 6, 7), c.flags) << svg;
        }
    }
}

TEST(Svg, TextsKeepTheirCharactersAndReplaceWhatXmlCannotHold) {
    Drawing d;
    d.AddText(
        "\xff"
        "a\xef\xbf\xbf"
        "b\x01\t<\xe5\xbb\xba\xf0\x9f\x98\x80\xed\xa0\x80\xc3",
        5, 5, 2.5, 0, 0);
    const std::string svg = SvgText(d);
    // A byte that is not UTF-8 (a stray one, an encoded surrogate byte by byte, a cut
    // sequence), U+FFFF and a control character become U+FFFD; the rest stays.
    const std::string r = "\xef\xbf\xbd";
    EXPECT_NE(svg.find(">" + r + "a" + r + "b" + r + "&#9;&lt;\xe5\xbb\xba\xf0\x9f\x98\x80" + r +
                       r + r + r + "</text>"),
              std::string::npos)
        << svg;
}

// The numbers of both files: the shortest text that reads back as the same double, as
// std::to_chars gives it (fixed or scientific, whichever is shorter), with no "-0".
TEST(NumberText, IsTheShortestRoundTripOfToChars) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {27799.39, "27799.39"},
        {-34512.345, "-34512.345"},
        {500, "500"},
        {1, "1"},
        {-1.000001, "-1.000001"},
        {10000, "10000"},
        {99999.999999, "99999.999999"},
        {99999.9999995, "99999.9999995"},
        {100000, "1e+05"},
        {0.999999, "0.999999"},
        {500000, "5e+05"},
        {1234567, "1234567"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {0.00001, "1e-05"},
        {0.000125, "0.000125"},
        {1.5e-6, "1.5e-06"},
        {0.1 + 0.2, "0.30000000000000004"},
        {2251799813.685248, "2251799813.685248"},
        {1e15, "1e+15"},
        {123456789012345.0, "123456789012345"},
        {kMax, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText(value), text) << value;
    // And on many numbers of few and of many decimals, at every magnitude.
    uint64_t state = 88172645463325252u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(next() % 9);
        const double scale = std::pow(10.0, static_cast<int>(next() % 19));
        double v =
            static_cast<double>(next() % static_cast<uint64_t>(scale)) / std::pow(10.0, decimals);
        if (i % 3 == 1) v = -v;
        if (i % 3 == 2) v = std::nextafter(v, kMax);
        if (v == 0) continue;
        char expected[64];
        const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
        ASSERT_EQ(NumberText(v), std::string(expected, end)) << v;
        char written[kNumberTextMax];
        ASSERT_EQ(std::string(written, WriteNumberText(written, v)), std::string(expected, end));
    }
    // Page coordinates, counted in thousandths: the same text as the number they make, at
    // the edges of the short form's digits and beyond it, and on many more.
    for (double k : {1.0, 10.0, 100.0, 999.0, 1000.0, 1001.0, 1010.0, 1100.0, 9999999.0, 10000000.0,
                     10000001.0, 99999999.0, 99999990.0, 100000000.0, 100000001.0, -1.0,
                     -99999999.0, -100000000.0}) {
        char written[kNumberTextMax];
        EXPECT_EQ(std::string(written, WriteThousandths(written, k)), NumberText(k / 1000)) << k;
    }
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(next() % 20));
        double k = static_cast<double>(next() % static_cast<uint64_t>(scale));
        if (i % 2) k = -k;
        char written[kNumberTextMax];
        ASSERT_EQ(std::string(written, WriteThousandths(written, k)), NumberText(k / 1000)) << k;
    }
}

}  // namespace
}  // namespace zelsim
