// The session-script parser: what each action line becomes, and what a wrong line says.
#include <gtest/gtest.h>

#include "abi/AbiLibrary.h"
#include "session/Script.h"

namespace zelsim {
namespace {

// Each test feeds script text to ParseScript and looks at the ScriptStep values or the HostError
// that comes back. One serves the single-line cases: it adds the newline and expects exactly one
// step, falling back to a default step so that a failed expectation does not index an empty
// vector. The source of a step views the parsed text, which here is a temporary, so a step from
// One must not have its source read. Wrong lines go through the parameterised ScriptErrors
// instead.
ScriptStep One(const std::string& line) {
    auto steps = ParseScript(line + "\n", "t.zsim");
    EXPECT_EQ(steps.size(), 1u) << line;
    return steps.empty() ? ScriptStep{} : steps[0];
}

TEST(Script, QuotesCommentsAndBlankLines) {
    const auto steps = ParseScript(
        "\xEF\xBB\xBF# a comment\r\n\n  type txtName1 \"建物 北\\\"東\\\\角\"  # trailing\r\n"
        "type P#1\ninput \"#not a comment\"\n",
        "t.zsim");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].dialog().control, "txtName1");
    EXPECT_EQ(steps[0].dialog().text, "建物 北\"東\\角");
    EXPECT_EQ(steps[1].dialog().control, "");  // one word: typed into the focused box
    EXPECT_EQ(steps[1].dialog().text, "P#1");
    EXPECT_EQ(steps[2].dialog().text, "#not a comment");
}

TEST(Script, PicksKeysAndHostAnswers) {
    const ScriptStep pick = One("pick -12.5 3e2 snap 40");
    EXPECT_EQ(pick.kind, ScriptStep::Kind::Pick);
    EXPECT_DOUBLE_EQ(pick.x, -12.5);
    EXPECT_DOUBLE_EQ(pick.y, 300);
    // The radius is optional, and -1, which the parser refuses as a radius, stands for "none
    // given". That keeps `snap 0` apart from a pick without snap.
    EXPECT_DOUBLE_EQ(pick.snapRadius.value_or(-1), 40);
    EXPECT_FALSE(One("pick 1 2").snapRadius);
    EXPECT_DOUBLE_EQ(One("pick 1 2 snap 0").snapRadius.value_or(-1), 0) << "a radius of 0";
    EXPECT_EQ(pick.snapMode, SnapMode::Endpoint) << "the mode of every script before modes";
    // Walks the table itself, so a mode added to kSnapModes is covered without a change here.
    for (const SnapModeInfo& m : kSnapModes)
        EXPECT_EQ(One("pick 1 2 snap 3 " + std::string(m.word)).snapMode, m.mode) << m.word;
    EXPECT_EQ(One("escape").key, 27);
    EXPECT_EQ(One("key 65").key, 65);
    EXPECT_EQ(One("press txtX enter").key, 13);
    // With a single word, that word is the key and the control stays empty, as with `type`.
    EXPECT_EQ(One("press tab").dialog().control, "");
    EXPECT_EQ(One("answer no").dialog().answer, PELMORA_MSG_NO);
    EXPECT_EQ(One("answer").dialog().answer, 0);
    const ScriptStep cell = One("cell 2 1");
    EXPECT_EQ(cell.dialog().uiKind, PELMORA_UI_CLICK_CELL);
    EXPECT_EQ(cell.dialog().row, 2);
    EXPECT_EQ(cell.dialog().col, 1);
    EXPECT_FALSE(One("text-dialog cancel").dialog().textHeight);
    EXPECT_DOUBLE_EQ(One("text-dialog 3.5").dialog().textHeight.value_or(0), 3.5);
    EXPECT_TRUE(One("urgent-exit").IsHostCall());
    EXPECT_FALSE(One("layer-picker 3").IsHostCall());
}

// A step's source is its line as written, in the text parsed; a copy's dialog members
// change apart from the original's.
TEST(Script, SourcesAndDialogCopies) {
    // Kept in a named string because the steps view it and their sources are read below.
    const std::string text = "pick 1 2 # here\r\n  type txtX \"3\"\n";
    const auto steps = ParseScript(text, "t.zsim");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].source, "pick 1 2 # here");
    EXPECT_EQ(steps[1].source, "  type txtX \"3\"");
    // The first line has 15 characters, and CR LF adds 2, so the second starts at offset 17. Its
    // leading spaces belong to the source.
    EXPECT_EQ(steps[1].source.data(), text.data() + 17) << "a view, not a copy";
    ScriptStep copy = steps[1];
    copy.dialog().text = "4";
    EXPECT_EQ(steps[1].dialog().text, "3");
    EXPECT_EQ(copy.dialog().text, "4");
    EXPECT_EQ(copy.dialog().control, "txtX");
    EXPECT_EQ(steps[0].dialog().uiKind, 0) << "a pick has no dialog members";
    // Assigns over a step that had no dialog members, the case where they have to be created and
    // not just overwritten; the change to copy afterwards shows that the two share nothing.
    ScriptStep assigned = steps[0];
    assigned = copy;
    copy.dialog().text = "5";
    EXPECT_EQ(assigned.dialog().text, "4");
    EXPECT_EQ(assigned.line, 2);
    EXPECT_EQ(assigned.source.data(), text.data() + 17);
}

struct BadLine {
    // A std::string and not a C string, since some lines hold a NUL byte.
    std::string line;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// PrintToString quotes the line and escapes its unprintable bytes.
void PrintTo(const BadLine& b, std::ostream* os) {
    *os << ::testing::PrintToString(b.line);
}

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndWhatWasExpected) {
    const std::string text = std::string("click OK\n") + GetParam().line + "\n";
    try {
        ParseScript(text, "t.zsim");
        FAIL() << "accepted: " << GetParam().line;
    } catch (const HostError& e) {
        const std::string what = e.what();
        // rfind from position 0 can only match at the very start, which makes this a prefix test.
        EXPECT_EQ(what.rfind("t.zsim line 2: ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
    }
}

// The lines with a NUL give their length explicitly, because construction from a plain literal
// would stop at the NUL; the length must be corrected whenever such a line is edited. Two kinds of
// excessive number are covered: 1e999 does not fit a double at all, while 1e308 does but lies
// beyond the 1e300 limit.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(
        BadLine{"jump 1 2", "expected an action"},
        BadLine{"pick 1", "expected `pick X Y [snap R [MODE]]`"},
        BadLine{"pick 1 2 snap", "expected `pick X Y` or `pick X Y snap R [MODE]`"},
        BadLine{"pick 1 2 near 3", "expected `pick X Y` or `pick X Y snap R [MODE]`"},
        BadLine{"pick 1 2 snap 3 corner",
                "expected a snap mode (endpoint, midpoint, centre, intersection, nearest), got "
                "'corner'"},
        BadLine{"pick 1 2 snap 3 nearest 4", "expected `pick X Y [snap R [MODE]]`"},
        BadLine{"pick 1 2 snap -1", "radius of 0 or more"}, BadLine{"pick 1 nan", "expected Y"},
        BadLine{"pick 1e999 2", "expected X"}, BadLine{"type", "expected `type [CONTROL] TEXT`"},
        BadLine{"type \"abc", "closing \""}, BadLine{"type \"a\"b", "space after the quoted text"},
        BadLine{"type a\"b\"", "quote only at the start"},
        BadLine{"press txtX hello", "expected a key"},
        BadLine{"answer maybe", "expected ok, cancel"},
        BadLine{"cell 1.5 2", "expected a row number"},
        BadLine{"save-as data/x.sim", "without a folder"},
        BadLine{"save-as ..", "without a folder"}, BadLine{"text-dialog 0", "above 0"},
        BadLine{"escape now", "expected `escape`"},
        // A NUL would cut the word short where the library reads it as C text.
        BadLine{std::string("save-as \"a\0b.sim\"", 17), "a NUL byte"},
        BadLine{std::string("type a\0b", 8), "a NUL byte"},
        BadLine{std::string("click OK \0", 11), "a NUL byte"}, BadLine{"pick +-5 2", "expected X"},
        BadLine{"pick 1 ++2", "expected Y"},
        BadLine{"text-dialog +-1", "expected a character height"},
        // Finite, but beyond what the host takes: refused at its line, not when drawn.
        BadLine{"pick 1e308 2",
                "pick: expected X in drawing millimetres within ±1e300, got '1e308'"},
        BadLine{"pick 1 -1.5e300", "expected Y in drawing millimetres within ±1e300"},
        BadLine{"pick 1 2 snap 1e301", "expected a snap radius in millimetres within ±1e300"},
        BadLine{"text-dialog 1e305",
                "expected a character height in millimetres or cancel within"}));

}  // namespace
}  // namespace zelsim
