// Texts of drawings as CAD programs write them: in the drawing's code page or UTF-8 by its
// release, long multi-line texts in 250-byte parts (read, and written back the same way),
// and the one writer's quirk the reader takes (a stray ENDSEC after $HANDSEED).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abi/AbiLibrary.h"
#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "dxf/TextCodec.h"

namespace zelsim {
namespace {

std::string Header(const std::string& acadver, const std::string& codePage) {
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + acadver + "\n9\n$DWGCODEPAGE\n3\n" +
           codePage + "\n0\nENDSEC\n";
}

std::string Entities(const std::string& groups) {
    return "0\nSECTION\n2\nENTITIES\n" + groups + "0\nENDSEC\n0\nEOF\n";
}

std::string TextOn(const std::string& layer, const std::string& text) {
    return "0\nTEXT\n8\n" + layer + "\n10\n0\n20\n0\n40\n2.5\n1\n" + text + "\n";
}

std::string Refusal(const std::string& text) {
    Drawing d;
    try {
        ReadDxfText(text, "t.dxf", d);
    } catch (const HostError& e) {
        return e.what();
    }
    return "";
}

// Before release 2007 texts and layer names are in the drawing's code page; from 2007 on in
// UTF-8, whatever code page the header names; escapes in every release.
TEST(CodePages, TextsAndLayerNamesDecodeByTheDrawingsCodePage) {
    struct Case {
        const char* acadver;
        const char* codePage;
        std::string raw;
        std::string text;
    };
    const Case cases[] = {
        {"AC1015", "ANSI_1252", "W\xE4nde", "Wände"},
        {"AC1018", "ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"AC1009", "ANSI_1250", "\x8A\xE1rka", "Šárka"},
        {"AC1015", "ANSI_1253", "\xC1\xE8\xDE\xED\xE1", "Αθήνα"},
        {"AC1015", "ansi_1254",
         "\xDE"
         "ehir",
         "Şehir"},
        {"AC1015", "ANSI_1257", "R\xEEga", "Rīga"},
        {"AC1015", "ANSI_932", "\x8C\x9A\x95\xA8", "建物"},
        {"AC1015", "ANSI_936", "\xD6\xD0\xCE\xC4", "中文"},
        {"AC1015", "ANSI_949", "\xC7\xD1", "한"},
        {"AC1015", "ANSI_950", "\xA4\xA4", "中"},
        {"AC1021", "ANSI_1252", "Wände", "Wände"},
        {"AC1032", "ANSI_932", "測点 Ŵ", "測点 Ŵ"},
        {"AC1015", "ANSI_1252", "A\\U+6771", "A東"},
        {"AC1032", "ANSI_1252", "\\U+6E2C\\U+70B9", "測点"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.acadver) + " " + c.codePage + " " + c.text);
        Drawing d;
        ReadDxfText(Header(c.acadver, c.codePage) + Entities(TextOn(c.raw, c.raw)), "t.dxf", d);
        ASSERT_EQ(d.entities().size(), 1u);
        EXPECT_EQ(d.entities()[0].text, c.text);
        EXPECT_EQ(d.LayerName(d.entities()[0].layer), c.text);
    }
}

TEST(CodePages, ACodePageThatCannotBeReadIsRefusedNamingIt) {
    const std::string m =
        Refusal(Header("AC1015", "ANSI_9999") + Entities(TextOn("0", "W\xE4nde")));
    EXPECT_EQ(m,
              "cannot read the drawing t.dxf line 9: its texts are in the code page "
              "ANSI_9999 ($DWGCODEPAGE), which cannot be read");
    // Nothing to convert, or UTF-8 texts, need no code page.
    EXPECT_EQ(Refusal(Header("AC1015", "ANSI_9999") + Entities(TextOn("0", "Wande"))), "");
    EXPECT_EQ(Refusal(Header("AC1032", "ANSI_9999") + Entities(TextOn("0", "Wände"))), "");
}

// An MTEXT of 1167 characters in 250-byte parts, as a release 2018 drawing holds it: read
// whole, and written back in parts no longer than that, each whole characters of the code
// page, so that it reads back the same.
TEST(LongTexts, ReadAndWrittenInParts) {
    std::string text;
    while (text.size() < 1167)
        text += "測点 Wände {x} \\\\ ";  // formatting escaped: \\ is a backslash
    const std::string shown = [&] {
        std::string s;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '{' || text[i] == '}') continue;
            if (text[i] == '\\') ++i;
            s += text[i];
        }
        return s;
    }();
    std::string groups = "0\nMTEXT\n8\n0\n10\n5\n20\n6\n40\n2.5\n71\n7\n";
    std::size_t at = 0;
    for (; text.size() - at > 250; at += 250)
        groups += "3\n" + text.substr(at, 250) + "\n";
    groups += "1\n" + text.substr(at) + "\n";
    Drawing d;
    ReadDxfText(Header("AC1032", "ANSI_1252") + Entities(groups), "long.dxf", d);
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_EQ(d.entities()[0].text, shown);

    const std::string dxf = DxfText(d);
    std::size_t parts = 0, start = 0;
    while (start < dxf.size()) {
        const std::size_t end = dxf.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string code = dxf.substr(start, end - start);
        const std::size_t valueEnd = dxf.find("\r\n", end + 2);
        const std::string value = dxf.substr(end + 2, valueEnd - end - 2);
        if (code == "3") {
            ++parts;
            EXPECT_LE(value.size(), 250u);
            EXPECT_TRUE(Cp932ToUtf8(value).has_value()) << "a character cut at a part's end";
        }
        start = valueEnd + 2;
    }
    EXPECT_GE(parts, 4u);
    Drawing back;
    ReadDxfText(dxf, "back.dxf", back);
    ASSERT_EQ(back.entities().size(), 1u);
    EXPECT_EQ(back.entities()[0].text, shown);
    EXPECT_DOUBLE_EQ(back.entities()[0].points[0].x, d.entities()[0].points[0].x);
    EXPECT_DOUBLE_EQ(back.entities()[0].points[0].y, d.entities()[0].points[0].y);
}

// An old writer closes the header after $HANDSEED and goes on with header variables, which
// a second ENDSEC then closes: taken as one header. Only that: an ENDSEC after any other
// variable, or followed by anything but a variable, closes its section as always.
TEST(WriterQuirks, AStrayEndsecAfterTheHandseedKeepsTheHeaderOpen) {
    const std::string quirk =
        "999\ndxflib 2.0.4.8\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n"
        "FFFF\n0\nENDSEC\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n";
    Drawing d;
    ReadDxfText(quirk + Entities("0\nPOINT\n10\n1\n20\n2\n"), "t.dxf", d);
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_DOUBLE_EQ(d.entities()[0].points[0].x, 1000) << "the variable after it counts";

    struct Case {
        std::string text;
        std::string refusal;
    };
    const Case cases[] = {
        {"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n9\n$INSUNITS\n70\n6\n0\n"
         "ENDSEC\n" +
             Entities(""),
         "line 11: group code 9 outside a section"},
        {"0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n5\nFF\n0\nENDSEC\n0\nPOINT\n10\n1\n20\n2\n" +
             Entities(""),
         "line 11: POINT outside a section"},
        {"0\nSECTION\n2\nENTITIES\n9\n$HANDSEED\n5\nFF\n0\nENDSEC\n9\n$INSUNITS\n70\n6\n0\n"
         "EOF\n",
         "line 11: group code 9 outside a section"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.text), "cannot read the drawing t.dxf " + c.refusal);
}

}  // namespace
}  // namespace zelsim
