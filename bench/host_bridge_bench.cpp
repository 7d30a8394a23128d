// What the host bridge costs.
//  - MeasuringStep/abi/<stored>: one measuring step as a host drives it: libpelmora.so
//    opened with dlopen, the control created by its program identifier, a minimal answering
//    sink, the dialogs answered through the library's scripted user interface, and then one
//    ZelGCINEnd with sw = 1 per iteration (one point: several events), with <stored> points
//    already in the store. A run holds at most 32766 points (pickStep is 16-bit), so the
//    store is kept between <stored> and twice that by ending and restarting the run outside
//    the measured time; each step is timed on its own.
//  - MeasuringStep/core/<stored>: the same step through the core linked directly: the
//    control's entry method called in C++, the same sink behind the same C bridge, the
//    dialogs stood in for; the store is filled directly, which reaches 10^5 points.
//  - MeasuringStep/core2/<stored>: as /core, with the two-known-points reference (the
//    rotation follows from the two picks and their survey coordinates; the prompt shows it).
//  - Raise/<event>/...: one event raised through the control's raise path (the signature
//    check included) into a sink that does nothing: the control's C++ sink (control_sink),
//    the host's C sink behind the bridge, given a copy of the references it may overwrite
//    (host_sink) or the control's own references read only (host_sink_in_place), against
//    the limit: a direct virtual call with the same typed by-reference arguments (limit).
// per_case is the time for one point or one event.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "bench_checks.h"
#include "command/CommandState.h"
#include "command/DialogPort.h"
#include "command/Func_1.h"
#include "command/UserCommand.h"
#include "control/ArgRef.h"
#include "control/Catalogue.h"
#include "control/CommandHooks.h"
#include "control/EventSink.h"
#include "control/ZelOptCmd120.h"
#include "control/abi/HostSink.h"
#include "pelmora/host_abi.h"

namespace zelgeo_bench {
namespace {

// ---- The library as a host binds it ---------------------------------------------------

struct Abi {
    void* handle = nullptr;
    decltype(&pelmora_create) create = nullptr;
    decltype(&pelmora_set_sink) setSink = nullptr;
    decltype(&pelmora_destroy) destroy = nullptr;
    decltype(&pelmora_get_dispid) getDispid = nullptr;
    decltype(&pelmora_invoke) invoke = nullptr;
    decltype(&pelmora_string_new) stringNew = nullptr;
    decltype(&pelmora_string_free) stringFree = nullptr;
    decltype(&pelmora_string_get) stringGet = nullptr;
    decltype(&pelmora_string_assign) stringAssign = nullptr;
    decltype(&pelmora_ui_use_script) uiUseScript = nullptr;
    decltype(&pelmora_ui_queue) uiQueue = nullptr;
    decltype(&pelmora_ui_pending) uiPending = nullptr;
    decltype(&pelmora_ui_failure) uiFailure = nullptr;
    int32_t initCommand = 0;
    int32_t gcinEnd = 0;
    std::string problem;  // empty when every function was found
};

template <typename F>
void Bind(Abi& abi, F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(abi.handle, name));
    if (fn == nullptr && abi.problem.empty()) abi.problem = std::string("no export ") + name;
}

const Abi& Library() {
    static const Abi abi = [] {
        Abi a;
        a.handle = dlopen(PELMORA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (a.handle == nullptr) {
            a.problem = dlerror();
            return a;
        }
        Bind(a, a.create, "pelmora_create");
        Bind(a, a.setSink, "pelmora_set_sink");
        Bind(a, a.destroy, "pelmora_destroy");
        Bind(a, a.getDispid, "pelmora_get_dispid");
        Bind(a, a.invoke, "pelmora_invoke");
        Bind(a, a.stringNew, "pelmora_string_new");
        Bind(a, a.stringFree, "pelmora_string_free");
        Bind(a, a.stringGet, "pelmora_string_get");
        Bind(a, a.stringAssign, "pelmora_string_assign");
        Bind(a, a.uiUseScript, "pelmora_ui_use_script");
        Bind(a, a.uiQueue, "pelmora_ui_queue");
        Bind(a, a.uiPending, "pelmora_ui_pending");
        Bind(a, a.uiFailure, "pelmora_ui_failure");
        if (!a.problem.empty()) return a;
        if (a.getDispid("ZelInitCommand", &a.initCommand) != PELMORA_OK ||
            a.getDispid("ZelGCINEnd", &a.gcinEnd) != PELMORA_OK)
            a.problem = "no dispatch identifier for ZelInitCommand or ZelGCINEnd";
        // Every dialog of the run is answered from the queue.
        else if (a.uiUseScript(1, nullptr, nullptr) != PELMORA_OK)
            a.problem = "the scripted user interface is refused";
        return a;
    }();
    return abi;
}

// ---- A minimal host -------------------------------------------------------------------

// Answers what the command needs, as a host would: its version, a view, a new group and the
// positions of new entities. Every other event goes unanswered.
struct Host {
    decltype(&pelmora_string_assign) assign = nullptr;
    decltype(&pelmora_string_get) get = nullptr;
    int64_t events = 0;
    int32_t lastGroup = 0;
    int32_t lastEntity = 0;
    std::vector<std::string>* labels = nullptr;  // texts of ZelSetText, when recorded
};

constexpr int32_t kZelGetZelVersion = 224;
constexpr int32_t kZelGetView = 323;
constexpr int32_t kZelNewGroup = 100;
constexpr int32_t kZelSetPoint = 107;
constexpr int32_t kZelSetText = 111;

bool Is(const PelmoraArg* args, int32_t count, int32_t index, int32_t type) {
    return index < count && args[index].type == type && args[index].flags == 0;
}

void AnsweringSink(void* context, int32_t number, PelmoraArg* args, int32_t count) {
    Host& host = *static_cast<Host*>(context);
    ++host.events;
    switch (number) {
        case kZelGetZelVersion:
            if (Is(args, count, 0, PELMORA_VT_BSTR)) {
                static constexpr char kVersion[] = "2, 0, 2, 8";
                host.assign(static_cast<PelmoraString*>(args[0].ref), kVersion,
                            sizeof kVersion - 1);
            }
            break;
        case kZelGetView:
            if (Is(args, count, 0, PELMORA_VT_I4)) *static_cast<int32_t*>(args[0].ref) = 1;
            break;
        case kZelNewGroup:
            if (Is(args, count, 1, PELMORA_VT_I4))
                *static_cast<int32_t*>(args[1].ref) = ++host.lastGroup;
            break;
        case kZelSetPoint:
            if (Is(args, count, 3, PELMORA_VT_I4))
                *static_cast<int32_t*>(args[3].ref) = ++host.lastEntity;
            break;
        case kZelSetText:
            if (Is(args, count, 6, PELMORA_VT_I4))
                *static_cast<int32_t*>(args[6].ref) = ++host.lastEntity;
            if (host.labels && Is(args, count, 0, PELMORA_VT_BSTR))
                host.labels->emplace_back(
                    host.get(static_cast<PelmoraString*>(args[0].ref), nullptr));
            break;
        default:
            break;
    }
}

// ---- The run: start dialog, origin, reference dialog, then measurement points ------------

constexpr const char* kNamePrefix = "P";
constexpr const char* kKnownName = "KP1";
constexpr const char* kKnownX = "-34512.345";
constexpr const char* kKnownY = "12345.678";
constexpr const char* kRotation = "32.1500";  // D.MMSS
constexpr double kOriginX = 2000, kOriginY = 2500;
// The second known point and the drawing points of both, for the two-point reference.
constexpr const char* kKnownName2 = "KP2";
constexpr double kKnownX2 = -34480.912, kKnownY2 = 12358.953;
constexpr double kKnown2DrawX = 29980, kKnown2DrawY = 22015;
constexpr int16_t kRotationAndOrigin = 1;
constexpr int16_t kTwoKnownPoints = 2;
constexpr int32_t kPointIndicated = 1;
constexpr int32_t kEscapeKey = 27;

// The drawing point of the i-th measuring step.
double PickX(int64_t i) {
    return 6000 + static_cast<double>(i % 64) * 125.0;
}
double PickY(int64_t i) {
    return 5000 + static_cast<double>(i % 64) * 75.0;
}

// The host's variables of ZelGCINEnd, with references to them as the ABI takes them.
struct InputEndArgs {
    static constexpr int32_t kCount = 17;
    int32_t mouse[4] = {};  // pmcx pmcy pmcxUp pmcyUp
    double coords[8] = {};  // pgcx pgcy pgcxUp pgcyUp pdcx pdcy pdcxUp pdcyUp
    int32_t sw = 0, nFlags = 0, nFlagsUp = 0, key = 0;
    PelmoraArg refs[kCount] = {};

    void Bind(PelmoraString* str) {
        int i = 0;
        for (int32_t& v : mouse)
            refs[i++] = {PELMORA_VT_I4, 0, &v};
        for (double& v : coords)
            refs[i++] = {PELMORA_VT_R8, 0, &v};
        for (int32_t* v : {&sw, &nFlags, &nFlagsUp, &key})
            refs[i++] = {PELMORA_VT_I4, 0, v};
        refs[i] = {PELMORA_VT_BSTR, 0, str};
    }
    void Set(int32_t s, double x, double y, int32_t k = 0) {
        sw = s;
        coords[0] = x;  // gcx
        coords[1] = y;  // gcy
        key = k;
    }
};

// Through the ABI alone: the control, its sink and the host's variables, built once.
class AbiRun {
  public:
    explicit AbiRun(const Abi& abi) : abi_(abi) {
        host.assign = abi.stringAssign;
        host.get = abi.stringGet;
        if (abi.create(PELMORA_PROGID, &control_) != PELMORA_OK || control_ == nullptr) return;
        abi.setSink(control_, &AnsweringSink, &host);
        str_ = abi.stringNew("", 0);
        input_.Bind(str_);
    }
    ~AbiRun() {
        if (control_) abi_.destroy(control_);
        abi_.stringFree(str_);
    }
    AbiRun(const AbiRun&) = delete;
    AbiRun& operator=(const AbiRun&) = delete;

    // ZelInitCommand with the start dialog accepted (rotation angle and one known point,
    // automatic names), then the origin pick with the reference dialog filled and accepted.
    // Empty when the run now waits for measurement points, else what went wrong.
    std::string Start() {
        if (control_ == nullptr || str_ == nullptr) return "no control";
        // Again for every run: a host loaded beside this one may have left scripting off.
        if (abi_.uiUseScript(1, nullptr, nullptr) != PELMORA_OK)
            return "the scripted user interface is refused";
        Queue(PELMORA_UI_TYPE, "Text1", kNamePrefix);
        Queue(PELMORA_UI_CLICK, "OK");
        if (std::string p = Invoke(abi_.initCommand, nullptr, 0); !p.empty()) return p;
        Queue(PELMORA_UI_TYPE, "txtName1", kKnownName);
        Queue(PELMORA_UI_TYPE, "txtX", kKnownX);
        Queue(PELMORA_UI_TYPE, "txtY", kKnownY);
        Queue(PELMORA_UI_TYPE, "txtAng", kRotation);
        Queue(PELMORA_UI_CLICK, "cmdOK");
        input_.Set(kPointIndicated, kOriginX, kOriginY);
        if (std::string p = Invoke(abi_.gcinEnd, input_.refs, input_.kCount); !p.empty()) return p;
        int32_t pending = -1;
        abi_.uiPending(&pending);
        char failure[256] = "";
        std::size_t length = 0;
        abi_.uiFailure(failure, sizeof failure, &length);
        if (pending != 0 || length != 0)
            return "the dialogs did not take their answers: " + std::string(failure);
        steps_ = 0;
        return {};
    }

    // One measuring step: a point picked.
    bool Step() {
        input_.Set(kPointIndicated, PickX(steps_), PickY(steps_));
        ++steps_;
        return Invoke(abi_.gcinEnd, input_.refs, input_.kCount).empty();
    }

    // Escape: the command ends and releases its store.
    bool End() {
        input_.Set(0, 0, 0, kEscapeKey);
        return Invoke(abi_.gcinEnd, input_.refs, input_.kCount).empty();
    }

    Host host;

  private:
    void Queue(int32_t kind, const char* control, const char* text = nullptr) {
        PelmoraUiAction a{};
        a.kind = kind;
        a.control = control;
        a.text = text;
        abi_.uiQueue(&a);
    }

    std::string Invoke(int32_t dispid, PelmoraArg* args, int32_t count) {
        PelmoraErrorInfo error{};
        if (abi_.invoke(control_, dispid, PELMORA_DISPATCH_METHOD, args, count, &error) !=
            PELMORA_OK)
            return error.description[0] ? error.description : "entry call failed";
        return {};
    }

    const Abi& abi_;
    PelmoraControl* control_ = nullptr;
    PelmoraString* str_ = nullptr;
    InputEndArgs input_;
    int64_t steps_ = 0;
};

// The three dialogs closing with OK, as the forms leave CommandState then.
class AcceptingDialogs final : public pelmora::DialogPort {
  public:
    explicit AcceptingDialogs(int16_t method) : method_(method) {}
    void RunStartDialog() override {
        pelmora::CommandState& s = pelmora::GetCommandState();
        s.referenceMethod = method_;
        s.namingMode = 0;
        s.namePrefix = kNamePrefix;
        s.points.clear();
        s.pointCount = 0;
        s.startDialogAccepted = pelmora::kFlagTrue;
    }
    void RunReferenceDialog() override {
        pelmora::CommandState& s = pelmora::GetCommandState();
        s.knownName1 = kKnownName;
        s.knownX1 = std::stod(kKnownX);
        s.knownY1 = std::stod(kKnownY);
        if (method_ == kTwoKnownPoints) {
            s.knownName2 = kKnownName2;
            s.knownX2 = kKnownX2;
            s.knownY2 = kKnownY2;
        } else {
            s.rotationAngle = pelmora::Func_1::DmsToDeg(std::stod(kRotation));
        }
        s.referenceDialogAccepted = pelmora::kFlagTrue;
    }
    void RunResultsTable() override {
        pelmora::GetCommandState().continueMeasuring = pelmora::kFlagTrue;
    }

  private:
    int16_t method_;
};

// PelmoraString as the bridge of the core hands it out (the ABI's own string calls are not
// part of the core).
int CoreAssign(PelmoraString* s, const char* utf8, size_t length) {
    pelmora::StringOf(s)->assign(utf8, length);
    return PELMORA_OK;
}
const char* CoreGet(const PelmoraString* s, size_t* length) {
    const std::string* text = pelmora::StringOf(s);
    if (length) *length = text->size();
    return text->c_str();
}

// Through the core: the control in C++, behind the same C bridge to the same sink.
class CoreRun {
  public:
    explicit CoreRun(int16_t method = kRotationAndOrigin)
        : accepting_(method), dialogs_(accepting_), firstStep_(method == kTwoKnownPoints ? 2 : 1) {
        pelmora::SetCommandHooks(pelmora::UserCommand::Hooks());
        host.assign = &CoreAssign;
        host.get = &CoreGet;
        bridge_.sink = &AnsweringSink;
        bridge_.context = &host;
        control_.SetEventSink(&bridge_);
    }
    ~CoreRun() {
        control_.ZelUrgentExit();
        control_.SetEventSink(nullptr);
        pelmora::SetCommandHooks(pelmora::NoCommandHooks());
    }
    CoreRun(const CoreRun&) = delete;
    CoreRun& operator=(const CoreRun&) = delete;

    // As AbiRun::Start; with two known points both are picked, then the reference dialog.
    std::string Start() {
        control_.ZelInitCommand();
        Input(kPointIndicated, kOriginX, kOriginY);
        if (firstStep_ == 2) Input(kPointIndicated, kKnown2DrawX, kKnown2DrawY);
        const pelmora::CommandState& s = pelmora::GetCommandState();
        if (s.host != &control_ || s.pickStep != firstStep_)
            return "the run did not fix its reference";
        steps_ = 0;
        return {};
    }

    // `points` points stored as the measuring steps store them, and the state machine
    // waiting for the next one.
    void Store(int64_t points) {
        pelmora::CommandState& s = pelmora::GetCommandState();
        s.points.resize(static_cast<std::size_t>(points));
        for (int64_t i = 0; i < points; ++i) {
            pelmora::MeasuredPoint& p = s.points[static_cast<std::size_t>(i)];
            p.name = kNamePrefix + std::to_string(i + 1);
            p.drawX = PickX(i);
            p.drawY = PickY(i);
        }
        s.pointCount = static_cast<int32_t>(points);
        s.pickStep = firstStep_;
    }

    // The pickStep of the first measurement point.
    int16_t FirstStep() const { return firstStep_; }

    bool Step() {
        ++steps_;
        try {
            Input(kPointIndicated, PickX(steps_), PickY(steps_));
            return true;
        } catch (...) {
            return false;
        }
    }

    Host host;

  private:
    void Input(int32_t sw, double x, double y) {
        int32_t m[4] = {}, nFlags = 0, nFlagsUp = 0, key = 0, s = sw;
        double c[8] = {x, y};
        control_.ZelGCINEnd(m[0], m[1], m[2], m[3], c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                            s, nFlags, nFlagsUp, key, str_);
    }

    AcceptingDialogs accepting_;
    pelmora::ScopedDialogPort dialogs_;
    pelmora::HostSink bridge_;
    pelmora::ZelOptCmd120 control_;
    std::string str_;
    int16_t firstStep_;
    int64_t steps_ = 0;
};

// Times one step per iteration with `stored` to twice as many points in the store; `refill`
// brings the store back to `stored` points, outside the measured time.
template <typename Run, typename Refill>
void TimeSteps(benchmark::State& state, Run& run, int64_t stored, int64_t window, Refill refill) {
    int64_t points = stored;
    int64_t events = 0;
    for (auto _ : state) {
        if (points == stored + window) {
            if (std::string p = refill(); !p.empty()) {
                state.SkipWithError(p.c_str());
                return;
            }
            points = stored;
        }
        const int64_t before = run.host.events;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = run.Step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        events += run.host.events - before;
        ++points;
        if (!ok) {
            state.SkipWithError("a measuring step failed");
            return;
        }
    }
    const auto ev = static_cast<double>(events);
    state.counters["events_per_second"] = benchmark::Counter(ev, benchmark::Counter::kIsRate);
    state.counters["per_event"] =
        benchmark::Counter(ev, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["events_per_point"] = benchmark::Counter(ev, benchmark::Counter::kAvgIterations);
    state.counters["per_case"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The most points one run holds: pickStep (16-bit) starts at 1 after the origin.
constexpr int64_t kMaxPointsPerRun = 32766;

// Starts a run and measures `points` points in it.
std::string Fill(AbiRun& run, int64_t points) {
    if (std::string p = run.Start(); !p.empty()) return p;
    for (int64_t i = 0; i < points; ++i)
        if (!run.Step()) return "a measuring step failed";
    return {};
}

void MeasuringStepAbi(benchmark::State& state) {
    const Abi& abi = Library();
    if (!abi.problem.empty()) {
        state.SkipWithError(abi.problem.c_str());
        return;
    }
    const int64_t stored = state.range(0);
    const int64_t window = std::min(stored, kMaxPointsPerRun - stored);
    AbiRun run(abi);
    if (std::string p = Fill(run, stored); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    TimeSteps(state, run, stored, window, [&]() -> std::string {
        if (!run.End()) return "Escape failed";
        return Fill(run, stored);
    });
}

void MeasuringStepCoreWith(benchmark::State& state, int16_t method) {
    const int64_t stored = state.range(0);
    // Within the 16-bit pickStep; the store itself is set back to `stored` points.
    const int64_t window = std::min<int64_t>(stored, 10000);
    CoreRun run(method);
    if (std::string p = run.Start(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    run.Store(stored);
    TimeSteps(state, run, stored, window, [&]() -> std::string {
        pelmora::CommandState& s = pelmora::GetCommandState();
        s.points.resize(static_cast<std::size_t>(stored));
        s.pointCount = static_cast<int32_t>(stored);
        s.pickStep = run.FirstStep();
        return {};
    });
}

void MeasuringStepCore(benchmark::State& state) {
    MeasuringStepCoreWith(state, kRotationAndOrigin);
}

void MeasuringStepCore2(benchmark::State& state) {
    MeasuringStepCoreWith(state, kTwoKnownPoints);
}

// The runs measure: every step labels its point with the next automatic name and raises as
// many events as the one before it.
template <typename Run>
std::string CheckSteps(Run& run) {
    std::vector<std::string> labels;
    run.host.labels = &labels;
    int64_t perStep = -1;
    constexpr int kSteps = 5;
    for (int i = 0; i < kSteps; ++i) {
        const int64_t before = run.host.events;
        if (!run.Step()) return "a measuring step failed";
        const int64_t n = run.host.events - before;
        if (perStep >= 0 && n != perStep) return "steps raise different numbers of events";
        perStep = n;
    }
    run.host.labels = nullptr;
    if (labels.size() != kSteps) return std::to_string(labels.size()) + " labels for 5 points";
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] != kNamePrefix + std::to_string(i + 1))
            return "label " + std::to_string(i + 1) + " is \"" + labels[i] + "\"";
    return {};
}

const int abi_check = AddCheck("MeasuringStep/abi", []() -> std::string {
    const Abi& abi = Library();
    if (!abi.problem.empty()) return abi.problem;
    AbiRun run(abi);
    if (std::string p = run.Start(); !p.empty()) return p;
    if (std::string p = CheckSteps(run); !p.empty()) return p;
    return run.End() ? std::string() : "Escape failed";
});

const int core_check = AddCheck("MeasuringStep/core", []() -> std::string {
    CoreRun run;
    if (std::string p = run.Start(); !p.empty()) return p;
    return CheckSteps(run);
});

const int core2_check = AddCheck("MeasuringStep/core2", []() -> std::string {
    CoreRun run(kTwoKnownPoints);
    if (std::string p = run.Start(); !p.empty()) return p;
    // The rotation follows from the two known points: neither zero nor left unset.
    if (pelmora::GetCommandState().rotationAngle == 0.0) return "no rotation derived";
    return CheckSteps(run);
});

// ---- One event through the raise path ---------------------------------------------------

class SilentSink final : public pelmora::EventSink {
  public:
    void OnEvent(int32_t, std::span<const pelmora::ArgRef>) override {}
};

void SilentHostSink(void*, int32_t, PelmoraArg*, int32_t) {}
void SilentInPlaceSink(void*, int32_t, const PelmoraArg*, int32_t) {}

// The limit: the event as a virtual call with its typed by-reference arguments.
template <typename... T>
class TypedSink {
  public:
    virtual ~TypedSink() = default;
    virtual void OnEvent(T&... args) = 0;
};

template <typename... T>
class SilentTypedSink final : public TypedSink<T...> {
  public:
    // Kept out of line and out of the optimiser's view, as a handler elsewhere would be.
    [[gnu::noipa]] void OnEvent(T&...) override {}
};

// An event of the catalogue and the C++ types of its parameters. The number is a constant
// of the call, as in every wrapper.
template <int32_t Number, typename... T>
struct EventCase {
    const char* name;
};

template <int32_t Number, typename... T>
std::string SignatureProblem(const EventCase<Number, T...>& e) {
    const pelmora::MemberInfo* info = pelmora::FindEvent(Number);
    if (info == nullptr) return std::string(e.name) + " is not in the catalogue";
    std::tuple<T...> vars{};
    const std::vector<pelmora::ArgRef> refs = std::apply(
        [](auto&... a) { return std::vector<pelmora::ArgRef>{pelmora::ArgRef(a)...}; }, vars);
    bool same = info->params.size() == refs.size();
    for (std::size_t i = 0; same && i < refs.size(); ++i)
        same = info->params[i].type == refs[i].type && !info->params[i].byValue;
    return same ? std::string() : std::string(e.name) + " has another signature";
}

template <int32_t Number, typename... T>
void RaiseInto(benchmark::State& state, const EventCase<Number, T...>& e,
               pelmora::EventSink& sink) {
    if (std::string p = SignatureProblem(e); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    pelmora::ZelOptCmd120 control;
    control.SetEventSink(&sink);
    std::tuple<T...> vars{};
    for (auto _ : state)
        std::apply(
            [&](auto&... a) {
                control.Raise(static_cast<pelmora::Event>(Number), {pelmora::ArgRef(a)...});
            },
            vars);
    control.SetEventSink(nullptr);
    state.counters["per_case"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <int32_t Number, typename... T>
void RaiseControlSink(benchmark::State& state, EventCase<Number, T...> e) {
    SilentSink sink;
    RaiseInto(state, e, sink);
}

template <int32_t Number, typename... T>
void RaiseHostSink(benchmark::State& state, EventCase<Number, T...> e) {
    pelmora::HostSink sink;
    sink.sink = &SilentHostSink;
    RaiseInto(state, e, sink);
}

template <int32_t Number, typename... T>
void RaiseHostSinkInPlace(benchmark::State& state, EventCase<Number, T...> e) {
    pelmora::HostSink sink;
    sink.inPlace = &SilentInPlaceSink;
    RaiseInto(state, e, sink);
}

template <int32_t Number, typename... T>
void RaiseLimit(benchmark::State& state, EventCase<Number, T...>) {
    SilentTypedSink<T...> silent;
    TypedSink<T...>* sink = &silent;
    benchmark::DoNotOptimize(sink);  // the call stays virtual
    std::tuple<T...> vars{};
    for (auto _ : state)
        std::apply([&](auto&... a) { sink->OnEvent(a...); }, vars);
    state.counters["per_case"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <int32_t Number, typename... T>
void RegisterRaise(EventCase<Number, T...> e) {
    const std::string base = std::string("Raise/") + e.name;
    benchmark::RegisterBenchmark((base + "/control_sink").c_str(), RaiseControlSink<Number, T...>,
                                 e);
    benchmark::RegisterBenchmark((base + "/host_sink").c_str(), RaiseHostSink<Number, T...>, e);
    benchmark::RegisterBenchmark((base + "/host_sink_in_place").c_str(),
                                 RaiseHostSinkInPlace<Number, T...>, e);
    benchmark::RegisterBenchmark((base + "/limit").c_str(), RaiseLimit<Number, T...>, e);
}

const int registered = [] {
    benchmark::RegisterBenchmark("MeasuringStep/abi", MeasuringStepAbi)
        ->Arg(10)
        ->Arg(1000)
        ->Arg(10000)
        ->UseManualTime();
    benchmark::RegisterBenchmark("MeasuringStep/core", MeasuringStepCore)
        ->Arg(10)
        ->Arg(1000)
        ->Arg(100000)
        ->UseManualTime();
    benchmark::RegisterBenchmark("MeasuringStep/core2", MeasuringStepCore2)
        ->Arg(10)
        ->Arg(1000)
        ->Arg(100000)
        ->UseManualTime();
    // Eight arguments: seven doubles and a 32-bit integer.
    RegisterRaise(EventCase<110, double, double, double, double, double, double, double, int32_t>{
        "ZelSetArc"});
    // Nine arguments of two types, raised at every pointing request.
    RegisterRaise(
        EventCase<263, double, double, double, double, double, double, int16_t, int16_t, int16_t>{
            "ZelPreGCINStart"});
    return 0;
}();

}  // namespace
}  // namespace zelgeo_bench
