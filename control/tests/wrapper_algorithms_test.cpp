// The wrappers that do more than raise one event, and the edge cases of their answers:
// masks and Booleans, the silent version switch of the search, the value-array buffer,
// the document and printing answers, and the array wrappers' failures.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/RuntimeError.h"
#include "control/VersionGate.h"

namespace pelmora::testing {
namespace {

using Names = std::vector<std::string>;

// Finds an argument by its catalogue name, so the host scripts need not count positions in long
// parameter lists.
const ArgRef& Arg(Event event, std::span<const ArgRef> args, std::string_view name) {
    return args[ParamIndex(event, name)];
}

// Gives the number of the error that f raises, or 0 if it returns normally, so a table row can
// expect success with 0. Other exception types pass through and fail the test.
int32_t ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(ControlTest, ColourReadersKeepOnlyTheLow24Bits) {
    // All bits set: the low 24 bits leave 0xFFFFFF, which is 16777215, and not -1.
    host->AnswerI4(Event::ZelGetWakuColor, "m_WakuColor", -1);
    EXPECT_EQ(control->ZelGetWakuColor(), 16777215);
    // The top byte 02 has to go, while the colour below it stays as it is.
    host->AnswerI4(Event::ZelGetColorStr, "rgb", 0x02123456);
    int32_t no = 4;
    EXPECT_EQ(control->ZelGetColorStr(no), 0x123456);
}

TEST_F(ControlTest, HighlightIsReadAsOneOnlyAndWrittenAsTheCallersValue) {
    // Only 1 reads as true; -1, the usual Automation true, does not.
    for (const int16_t answer : {int16_t{1}, int16_t{-1}, int16_t{2}, int16_t{0}}) {
        host->Answer(Event::ZelGetHighLight,
                     [answer](std::span<const ArgRef> a) { a[0].i2() = answer; });
        EXPECT_EQ(control->ZelGetHighLight(), answer == 1) << answer;
    }
    // The setter takes a number and not a bool, so -1 must arrive unchanged.
    int16_t value = -1;
    control->ZelSetHighLight(value);
    EXPECT_EQ(host->events().back().arg("m_HighLight"), Value(int16_t{-1}));
}

// The two wrappers read the same answer by different rules: one compares with 1, the other with 0.
// The answers 2 and -1 tell them apart, so the rules must not be merged.
TEST_F(ControlTest, BooleanQueriesTellOneFromNonZero) {
    struct Row {
        int16_t answer;
        bool isOne, notZero;
    };
    for (const Row r :
         {Row{1, true, true}, Row{2, false, true}, Row{-1, false, true}, Row{0, false, false}}) {
        host->Answer(Event::ZelCheckFlag, [&](std::span<const ArgRef> a) { a[2].i2() = r.answer; });
        host->Answer(Event::ZelPtInPolyline,
                     [&](std::span<const ArgRef> a) { a[3].i2() = r.answer; });
        int32_t n = 1, bit = 8;
        double x = 0, y = 0;
        EXPECT_EQ(control->ZelCheckFlag(n, bit), r.isOne) << r.answer;
        EXPECT_EQ(control->ZelPtInPolyline(n, x, y), r.notZero) << r.answer;
    }
}

// No answers are scripted. The fallback "F" is left to the host to apply: a silent host gives an
// empty string and not the fallback.
TEST_F(ControlTest, UnansweredQueriesGiveZeroFalseAndEmpty) {
    int32_t no = 1;
    std::string section = "S", key = "K", fallback = "F";
    EXPECT_EQ(control->ZelNewLayer(no), 0);
    EXPECT_FALSE(control->ZelAskLayer(no));
    EXPECT_EQ(control->ZelGetLayerStr(no), "");
    EXPECT_EQ(control->ZelGetProfileString(section, key, fallback), "");
    EXPECT_EQ(control->ZelGetratio(), 0.0);
    // Each of the five queries raises one event, even though nothing answers.
    EXPECT_EQ(host->events().size(), 5u);
}

// ---- The silent switch of the search by host version ------------------------------------

struct SearchCase {
    const char* version;
    // The full list of events expected, so a second event raised alongside the first would fail
    // the test.
    Names events;
    std::size_t argCount;
};

// GoogleTest finds this by its name and uses it to print the parameter, instead of a dump of its
// bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << '"' << c.version << '"';
}

class SearchByVersion : public ControlTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchByVersion, ChoosesTheEventWithoutAMessage) {
    hostVersion() = GetParam().version;
    // Both events get the same answer, so the return value does not depend on the choice and the
    // list of names alone shows it.
    host->AnswerI4(Event::ZelSearchPrimitive, "position", 31);
    host->AnswerI4(Event::ZelSearchPrimitivePackage, "position", 31);
    double x = 1, y = 2;
    int16_t sel = -2, locklayer = 1;
    int32_t start = 0;
    EXPECT_EQ(control->ZelSearchPrimitive(x, y, sel, locklayer, true, start, true), 31);
    EXPECT_EQ(host->names(), GetParam().events);
    EXPECT_EQ(host->events()[0].sent.size(), GetParam().argCount);
    // The caller's int16_t goes out as a 32-bit value with its sign kept.
    EXPECT_EQ(host->events()[0].arg("sel"), Value(int32_t{-2}));
    EXPECT_TRUE(ui.messages().empty());

    int32_t mode = 3;
    control->ZelSearchPrimitiveMode(mode, x, y, sel, locklayer, false, start, true);
    // The form with a mode sends one argument more than the plain one under either event: 8
    // instead of 7, or 9 instead of 8.
    EXPECT_EQ(host->events()[1].sent.size(), GetParam().argCount + 1);
    EXPECT_EQ(host->events()[1].arg("Mode"), Value(int32_t{3}));
    EXPECT_TRUE(ui.messages().empty());
}

// The switch lies between 2, 0, 2, 5 and 2, 0, 2, 6. An empty version counts as the oldest and
// takes the event with fewer arguments.
INSTANTIATE_TEST_SUITE_P(
    Hosts, SearchByVersion,
    ::testing::Values(SearchCase{"2, 0, 2, 5", {"ZelSearchPrimitive"}, 7},
                      SearchCase{"", {"ZelSearchPrimitive"}, 7},
                      SearchCase{"2, 0, 2, 6", {"ZelSearchPrimitivePackage"}, 8},
                      SearchCase{"2, 0, 3, 9", {"ZelSearchPrimitivePackage"}, 8}),
    [](const auto& info) {
        // Test names allow letters, digits and underscores, so "2, 0, 2, 5" becomes "2__0__2__5";
        // an empty version needs a word to be told apart.
        std::string name = info.param.version[0] ? info.param.version : "empty";
        for (char& c : name)
            if (c == ',' || c == ' ') c = '_';
        return "host_" + name;
    });

// ---- Creation -------------------------------------------------------------------------

TEST_F(ControlTest, ALineIsStampedAndDrawnOnlyWhenAcceptedAndNeverInTheWorkBuffer) {
    double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
    // A negative position means that the host refused the line, and the wrapper returns it
    // unchanged.
    for (const int32_t answer : {-1, 7}) {
        host->Clear();
        host->AnswerI4(Event::ZelSetLine, "position", answer);
        host->AnswerI4(Event::ZelSetLineWBZ, "position", answer);
        EXPECT_EQ(control->ZelSetLine(x1, y1, x2, y2), answer);
        EXPECT_EQ(control->ZelSetLineWBZ(x1, y1, x2, y2), answer);
        if (answer < 0) {
            // A refused line has no number to stamp or draw, so only the two creating events
            // remain.
            EXPECT_EQ(host->names(), (Names{"ZelSetLine", "ZelSetLineWBZ"}));
        } else {
            EXPECT_EQ(host->names(),
                      (Names{"ZelSetLine", "ZelSetCreateDate", "ZelDrawObject", "ZelSetLineWBZ"}));
            // The position that the host returned is the number handed to both follow-up events.
            EXPECT_EQ(host->events()[1].arg("n"), Value(int32_t{7}));
            EXPECT_EQ(host->events()[2].arg("n"), Value(int32_t{7}));
        }
    }
}

// Traces one number through several events. The end index 120, read first, is passed on both as
// the start of a later event and as nAfter of the flag event, and the amount of 5 from the
// transfer becomes 9 before it is returned.
TEST_F(ControlTest, DragEntitiesReturnTheAmountAsTheFlagEventLeftIt) {
    host->AnswerI4(Event::ZelGetiendp, "iendp", 120);
    host->AnswerI4(Event::ZelAddGCINDragtoData, "amount", 5);
    host->Answer(Event::ZelSetFlagAfter, [](std::span<const ArgRef> a) {
        a[3].i4() += 4;  // the same variable: the host sees 5 and leaves 9
    });
    EXPECT_EQ(control->ZelAddGCINDragtoData(true, false, false), 9);
    // The recorded value is the one sent, 5, although the host has since raised the same variable
    // to 9.
    EXPECT_EQ(host->events()[4].arg("amount"), Value(int32_t{5}));
    EXPECT_EQ(host->events()[4].arg("nAfter"), Value(int32_t{120}));
    EXPECT_EQ(host->events()[2].arg("start"), Value(int32_t{120}));
}

// ---- Pointing input fetched at once -----------------------------------------------------

TEST_F(ControlTest, GCIN2WritesTheResultIntoThePropertiesAndCallsNoCommandRoutine) {
    // Static, so that the hook can reach it without a capture.
    static int inputEnds = 0;
    // The static outlives the test, so a repeated run in the same process has to start from 0
    // again.
    inputEnds = 0;
    CommandHooks hooks = NoCommandHooks();
    hooks.OnInputEnd = [] { ++inputEnds; };
    SetCommandHooks(hooks);
    host->Answer(Event::ZelGetGCIN2Value, [](std::span<const ArgRef> a) {
        Arg(Event::ZelGetGCIN2Value, a, "gcx").r8() = 12.5;
        Arg(Event::ZelGetGCIN2Value, a, "sw").i4() = 2;
        Arg(Event::ZelGetGCIN2Value, a, "str").str() = "typed";
    });
    // gcz comes from this second query, so the values are only complete after both events.
    host->Answer(Event::ZelGetRestGCIN,
                 [](std::span<const ArgRef> a) { Arg(Event::ZelGetRestGCIN, a, "gcz").r8() = -1; });
    control->ZelGCIN2();
    EXPECT_EQ(host->names(),
              (Names{"ZelGCIN2", "ZelGetGCIN2Value", "ZelGetActiveZelwinTitle", "ZelGetRestGCIN"}));
    EXPECT_EQ(control->gcx, 12.5);
    EXPECT_EQ(control->sw, 2);
    EXPECT_EQ(control->str, "typed");
    EXPECT_EQ(control->gcz, -1);
    // The values are fetched within the call itself, so the hook for the end of input must stay
    // silent.
    EXPECT_EQ(inputEnds, 0);
}

// ---- The value-array buffer ------------------------------------------------------------

TEST_F(ControlTest, APolygonOfNoVerticesStillClearsTheBufferAndClips) {
    std::vector<double> X, Y;
    // Zero and negative counts both mean no vertices. The empty arrays are not read, and no
    // ZelAddADouble stands between the two events.
    for (const int32_t n : {0, -5}) {
        host->Clear();
        int32_t ndata = n;
        control->ZelClipByPolytoWBZ(ndata, X, Y, false, true);
        EXPECT_EQ(host->names(), (Names{"ZelInitADouble", "ZelClipByPolytoWBZ"}));
        // The two flags travel as 32-bit 1 and 0.
        EXPECT_EQ(host->events()[1].arg("nSelect"), Value(int32_t{1}));
        EXPECT_EQ(host->events()[1].arg("nCut"), Value(int32_t{0}));
    }
}

TEST_F(ControlTest, PolygonVerticesGoByReferenceSoTheHostMayMoveThem) {
    std::vector<double> X = {1, 2}, Y = {3, 4};
    // The host adds 100 to the x of each vertex; the caller's {1, 2} becoming {101, 102} proves
    // that the array elements themselves were passed and not copies.
    host->Answer(Event::ZelAddADouble, [](std::span<const ArgRef> a) { a[0].r8() += 100; });
    int32_t ndata = 2;
    control->ZelClipByPolytoWBZ(ndata, X, Y, true, true);
    EXPECT_EQ(X, (std::vector<double>{101, 102}));
    // Event 0 clears the buffer, so event 2 carries the second vertex, with y = 4.
    EXPECT_EQ(host->events()[2].arg("d2"), Value(4.0));
}

struct PolygonFailure {
    const char* what;
    int32_t ndata;
    std::size_t xs, ys;
    int32_t error;
    // Includes the ZelInitADouble that comes first, so the smallest number is 1.
    std::size_t eventsBefore;  // events raised before the error
};

void PrintTo(const PolygonFailure& c, std::ostream* os) {
    *os << c.what;
}

class PolygonFails : public ControlTest, public ::testing::WithParamInterface<PolygonFailure> {};

// The arrays are checked vertex by vertex and not in advance: events raised before the short array
// is noticed have already reached the host and are not taken back.
TEST_P(PolygonFails, AfterTheEventsRaisedSoFar) {
    const auto& c = GetParam();
    std::vector<double> X(c.xs, 1.0), Y(c.ys, 2.0);
    int32_t ndata = c.ndata;
    EXPECT_EQ(ErrorOf([&] { control->ZelClipByPolytoWBZ(ndata, X, Y, true, false); }), c.error);
    EXPECT_EQ(host->events().size(), c.eventsBefore);
    // The buffer is cleared before the count or the arrays are looked at.
    EXPECT_EQ(host->names().front(), "ZelInitADouble");
}

// Three vertices with two x values give the clearing event and two vertices, so 3 events; a single
// y value gives 2. For the lowest count, one less no longer fits in 32 bits, so it overflows where
// -5 merely means no vertices.
INSTANTIATE_TEST_SUITE_P(
    Arrays, PolygonFails,
    ::testing::Values(PolygonFailure{"x_too_short", 3, 2, 3, kErrSubscriptOutOfRange, 3},
                      PolygonFailure{"y_too_short", 3, 3, 1, kErrSubscriptOutOfRange, 2},
                      PolygonFailure{"no_arrays", 1, 0, 0, kErrSubscriptOutOfRange, 1},
                      PolygonFailure{"lowest_count", std::numeric_limits<int32_t>::min(), 0, 0,
                                     kErrOverflow, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ControlTest, EndPointSelectionSendsItsOptionsThroughTheBuffer) {
    hostVersion() = "2, 0, 3, 9";
    host->AnswerI4(Event::ZelSelectWindowEndPoint, "result", 1);
    double x1 = 0, y1 = 0, x2 = 5, y2 = 5;
    int32_t mode = 2;
    EXPECT_TRUE(control->ZelSelectWindowEndPoint(x1, y1, x2, y2, mode, false, true, false, true));
    // Event 0 clears the buffer, so the options are in event 1.
    const auto& entry = host->events()[1].sent;
    // The options false, true, false, true arrive as 1, 0, 1, 0 in the first four doubles, so the
    // buffer does not simply repeat the argument list. The remaining two stay 0.
    EXPECT_EQ(std::vector<Value>(entry.begin(), entry.begin() + 6),
              (std::vector<Value>{1.0, 0.0, 1.0, 0.0, 0.0, 0.0}));
    // Only 1 counts as success; another nonzero result is false.
    host->AnswerI4(Event::ZelSelectWindowEndPoint, "result", 2);
    EXPECT_FALSE(control->ZelSelectWindowEndPoint(x1, y1, x2, y2, mode, true, false, false, false));
}

// ---- Open documents and views through the buffer -----------------------------------------

class HandleList : public ControlTest {
  protected:
    HandleList() { hostVersion() = "2, 0, 3, 5"; }
    // The host has `count` entries whose d1 are `d1s` (the last one repeated).
    void AnswerEntries(int32_t count, std::vector<double> d1s) {
        // The count is scripted for both list events, so the same helper serves documents and
        // views.
        host->AnswerI4(Event::ZelGetAllDocument, "n", count);
        host->AnswerI4(Event::ZelGetAllView, "n", count);
        host->Answer(Event::ZelGetADouble, [d1s](std::span<const ArgRef> a) {
            const auto i = static_cast<std::size_t>(a[0].i4());
            // Indexes past the end use the last value, so a row can give fewer values than
            // entries. The list must not be empty, or size() - 1 would wrap around.
            a[1].r8() = d1s[std::min(i, d1s.size() - 1)];
            if (i == 0) a[6].r8() = 8.5;  // d6 is kept for the next entry
        });
    }
};

// A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Rounding away
// from zero would give 3, 4 and -3.
TEST_F(HandleList, RoundsHalvesToTheEvenNeighbour) {
    AnswerEntries(4, {2.5, 3.5, -2.5, 1e9 + 0.4});
    int32_t n = 0;
    // The caller sizes the array. The -7 shows up if an entry is left unwritten.
    std::vector<int32_t> handles(4, -7);
    EXPECT_EQ(control->ZelGetAllDocument(n, handles), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(handles, (std::vector<int32_t>{2, 4, -2, 1000000000}));
    // Event 0 asks for the count and event 1 reads entry 0, so event 2 reads entry 1.
    EXPECT_EQ(host->events()[2].arg("n"), Value(int32_t{1}));
    // The host wrote 8.5 for entry 0 only. Seeing it sent with entry 1 shows that the same
    // variables are used again and not reset between entries.
    EXPECT_EQ(host->events()[2].arg("d6"), Value(8.5)) << "the doubles carry over";
}

TEST_F(HandleList, ViewsOfADocumentPassTheDocumentAfterTheCount) {
    AnswerEntries(1, {77});
    int32_t doc = 5, n = 0;
    std::vector<int32_t> handles(1);
    control->ZelGetAllView(doc, n, handles);
    // The count goes first and starts at 0; the document 5 follows it.
    EXPECT_EQ(host->events()[0].sent, (std::vector<Value>{int32_t{0}, int32_t{5}}));
    EXPECT_EQ(handles[0], 77);
}

struct HandleFailure {
    const char* what;
    int32_t count;
    std::vector<double> d1s;
    std::size_t arraySize;
    int32_t error;
    // Entries are fetched before they are stored, so the entry that fails is counted as well.
    std::size_t buffered;  // ZelGetADouble events raised before the error
};

void PrintTo(const HandleFailure& c, std::ostream* os) {
    *os << c.what;
}

class HandleListFails : public HandleList, public ::testing::WithParamInterface<HandleFailure> {};

TEST_P(HandleListFails, AfterTheEntriesReadSoFar) {
    const auto& c = GetParam();
    AnswerEntries(c.count, c.d1s);
    int32_t n = 0;
    std::vector<int32_t> handles(c.arraySize, -7);
    EXPECT_EQ(ErrorOf([&] { control->ZelGetAllDocument(n, handles); }), c.error);
    // The 1 is the event that asks for the count.
    EXPECT_EQ(host->events().size(), 1 + c.buffered);
}

// With three entries and room for two, the third is read and then finds no place, hence 3. The
// value 2147483647.5 lies halfway and rounds to the even 2147483648, one above the 32-bit limit.
// NaN has no integer value and is an overflow too. The lowest count fails before any entry is
// read, while -1 is an empty list and no error.
INSTANTIATE_TEST_SUITE_P(
    Arrays, HandleListFails,
    ::testing::Values(
        HandleFailure{"array_too_short", 3, {1}, 2, kErrSubscriptOutOfRange, 3},
        HandleFailure{"beyond_32_bits", 2, {1, 2147483647.5}, 2, kErrOverflow, 2},
        HandleFailure{"below_32_bits", 1, {-2147483649.0}, 1, kErrOverflow, 1},
        HandleFailure{
            "not_a_number", 1, {std::numeric_limits<double>::quiet_NaN()}, 1, kErrOverflow, 1},
        HandleFailure{"lowest_count", std::numeric_limits<int32_t>::min(), {1}, 0, kErrOverflow, 0},
        HandleFailure{"no_entries", -1, {1}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Documents -------------------------------------------------------------------------

TEST_F(ControlTest, OpeningADocumentAnswersTwice) {
    // One answer yields two results: the return value is true for anything but 0, and the second
    // Boolean is true only for 2.
    struct Row {
        int16_t answer;
        bool opened;
        VbBool second;
    };
    for (const Row r : {Row{0, false, kFalse}, Row{1, true, kFalse}, Row{2, true, kTrue},
                        Row{-1, true, kFalse}}) {
        host->Answer(Event::ZelOpenZelwinDoc,
                     [&](std::span<const ArgRef> a) { a[3].i2() = r.answer; });
        std::string file = "site.zel";
        Variant second;
        EXPECT_EQ(control->ZelOpenZelwinDoc(file, true, true, second), r.opened) << r.answer;
        // The result must be a Variant holding a Boolean; a number of equal value would not do.
        EXPECT_EQ(second, Variant(VariantBool{r.second})) << r.answer;
    }
}

TEST_F(ControlTest, AskingAboutAnUnnamedFileRaisesNothingAndAnswersNo) {
    hostVersion() = "2, 0, 2, 1";
    std::string name;
    // 5 is a value the wrapper does not write, so it shows whether the Booleans were set or left
    // alone.
    VbBool open = 5, visible = 5;
    control->ZelOpenedFile(name, open, visible);
    // An empty name is answered with two times false without asking the host.
    EXPECT_TRUE(host->events().empty());
    EXPECT_EQ(open, kFalse);
    EXPECT_EQ(visible, kFalse);

    // Any nonzero answer becomes kTrue, so 3 is not passed on as it is. The third argument gets no
    // answer and reads as kFalse.
    host->Answer(Event::ZelOpenedFile, [](std::span<const ArgRef> a) { a[1].i2() = 3; });
    name = "site.zel";
    control->ZelOpenedFile(name, open, visible);
    EXPECT_EQ(open, kTrue);
    EXPECT_EQ(visible, kFalse);

    hostVersion() = "2, 0, 2, 0";  // refused: the Booleans are not touched
    open = visible = 5;
    control->ZelOpenedFile(name, open, visible);
    EXPECT_EQ(open, 5);
    EXPECT_EQ(visible, 5);
}

TEST_F(ControlTest, TheLongSetting3001IsAVariantThatIsEmptyWhenRefused) {
    // One step below the required 2, 0, 3, 3. The empty Variant lets a caller tell a refusal from
    // a setting of 0, which a plain integer could not.
    hostVersion() = "2, 0, 3, 2";
    EXPECT_EQ(control->ZelGetLong_3001(), Variant{});
    hostVersion() = "2, 0, 3, 3";
    EXPECT_EQ(control->ZelGetLong_3001(), Variant(int32_t{0})) << "a host that does not answer";
    host->AnswerI4(Event::ZelGetLong, "lparam", 65);
    EXPECT_EQ(control->ZelGetLong_3001(), Variant(int32_t{65}));
}

// ---- Printing ----------------------------------------------------------------------------

TEST_F(ControlTest, PrintModeReadsTheLockAsTheReverseOfItsAnswer) {
    hostVersion() = "2, 0, 2, 8";
    VbBool lock = 5, reduce = 5, quick = 5, rotate = 5;
    // Only the lock argument is answered, with 1, and that reads as not locked. The other three
    // stay 0 and read as false.
    host->Answer(Event::ZelPrintMode, [](std::span<const ArgRef> a) { a[1].i2() = 1; });
    control->ZelPrintMode_Get(lock, reduce, quick, rotate);
    EXPECT_EQ(std::vector<VbBool>({lock, reduce, quick, rotate}), std::vector<VbBool>(4, kFalse));

    // This replaces the earlier answer, so the lock argument is back at 0 and reads as true. The
    // -3 shows that any nonzero rotate value is true.
    host->Answer(Event::ZelPrintMode, [](std::span<const ArgRef> a) { a[4].i2() = -3; });
    control->ZelPrintMode_Get(lock, reduce, quick, rotate);
    EXPECT_EQ(std::vector<VbBool>({lock, reduce, quick, rotate}),
              std::vector<VbBool>({kTrue, kFalse, kFalse, kTrue}));

    control->ZelPrintMode_Set(true, true, true, true);
    // The leading 1 marks a write. The lock goes out as 0 for true, reversed as in the reading
    // form, so a value written and read back keeps its meaning.
    EXPECT_EQ(host->events().back().sent,
              (std::vector<Value>{int32_t{1}, int16_t{0}, int16_t{1}, int16_t{1}, int16_t{1}}));
}

TEST_F(ControlTest, RefusedPrintingGetFormsLeaveTheCallersBooleans) {
    // One step below the 2, 0, 2, 8 that the print mode test runs with.
    hostVersion() = "2, 0, 2, 7";
    VbBool b = 5;
    int32_t mode = 3;
    double d = 1.5;
    control->ZelPrintColor_Get(mode, b);
    // The same variable can stand for several results here, since a refused call writes none of
    // them.
    control->ZelPrintScale_Get(mode, d, b, d);
    control->ZelPrintArea_Get(b, d, d, d, d);
    EXPECT_EQ(b, 5);
    EXPECT_TRUE(host->events().empty());
    // Each refused call shows its own message, and none of them reaches the host.
    EXPECT_EQ(ui.messages().size(), 3u);
}

}  // namespace
}  // namespace pelmora::testing
