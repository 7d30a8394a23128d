// What a whole zelora-sim session costs per measured point, beside the core's own measuring
// step (MeasuringStep/core, in the same program):
//  - HostSession/time/<points>: a session script made for that many points run as
//    `zelora-sim run` runs it, without the process start: libpelmora.so loaded, the site
//    drawing read, the start and reference dialogs answered, the points picked, Escape, the
//    drawing's SVG and DXF written into a new output folder (the last run's is removed
//    outside the measured time). per_case is the CPU time of one session over its points.
//  - HostSession/memory/<points>: the most heap the session held at once above what was in
//    use before it, over its points (bytes_per_point; per_case in units of 1e-9 so that
//    run.sh prints bytes). HostSession/unit is one byte in that unit.
//  - HostSession/table/time/<points>, HostSession/table/memory/<points>: the same session
//    with the results table opened, printed and closed before Escape.
//  - HostSession/wall/<points>: a session end to end in wall time, as a user waits for it:
//    the script's text parsed, every measurement pick snapped (to the nearest point on a line
//    and to a crossing of two, in turn, on the site with a grid of lines over the picks), the
//    session run and its outputs written, synced and committed; per_case over its points.
//    (Its resident memory per point is measured in processes of its own: host_process_bench.)
// The heap is counted by this program's operator new and delete, which the loaded library
// also calls.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "bench_checks.h"
#include "session/DemoData.h"
#include "session/Script.h"
#include "session/Session.h"
#include "session_inputs.h"

namespace {

// The heap in use and the most of it since the last Reset, while counting.
struct HeapCount {
    bool counting = false;
    long long live = 0;
    long long peak = 0;
    void Reset() { peak = live; }
};
HeapCount heap;

void* Allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    if (heap.counting) {
        heap.live += static_cast<long long>(malloc_usable_size(p));
        if (heap.live > heap.peak) heap.peak = heap.live;
    }
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    if (heap.counting) heap.live -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

namespace zelgeo_bench {
namespace {

namespace fs = std::filesystem;

// Writes nothing, as a terminal nobody reads: the tables are still formatted and printed.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A session of its own output folder, run as zelora-sim runs one.
class SessionRun {
  public:
    SessionRun(int64_t points, bool table) : SessionRun({}) {
        script_ = SessionScript(points, table);
        steps_ = zelsim::ParseScript(script_, "bench.zsim");
    }
    explicit SessionRun(std::vector<zelsim::ScriptStep> steps,
                        std::string drawing = std::string(zelsim::DemoDrawing()))
        : steps_(std::move(steps)) {
        std::string pattern = (fs::temp_directory_path() / "zelsim-session-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw zelsim::HostError("cannot make a folder");
        folder_ = pattern;
        options_.libraryPath = PELMORA_LIBRARY;
        options_.drawingText = std::move(drawing);
        options_.drawingName = "site";
        options_.outDir = (folder_ / "out").string();
        options_.replace = true;
    }
    ~SessionRun() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    SessionRun(const SessionRun&) = delete;
    SessionRun& operator=(const SessionRun&) = delete;

    // The drawing the last run wrote.
    std::string WrittenDxf() const {
        std::ifstream f(folder_ / "out" / "site.dxf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    void Run(std::ostream& out) { Run(steps_, out); }
    void Run(const std::vector<zelsim::ScriptStep>& steps, std::ostream& out) {
        const fs::path here = fs::current_path();
        zelsim::RunSession(options_, steps, out);
        fs::current_path(here);
    }

    // The outputs removed, so that the next run writes into a new folder as a session
    // does: replacing the last run's files would add their removal, which is no part of a
    // session but of running it again.
    void Clear() { fs::remove_all(folder_ / "out"); }

  private:
    std::string script_;  // what steps_ were parsed from
    std::vector<zelsim::ScriptStep> steps_;
    zelsim::SessionOptions options_;
    fs::path folder_;
};

// per_case: the time of one session over its points.
void PerPoint(benchmark::State& state, int64_t points) {
    state.counters["per_case"] = benchmark::Counter(
        static_cast<double>(points),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SessionTime(benchmark::State& state, bool table) {
    const int64_t points = state.range(0);
    NullBuffer nothing;
    std::ostream out(&nothing);
    try {
        SessionRun run(points, table);
        for (auto _ : state) {
            run.Run(out);
            state.PauseTiming();
            run.Clear();
            state.ResumeTiming();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    PerPoint(state, points);
}

void SessionMemory(benchmark::State& state, bool table) {
    const int64_t points = state.range(0);
    NullBuffer nothing;
    std::ostream out(&nothing);
    double perPoint = 0;
    try {
        SessionRun run(points, table);
        for (auto _ : state) {
            heap.counting = true;
            const long long before = heap.live;
            heap.Reset();
            run.Run(out);
            heap.counting = false;
            perPoint = static_cast<double>(heap.peak - before) / static_cast<double>(points);
            state.PauseTiming();
            run.Clear();
            state.ResumeTiming();
        }
    } catch (const std::exception& e) {
        heap.counting = false;
        state.SkipWithError(e.what());
        return;
    }
    state.counters["bytes_per_point"] = perPoint;
    state.counters["per_case"] = perPoint * 1e-9;
}

void SessionWall(benchmark::State& state) {
    const int64_t points = state.range(0);
    const std::string script = SnappedScript(points);
    NullBuffer nothing;
    std::ostream out(&nothing);
    try {
        SessionRun run({}, SnappedDrawing(points));
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            run.Run(zelsim::ParseScript(script, "bench.zsim"), out);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            run.Clear();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    PerPoint(state, points);
}

void Unit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    state.counters["per_case"] = 1e-9;
}

// A session measures every point it is given: the drawing written labels P1 .. Pn and no
// further point, and the table, when opened, lists the same; the loaded library allocates
// through this program's counted heap.
const int session_check = AddCheck("HostSession", []() -> std::string {
    constexpr int64_t kPoints = 7;
    for (const bool table : {false, true}) {
        std::ostringstream out;
        std::string dxf;
        heap.counting = true;
        const long long before = heap.live;
        heap.Reset();
        try {
            SessionRun run(kPoints, table);
            run.Run(out);
            dxf = run.WrittenDxf();
        } catch (const std::exception& e) {
            heap.counting = false;
            return e.what();
        }
        heap.counting = false;
        const std::string printed = out.str();
        const auto in = [](const std::string& text, const std::string& word) {
            return text.find(word) != std::string::npos;
        };
        for (int64_t n = 1; n <= kPoints + 1; ++n) {
            const std::string name = "P" + std::to_string(n);
            if (in(dxf, "\n" + name + "\r\n") != (n <= kPoints))
                return "the drawing written " + std::string(n <= kPoints ? "lacks " : "has ") +
                       name;
            if (in(printed, " " + name + " ") != (table && n <= kPoints))
                return "the table printed " + std::string(table ? "lacks " : "has ") + name;
        }
        if (heap.peak - before < 4096) return "the session's heap is not counted";
    }
    return {};
});

const int registered = [] {
    for (const bool table : {false, true}) {
        const std::string base = table ? "HostSession/table/" : "HostSession/";
        for (const int64_t points : {10, 100, 1000, 10000, 30000}) {
            benchmark::RegisterBenchmark((base + "time").c_str(), SessionTime, table)
                ->Arg(points)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((base + "memory").c_str(), SessionMemory, table)
                ->Arg(points)
                ->Iterations(1);
        }
    }
    for (const int64_t points : {10, 1000, 30000}) {
        benchmark::RegisterBenchmark("HostSession/wall", SessionWall)
            ->Arg(points)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("HostSession/unit", Unit);
    return 0;
}();

}  // namespace
}  // namespace zelgeo_bench
