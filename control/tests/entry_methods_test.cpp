/*
 * Calls the control's entry methods directly, or through Invoke, and watches both sides of it: the
 * events that reach the recording host and the hooks through which it hands over to the command.
 * The fixture installs hooks that write to a HookLog and takes them out again at the end. The
 * tests check that input is copied before an event goes out, which calls raise no event, how a
 * switch out of range is refused, and what the destruction of a control does to the entity list.
 */
#include <vector>

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/Dispatch.h"
#include "control/EntityList.h"
#include "control/RuntimeError.h"
#include "control/VersionGate.h"
#include "control/testing/CaseName.h"

namespace pelmora::testing {
namespace {

// What the command saw of the control when the hooks were called.
struct HookLog {
    std::vector<std::string> calls;
    ZelOptCmd120* started = nullptr;
    double gcx = 0, gcy = 0;
    int32_t sw = 0, key = 0;
    int16_t selectSw = 0, fromDrawingSw = 0;
    int32_t nSelect = 0;
};
// The hook lambdas capture nothing, so they reach the log of the running test through this
// pointer. It is null whenever no EntryMethods fixture exists.
HookLog* hookLog = nullptr;

class EntryMethods : public ControlTest {
  protected:
    EntryMethods() {
        // Set before the hooks are installed, so that a hook cannot run while the pointer is still
        // null.
        hookLog = &log;
        // The hooks are matched by position. Three of them take no arguments, so swapping those
        // would still compile and show up just as a wrong name in the log.
        SetCommandHooks({
            [](ZelOptCmd120& c) {
                hookLog->calls.push_back("StartCommand");
                hookLog->started = &c;
            },
            [] { hookLog->calls.push_back("OnInputEnd"); },
            [](int16_t sw, int32_t n) {
                hookLog->calls.push_back("OnSelectEnd");
                hookLog->selectSw = sw;
                hookLog->nSelect = n;
            },
            [] { hookLog->calls.push_back("OnDrag"); },
            [](int16_t sw) {
                hookLog->calls.push_back("OnFromDrawingEnd");
                hookLog->fromDrawingSw = sw;
            },
            [] { hookLog->calls.push_back("EndCommand"); },
            [](ZelOptCmd120&) { hookLog->calls.push_back("ControlDestroyed"); },
        });
    }
    // Runs before the base fixture and its members are destroyed. Taking the hooks out first keeps
    // a control that is destroyed there from calling a hook that would follow the cleared pointer.
    ~EntryMethods() override {
        SetCommandHooks(NoCommandHooks());
        hookLog = nullptr;
    }

    // The 17 parameters of a finished input, distinct values.
    struct InputEnd {
        int32_t mcx = 1, mcy = 2, mcxUp = 3, mcyUp = 4;
        double gcx = 5.5, gcy = 6.5, gcxUp = 7.5, gcyUp = 8.5, dcx = 9.5, dcy = 10.5, dcxUp = 11.5,
               dcyUp = 12.5;
        int32_t sw = 1, nFlags = 13, nFlagsUp = 14, key = 27;
        std::string str = "入力";
    };
    // The entry method takes its parameters by reference, so the values have to live in a named
    // object rather than be passed as literals.
    void GCINEnd(InputEnd& p) {
        control->ZelGCINEnd(p.mcx, p.mcy, p.mcxUp, p.mcyUp, p.gcx, p.gcy, p.gcxUp, p.gcyUp, p.dcx,
                            p.dcy, p.dcxUp, p.dcyUp, p.sw, p.nFlags, p.nFlagsUp, p.key, p.str);
    }
    void ExpectCopied(const InputEnd& p) {
        const ZelOptCmd120& c = *control;
        EXPECT_EQ(std::vector<int32_t>(
                      {c.mcx, c.mcy, c.mcxUp, c.mcyUp, c.sw, c.nFlags, c.nFlagsUp, c.key}),
                  std::vector<int32_t>(
                      {p.mcx, p.mcy, p.mcxUp, p.mcyUp, p.sw, p.nFlags, p.nFlagsUp, p.key}));
        EXPECT_EQ(
            std::vector<double>({c.gcx, c.gcy, c.gcxUp, c.gcyUp, c.dcx, c.dcy, c.dcxUp, c.dcyUp}),
            std::vector<double>({p.gcx, p.gcy, p.gcxUp, p.gcyUp, p.dcx, p.dcy, p.dcxUp, p.dcyUp}));
        EXPECT_EQ(c.str, p.str);
    }

    HookLog log;
};

TEST_F(EntryMethods, InitCommandFetchesTheVersionThenStartsTheCommand) {
    host->AnswerVersion("2, 0, 2, 8");
    control->ZelInitCommand();
    EXPECT_EQ(host->names(), std::vector<std::string>({"ZelGetZelVersion"}));
    EXPECT_EQ(hostVersion(), "2, 0, 2, 8");
    EXPECT_EQ(log.calls, std::vector<std::string>({"StartCommand"}));
    // The hook receives the control that was called, not a copy, which is what lets the command
    // keep working with it.
    EXPECT_EQ(log.started, control.get());
}

TEST_F(EntryMethods, InitCommandWithAHostThatDoesNotAnswerLeavesNoVersion) {
    // A version is left over on purpose. If an unanswered query kept it, the gates would go on
    // judging by a host that is no longer there.
    hostVersion() = "2, 0, 3, 0";  // from an earlier host
    control->ZelInitCommand();
    EXPECT_EQ(hostVersion(), "");
    EXPECT_EQ(control->ZelGetView(), 0) << "every gate now refuses";
}

TEST_F(EntryMethods, GCINEndFillsThePropertiesBeforeAnyEvent) {
    ZelOptCmd120* c = control.get();
    std::vector<double> seenAtTitle;
    host->Answer(Event::ZelGetActiveZelwinTitle, [&](std::span<const ArgRef> a) {
        // Samples the control at the moment the event arrives. Checking the properties after the
        // call could not show that they were filled before the event was raised.
        seenAtTitle = {c->gcx, c->gcy, double(c->sw), double(c->key)};
        a[0].str() = "図面1";
        a[1].str() = "ビュー1";
        a[2].i2() = 1;
    });
    // The fourteen arguments are answered with 100 plus their position, so vcx receives 100 and
    // sczUp, the last one, 113.
    host->Answer(Event::ZelGetRestGCIN, [](std::span<const ArgRef> a) {
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i].r8() = 100.0 + double(i);
    });
    InputEnd p;
    GCINEnd(p);

    EXPECT_EQ(host->names(),
              std::vector<std::string>({"ZelGetActiveZelwinTitle", "ZelGetRestGCIN"}));
    EXPECT_EQ(seenAtTitle, std::vector<double>({5.5, 6.5, 1, 27}));
    EXPECT_EQ(log.calls, std::vector<std::string>({"OnInputEnd"}));
    ExpectCopied(p);
    EXPECT_EQ(c->ZelwinDocName, "図面1");
    EXPECT_EQ(c->ZelwinViewName, "ビュー1");
    // Listed in the order of the event's arguments, not in the order of the class, because the
    // loop below compares by position.
    const std::vector<double> rest = {c->vcx,   c->vcy,   c->vcxUp, c->vcyUp, c->dcz,
                                      c->dczUp, c->gcz,   c->gczUp, c->scx,   c->scy,
                                      c->scz,   c->scxUp, c->scyUp, c->sczUp};
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(rest[i], 100.0 + double(i)) << i;
    EXPECT_TRUE(host->signatureErrors().empty());
}

TEST_F(EntryMethods, GCINEndWithAHostThatAnswersNothingStillHandsOverTheInput) {
    InputEnd p;
    p.sw = 2;
    // Neither the title nor the remaining coordinates are answered. Both are extras, so the input
    // that came in as arguments must still reach the hook.
    GCINEnd(p);
    ExpectCopied(p);
    EXPECT_EQ(log.calls, std::vector<std::string>({"OnInputEnd"}));
}

TEST_F(EntryMethods, TransDragCopiesLikeGCINEndWithoutEvents) {
    InputEnd p;
    // Takes the same 17 arguments in the same order as ZelGCINEnd, but asks the host nothing and
    // ends in the drag hook.
    control->ZelTransDrag(p.mcx, p.mcy, p.mcxUp, p.mcyUp, p.gcx, p.gcy, p.gcxUp, p.gcyUp, p.dcx,
                          p.dcy, p.dcxUp, p.dcyUp, p.sw, p.nFlags, p.nFlagsUp, p.key, p.str);
    ExpectCopied(p);
    EXPECT_TRUE(host->events().empty());
    EXPECT_EQ(log.calls, std::vector<std::string>({"OnDrag"}));
}

// psw arrives as 32 bits but the hook takes 16, so the conversion can fail.
struct FromDrawingCase {
    int32_t psw;
    bool overflows;
};
void PrintTo(const FromDrawingCase& c, std::ostream* os) {
    *os << "psw " << c.psw;
}

class FromDrawingEnd : public EntryMethods,
                       public ::testing::WithParamInterface<FromDrawingCase> {};

TEST_P(FromDrawingEnd, CopiesTheTwelveValuesThenHandsOverTheSwitch) {
    // A marker value: the switch is passed to the hook alone, and the sw property must come out of
    // the call unchanged.
    control->sw = 77;
    int32_t psw = GetParam().psw, m[6] = {1, 2, 3, 4, 5, 6};
    double g[6] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
    auto call = [&] {
        control->ZelFromDrawingEnd(psw, m[0], m[1], m[2], m[3], m[4], m[5], g[0], g[1], g[2], g[3],
                                   g[4], g[5]);
    };
    if (GetParam().overflows) {
        try {
            call();
            FAIL() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrOverflow);
        }
        // The failed conversion has to stop the call before the hook, or the command would act on
        // a wrong switch.
        EXPECT_TRUE(log.calls.empty());
    } else {
        call();
        EXPECT_EQ(log.calls, std::vector<std::string>({"OnFromDrawingEnd"}));
        EXPECT_EQ(log.fromDrawingSw, psw);
    }
    // Checked for both outcomes. The twelve values are copied before psw is converted, so an
    // overflow stops the hook but leaves the new coordinates in place.
    const ZelOptCmd120& c = *control;
    EXPECT_EQ(std::vector<int32_t>({c.FDmcx0, c.FDmcy0, c.FDmcx1, c.FDmcy1, c.FDmcx2, c.FDmcy2}),
              std::vector<int32_t>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<double>({c.FDgcx0, c.FDgcy0, c.FDgcx1, c.FDgcy1, c.FDgcx2, c.FDgcy2}),
              std::vector<double>({1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
    EXPECT_EQ(c.sw, 77) << "sw is not touched";
    EXPECT_TRUE(host->events().empty());
}

// Both ends of the signed 16-bit range pass, and one step beyond either end fails. 70000 covers a
// value that plain truncation would turn into the harmless looking 4464 (70000 - 65536).
INSTANTIATE_TEST_SUITE_P(
    Switches, FromDrawingEnd,
    ::testing::Values(FromDrawingCase{1, false}, FromDrawingCase{-32768, false},
                      FromDrawingCase{32767, false}, FromDrawingCase{32768, true},
                      FromDrawingCase{-32769, true}, FromDrawingCase{70000, true}),
    PrintedCaseName());

TEST_F(EntryMethods, SelectEndAndUrgentExitHandOver) {
    int16_t sw = 3;
    int32_t n = 12;
    control->ZelSelectEnd(sw, n);
    control->ZelUrgentExit();
    EXPECT_EQ(log.calls, std::vector<std::string>({"OnSelectEnd", "EndCommand"}));
    EXPECT_EQ(log.selectSw, 3);
    EXPECT_EQ(log.nSelect, 12);
    EXPECT_TRUE(host->events().empty());
}

// Every property of a control as text, to compare whole states.
std::vector<std::string> Snapshot(ZelOptCmd120& c) {
    std::vector<std::string> s;
    // Goes through the Prop values as consecutive numbers from 0, so a property added to the
    // enumeration is compared without a change here.
    for (int32_t p = 0; p < kPropertyCount; ++p) {
        const ArgRef r = c.PropertyRef(static_cast<Prop>(p));
        const Value v = ReadValue(r);
        // Turns whatever type the property holds into text. Numbers go through std::to_string,
        // which writes doubles with six decimals, so 4.25 becomes 4.250000.
        s.push_back(std::visit(
            [](const auto& x) -> std::string {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>)
                    return x;
                else if constexpr (std::is_same_v<T, std::monostate>)
                    return "";
                else
                    return std::to_string(x);
            },
            v));
    }
    return s;
}

// The mouse, wheel, key, Escape and restart entry methods: cont := 0 and nothing else.
TEST_F(EntryMethods, NotificationsChangeNothingButCont) {
    // Values other than the initial ones, so that an entry method that reset the properties would
    // be noticed.
    control->msg = "prompt";
    control->gcx = 4.25;
    control->Snap = kTrue;
    const auto before = Snapshot(*control);
    int checked = 0;
    for (const auto& entry : EntryCatalogue()) {
        // The test for an empty parameter list has to come first, because back() on an empty
        // vector is undefined.
        const bool hasCont = !entry.params.empty() && entry.params.back().name == "cont";
        if (!hasCont && entry.name != "ZelEscape" && entry.name != "ZelRestartCommand") continue;
        // Both vectors have their full size before references are taken and do not grow
        // afterwards, as a reallocation would leave the references dangling. Each parameter uses
        // the slot of its own type, and the 7 in the other vector is ignored.
        std::vector<int32_t> i4(entry.params.size(), 7);
        std::vector<int16_t> i2(entry.params.size(), 7);
        std::vector<ArgRef> args;
        for (std::size_t i = 0; i < entry.params.size(); ++i)
            args.push_back(entry.params[i].type == VarType::I2 ? ArgRef(i2[i]) : ArgRef(i4[i]));
        Invoke(*control, entry.dispid, InvokeKind::Method, args);
        for (std::size_t i = 0; i < entry.params.size(); ++i) {
            // Just the last parameter, cont, may change, and it must become 0. For the entries
            // without cont the 7 has to survive in every position.
            const int32_t want = (hasCont && i + 1 == entry.params.size()) ? 0 : 7;
            EXPECT_EQ(entry.params[i].type == VarType::I2 ? i2[i] : i4[i], want)
                << entry.name << "." << entry.params[i].name;
        }
        ++checked;
    }
    // Guards the filter above: if entries were renamed or lost their cont, the loop would skip
    // them and pass without having tested anything.
    EXPECT_EQ(checked, 18);  // 10 mouse, wheel, 5 keys, Escape, restart
    EXPECT_EQ(Snapshot(*control), before);
    EXPECT_TRUE(host->events().empty());
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(EntryMethods, DestructionRaisesExitCommandOnceMoreAndResetsTheEntityList) {
    // Declared outside the inner block, so it is destroyed after the control and can still record
    // the event raised by the control's destructor.
    RecordingHost outliving;  // a host that is still there when the control is gone
    std::vector<std::size_t> slotsAtExit;
    outliving.Answer(Event::ZelExitCommand,
                     [&](std::span<const ArgRef>) { slotsAtExit.push_back(entityList().size()); });
    {
        ZelOptCmd120 c;
        c.SetEventSink(&outliving);
        // The list is enlarged before each of the two exits. Both events must see one slot, which
        // shows that the list is reset before the event goes out and not after it.
        entityList().resize(3);
        // A real record in the last slot makes sure that the reset drops contents too and not just
        // empty slots.
        entityList()[2] = std::make_unique<MPZ_Class>();
        c.ZelExitCommand();  // as the command does when it ends
        // Enlarged again after the explicit exit, so the second reset must come from the
        // destructor at the end of this block.
        entityList().resize(2);
    }
    EXPECT_EQ(outliving.names(), std::vector<std::string>({"ZelExitCommand", "ZelExitCommand"}));
    EXPECT_EQ(slotsAtExit, std::vector<std::size_t>({1, 1}));
    ASSERT_EQ(entityList().size(), 1u);
    EXPECT_EQ(entityList()[0], nullptr);
    // The explicit ZelExitCommand calls no hook, so the single entry comes from the destruction of
    // the control.
    EXPECT_EQ(log.calls, std::vector<std::string>({"ControlDestroyed"}));
}

}  // namespace
}  // namespace pelmora::testing
