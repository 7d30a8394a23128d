// The host's answers, through the real control library's string handles and catalogue:
// the printed catalogue, the plane geometry by zelgeo, the stores behind the profile and
// value-array events, the generic success answer and the text style with its dialog.
#include <deque>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "bridge/Catalogue.h"
#include "bridge/GenericAnswers.h"
#include "bridge/GeometryEvents.h"
#include "bridge/Host.h"
#include "bridge/HostEvents.h"
#include "session/Session.h"
#include "zelgeo.h"

namespace zelsim {
namespace {

// Variables of an event and the arguments referring to them.
class Vars {
  public:
    explicit Vars(const AbiLibrary& lib) : lib_(lib) {}
    // Push hands out the string handles themselves as references, so they must live as long as the
    // arguments. They go back to the library that made them, which is why lib must outlive this
    // object.
    ~Vars() {
        for (auto* s : strings_)
            lib_.string_free(s);
    }
    // emplace_back returns the new element and its address becomes the argument's reference, so an
    // answer writes straight into the deque. Returning *this lets a call's arguments be chained in
    // their declared order.
    Vars& I2(int16_t v) { return Push(PELMORA_VT_I2, &i2_.emplace_back(v)); }
    Vars& I4(int32_t v) { return Push(PELMORA_VT_I4, &i4_.emplace_back(v)); }
    Vars& R8(double v) { return Push(PELMORA_VT_R8, &r8_.emplace_back(v)); }
    Vars& Str(const std::string& v) {
        strings_.push_back(lib_.string_new(v.data(), v.size()));
        return Push(PELMORA_VT_BSTR, strings_.back());
    }
    // Args made by separate calls refer to the same variables. A test can therefore pass one to an
    // answer and read the results through another.
    Args args() { return Args(lib_, args_); }
    // Pairs each name with the type of the argument pushed at the same position. Push the
    // arguments first: args_ is indexed without a check, so there may not be more names than
    // arguments.
    EventInfo Info(const std::string& name, const std::vector<std::string>& names) const {
        EventInfo e;
        e.name = name;
        for (std::size_t i = 0; i < names.size(); ++i)
            e.params.push_back({names[i], args_[i].type});
        return e;
    }

  private:
    Vars& Push(int32_t type, void* ref) {
        args_.push_back({type, 0, ref});
        return *this;
    }
    const AbiLibrary& lib_;
    std::deque<int16_t> i2_;  // deques: the addresses stay put
    std::deque<int32_t> i4_;
    std::deque<double> r8_;
    std::vector<PelmoraString*> strings_;
    std::vector<PelmoraArg> args_;
};

class Answers : public ::testing::Test {
  protected:
    // The order of declaration matters: the catalogue is built from lib and the host from both,
    // and they are destroyed in reverse. Each test gets a new fixture, so the host's stores start
    // out fresh.
    AbiLibrary lib{PELMORA_LIBRARY};
    Catalogue catalogue{lib};
    Host host{lib, catalogue, HostSettings{}};
};

TEST_F(Answers, PrintedCatalogueIsOneSortedLinePerEvent) {
    const std::string text = FormatCatalogue(catalogue);
    std::istringstream in(text);
    // Number, event name and parameters are separated by tabs, the parameters from each other by
    // one space. The last group is optional, so an event without parameters still ends in its tab.
    const std::regex form(
        R"((\d+)\t(Zel\w+)\t((\w+:(i2|i4|r8|str|i4-byval))( \w+:(i2|i4|r8|str|i4-byval))*)?)");
    // Starting from 0 and asking for strictly greater numbers rules out an event 0, a repeated
    // number and a wrong order.
    int previous = 0;
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        EXPECT_GT(std::stoi(m[1]), previous) << line;
        previous = std::stoi(m[1]);
    }
    EXPECT_EQ(lines, catalogue.events().size());
    EXPECT_NE(text.find("107\tZelSetPoint\tx:r8 y:r8 takasa:r8 position:i4\n"), std::string::npos);
    EXPECT_NE(text.find("1\tZelExitCommand\t\n"), std::string::npos);
}

TEST_F(Answers, GeometryEventsAreZelgeosFunctions) {
    // Every plane-geometry event the catalogue declares has its zelgeo function, with the
    // declared number of arguments.
    const auto bindings = GeometryBindings();
    EXPECT_EQ(bindings.size(), 16u);
    for (const auto& b : bindings) {
        // Bindings whose event the catalogue does not declare are passed over here; the loop below
        // checks the other direction, from catalogue to bindings.
        if (const EventInfo* e = catalogue.FindByName(b.event)) {
            EXPECT_EQ(e->params.size(), b.argCount) << b.event;
        }
    }
    for (const auto& [number, e] : catalogue.events()) {
        // 197 to 212 inclusive is 16 numbers, the same as the count of bindings expected above.
        if (number < 197 || number > 212) continue;
        EXPECT_TRUE(std::any_of(bindings.begin(), bindings.end(), [&](const auto& b) {
            return b.event == e.name;
        })) << e.name;
    }

    Vars v(lib);
    // Eight inputs, then the three variables to be answered at indexes 8, 9 and 10. The -1s equal
    // the starting x and y of the direct call below, so both sides start alike.
    v.R8(0).R8(0).R8(10).R8(10).R8(0).R8(10).R8(10).R8(0).R8(-1).R8(-1).I4(-7);
    ASSERT_TRUE(AnswerGeometryEvent("ZelGetIntersection", v.args()));
    double x = -1, y = -1;
    const short r = GetIntersection(0, 0, 10, 10, 0, 10, 10, 0, &x, &y);
    EXPECT_EQ(v.args().Number(8), x);
    EXPECT_EQ(v.args().Number(9), y);
    EXPECT_EQ(v.args().Int(10), r);

    Vars n(lib);
    // Index 0 is both input and output, index 1 takes the return value. The expected values come
    // from calling the function on its own copy of 725.
    n.R8(725).R8(0);
    ASSERT_TRUE(AnswerGeometryEvent("ZelNormalizeDegree", n.args()));
    double a = 725;
    const double expected = NormalizeDegree(&a);
    EXPECT_EQ(n.args().Number(0), a);  // written back, as the function does
    EXPECT_EQ(n.args().Number(1), expected);
    Vars wrong(lib);
    wrong.R8(1).R8(2);  // two arguments, the event has three
    EXPECT_FALSE(AnswerGeometryEvent("ZelSubKakudo", wrong.args()));
}

TEST_F(Answers, ProfileStringsAreKept) {
    Vars set(lib);
    set.Str("Pelmora").Str("prefix").Str("P");
    AnswerGeneric(host, set.Info("ZelSetProfileString", {"section", "key", "setting"}), set.args());
    Vars setInt(lib);
    setInt.Str("Pelmora").Str("count").I4(12);
    AnswerGeneric(host, setInt.Info("ZelSetProfileInt", {"section", "key", "setting"}),
                  setInt.args());

    Vars get(lib);
    // The default differs from the stored value, so reading "P" at index 3 shows that the store
    // was used.
    get.Str("Pelmora").Str("prefix").Str("default").Str("");
    AnswerGeneric(host, get.Info("ZelGetProfileString", {"section", "key", "default", "result"}),
                  get.args());
    EXPECT_EQ(get.args().Str(3), "P");
    Vars getInt(lib);
    getInt.Str("Pelmora").Str("count").I4(5).I4(0);
    AnswerGeneric(host, getInt.Info("ZelGetProfileInt", {"section", "key", "default", "result"}),
                  getInt.args());
    EXPECT_EQ(getInt.args().Int(3), 12);
    Vars missing(lib);
    missing.Str("Pelmora").Str("none").I4(5).I4(0);
    AnswerGeneric(host, missing.Info("ZelGetProfileInt", {"section", "key", "default", "result"}),
                  missing.args());
    EXPECT_EQ(missing.args().Int(3), 5);  // the default
}

TEST_F(Answers, ValueArrayBufferIsKept) {
    const std::vector<std::string> six = {"d1", "d2", "d3", "d4", "d5", "d6"};
    // Builds the parameter names around the six values: {"position"} at the back gives d1 to d6 at
    // 0 to 5 and position at 6, while {"n"} at the front moves them to 1 to 6.
    auto names = [&](std::vector<std::string> front, std::vector<std::string> back) {
        front.insert(front.end(), six.begin(), six.end());
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    for (double d1 : {2.5, 3.5}) {
        Vars add(lib);
        add.R8(d1).R8(1).R8(2).R8(3).R8(4).R8(5).I4(-1);
        AnswerGeneric(host, add.Info("ZelAddADouble", names({}, {"position"})), add.args());
        // Positions count from 0 in order of adding: the 2.5 row gets 0, the 3.5 row gets 1. The
        // initial -1 is neither.
        EXPECT_EQ(add.args().Int(6), d1 == 2.5 ? 0 : 1);
    }
    Vars count(lib);
    count.I4(0);
    AnswerGeneric(host, count.Info("ZelGetnADouble", {"nArd"}), count.args());
    EXPECT_EQ(count.args().Int(0), 2);
    Vars get(lib);
    // n = 1 asks for the second row added, hence 3.5 as its d1 and 5 as its d6.
    get.I4(1).R8(0).R8(0).R8(0).R8(0).R8(0).R8(0);
    AnswerGeneric(host, get.Info("ZelGetADouble", names({"n"}, {})), get.args());
    EXPECT_EQ(get.args().Number(1), 3.5);
    EXPECT_EQ(get.args().Number(6), 5);
    Vars init(lib);
    AnswerGeneric(host, init.Info("ZelInitADouble", {}), init.args());
    EXPECT_TRUE(host.valueArray.empty());
}

TEST_F(Answers, OtherEventsAnswerSuccessAndKeepTheirArguments) {
    Vars v(lib);
    v.Str("file.zel").I2(0).I2(0).I2(0);
    AnswerGeneric(host, v.Info("ZelOpenZelwinDoc", {"filename", "bDialog", "bView", "result"}),
                  v.args());
    // Only the variable named result turns from 0 to 1; the file name and bDialog keep what the
    // caller passed.
    EXPECT_EQ(v.args().Int(3), 1);
    EXPECT_EQ(v.args().Str(0), "file.zel");
    EXPECT_EQ(v.args().Int(1), 0);
}

TEST_F(Answers, TextStyleAndItsDialog) {
    // Pushes 28 arguments: one short, five doubles, 21 shorts and the font. The height sits at
    // index 1 and the font at 27, so anything pushed afterwards starts at 28.
    auto style = [&](Vars& v, double height, const std::string& font) {
        v.I2(3).R8(height).R8(height).R8(0.5).R8(0).R8(0);
        for (int i = 0; i < 21; ++i)
            v.I2(static_cast<int16_t>(i));
        v.Str(font);
    };
    Vars set(lib);
    style(set, 4, "ＭＳ 明朝");
    ASSERT_TRUE(AnswerHostEvent(host, "ZelSetCurrentTextAtr", set.args()));
    Vars get(lib);
    // Height 0 and an empty font differ from what was set, so indexes 1, 2 and 27 can match only
    // if the answer wrote them.
    style(get, 0, "");
    ASSERT_TRUE(AnswerHostEvent(host, "ZelGetCurrentTextAtr", get.args()));
    for (std::size_t i = 0; i < 27; ++i)
        EXPECT_EQ(get.args().Number(i), set.args().Number(i)) << i;
    EXPECT_EQ(get.args().Str(27), "ＭＳ 明朝");

    // The dialog answers OK with the height the script gave, then is cancelled.
    host.pickers().texts.emplace_back(1, 500.0);
    // The entries are used in order, one per dialog: the first dialog below gets 500, the second
    // gets nullopt, which cancels it.
    host.pickers().texts.emplace_back(2, std::nullopt);
    Vars ok(lib);
    style(ok, 4, "ＭＳ 明朝");
    ok.I4(0);
    ASSERT_TRUE(AnswerHostEvent(host, "ZelTextAtrFromDialog", ok.args()));
    EXPECT_EQ(ok.args().Int(28), 1);
    EXPECT_EQ(ok.args().Number(1), 500);
    Vars cancel(lib);
    style(cancel, 4, "ＭＳ 明朝");
    cancel.I4(0);
    ASSERT_TRUE(AnswerHostEvent(host, "ZelTextAtrFromDialog", cancel.args()));
    EXPECT_EQ(cancel.args().Int(28), 0);
    // A cancelled dialog leaves the caller's height of 4, and not the 500 accepted before it.
    EXPECT_EQ(cancel.args().Number(1), 4);
    EXPECT_TRUE(host.pickers().empty());
}

TEST_F(Answers, PointsAndTextsGoIntoTheStoreWithTheCurrentAttributes) {
    Vars layer(lib);
    layer.I4(4);
    // Layer, undo number and group must be set before ZelSetText, because the new text takes over
    // the values current at that moment.
    AnswerHostEvent(host, "ZelSetCLayer", layer.args());
    Vars undo(lib);
    AnswerHostEvent(host, "ZelIncNumberUndo", undo.args());
    Vars group(lib);
    group.I4(0).I4(0);
    AnswerHostEvent(host, "ZelNewGroup", group.args());
    Vars cg(lib);
    // ZelNewGroup returns the new group's number in its second argument; it becomes current only
    // through this separate event.
    cg.I4(group.args().Int(1));
    AnswerHostEvent(host, "ZelSetCGroup", cg.args());
    Vars text(lib);
    text.Str("P1").R8(10).R8(20).R8(0).R8(0).I4(0).I4(0);
    AnswerHostEvent(host, "ZelSetText", text.args());
    const int32_t n = text.args().Int(6);
    ASSERT_GT(n, 0);
    Vars stamp(lib);
    // Unlike the attributes above, the creation date is set afterwards, on the entity named by the
    // number ZelSetText returned.
    stamp.I4(n).I4(1);
    AnswerHostEvent(host, "ZelSetCreateDate", stamp.args());
    const Entity* e = host.drawing().Find(n);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text, "P1");
    EXPECT_EQ(e->layer, 4);
    EXPECT_EQ(e->group, group.args().Int(1));
    // One ZelIncNumberUndo on a new host gives undo number 1.
    EXPECT_EQ(e->undo, 1);
    EXPECT_EQ(e->createDate, 1);
}

TEST(EntryCall, CallsByNameWithTheDeclaredParametersAndReportsTheControlsError) {
    // The caller both the headless and the windowed session use.
    AbiLibrary lib{PELMORA_LIBRARY};
    Catalogue catalogue{lib};
    // The settings are passed to the host's constructor, so the version has to be changed before
    // that; hence a host of this test's own instead of the fixture's.
    HostSettings settings;
    settings.version = "abcd";  // the control cannot read it: a failed entry call
    Host host{lib, catalogue, settings};
    PelmoraControl* control = nullptr;
    ASSERT_EQ(lib.create(PELMORA_PROGID, &control), PELMORA_OK);
    // Connects the control's events to this host before the first entry call, so that the host can
    // answer what the control asks during it.
    lib.set_sink(control, &Host::Sink, &host);
    std::ostringstream recorded;
    Transcript t(recorded);
    // The old text must be overwritten in both outcomes: by the failure's description here, and by
    // "" in the successful call below.
    std::string error = "stale";
    EXPECT_NE(CallEntryMethod(lib, control, "ZelInitCommand", {}, error, &t), PELMORA_OK);
    EXPECT_NE(error.find("error 13"), std::string::npos) << error;
    // A failed call is recorded too, and its return line carries the same text the caller receives
    // in error.
    EXPECT_EQ(recorded.str(), "call ZelInitCommand()\nreturn ZelInitCommand " + error + "\n");

    // Named values go to their parameters; the others are 0.
    error = "stale";
    EXPECT_EQ(CallEntryMethod(lib, control, "ZelGCINEnd", {{"psw", 2}, {"pgcx", 1.5}}, error, &t),
              PELMORA_OK);
    EXPECT_EQ(error, "");
    EXPECT_NE(recorded.str().find(" psw=2 "), std::string::npos) << recorded.str();
    // pgcy was not named and is recorded as 0, right after the pgcx that was.
    EXPECT_NE(recorded.str().find("pgcx=1.5 pgcy=0"), std::string::npos) << recorded.str();
    EXPECT_THROW(CallEntryMethod(lib, control, "ZelNoSuchMethod", {}, error, nullptr), HostError);
    lib.destroy(control);
}

}  // namespace
}  // namespace zelsim
