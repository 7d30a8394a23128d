// Reading a drawing as zelora-sim does (each group checked and taken into the drawing store
// in one pass) against dxflib reading the same file alone into a creation adapter that keeps
// nothing, on generated drawings of 10^3 to 10^6 entities. per_case is the time per entity
// (per vertex for the polyline), so growth with the size shows as a rising per_case.
//
// HostReading/process/<reader>/lines/<n>: the same in a fresh process from start to exit
// (read_drawing, dxflib_parse), wall time.
// HostReading/<reader>/lines/<n>: n LINE entities on eight layers.
// HostReading/<reader>/layers/<n>: n LINE entities, each on a layer of its own.
// HostReading/<reader>/vertices/<n>: one light-weight polyline of n vertices.
// HostReading/resident/lines/<n>: what the store holds per LINE entity once read, in bytes
// (resident memory, and heap in use as heap_per_entity; the most resident while reading,
// the file's text included, as peak_per_entity), reported as per_case in units of 1e-9 so
// that run.sh prints bytes; HostReading/unit is 1 in the same unit, the denominator of the
// byte goals in goals.txt.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench_checks.h"
#include "drawing/Drawing.h"
#include "dxf/DxfReader.h"
#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace {

namespace fs = std::filesystem;

enum class Shape { Lines, Layers, Vertices };

const char* Name(Shape s) {
    switch (s) {
        case Shape::Lines:
            return "lines";
        case Shape::Layers:
            return "layers";
        case Shape::Vertices:
            return "vertices";
    }
    return "?";
}

// Coordinates with the digits a surveyed drawing has.
std::string Coordinate(long i, int axis) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f",
                  1000.0 + static_cast<double>(i % 9973) * 1.25 + axis * 0.125 +
                      static_cast<double>(i) * 1e-4);
    return text;
}

std::string DrawingText(Shape shape, long n) {
    std::string t = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
    t += "0\nSECTION\n2\nENTITIES\n";
    if (shape == Shape::Vertices) {
        t += "0\nLWPOLYLINE\n8\nPARCEL\n90\n" + std::to_string(n) + "\n70\n0\n";
        for (long i = 0; i < n; ++i)
            t += "10\n" + Coordinate(i, 0) + "\n20\n" + Coordinate(i, 1) + "\n";
    } else {
        for (long i = 0; i < n; ++i) {
            const std::string layer =
                shape == Shape::Layers ? "L" + std::to_string(i) : "L" + std::to_string(i % 8);
            t += "0\nLINE\n8\n" + layer + "\n62\n" + std::to_string(1 + i % 7) + "\n10\n" +
                 Coordinate(i, 0) + "\n20\n" + Coordinate(i, 1) + "\n30\n0.0\n11\n" +
                 Coordinate(i + 1, 0) + "\n21\n" + Coordinate(i + 1, 1) + "\n31\n0.0\n";
        }
    }
    t += "0\nENDSEC\n0\nEOF\n";
    return t;
}

// The generated drawings as files, made once each and removed at exit.
const std::string& DrawingFile(Shape shape, long n) {
    struct Files {
        std::map<std::pair<int, long>, std::string> paths;
        ~Files() {
            for (const auto& [key, path] : paths)
                fs::remove(path);
        }
    };
    static Files files;
    std::string& path = files.paths[{static_cast<int>(shape), n}];
    if (path.empty()) {
        path = (fs::temp_directory_path() / ("host-reading-" + std::to_string(getpid()) + "-" +
                                             Name(shape) + "-" + std::to_string(n) + ".dxf"))
                   .string();
        std::ofstream(path, std::ios::binary) << DrawingText(shape, n);
    }
    return path;
}

// dxflib alone: its own file reading into an adapter that keeps nothing but a count.
struct CountingAdapter final : DL_CreationAdapter {
    long entities = 0;
    void addLine(const DL_LineData&) override { ++entities; }
    void addPolyline(const DL_PolylineData&) override { ++entities; }
};

long ReadWithDxflib(const std::string& path) {
    CountingAdapter adapter;
    DL_Dxf dxf;
    if (!dxf.in(path, &adapter)) return -1;
    return adapter.entities;
}

long ReadWithHost(const std::string& path) {
    zelsim::Drawing drawing;
    zelsim::ReadDxfFile(path, drawing);
    return static_cast<long>(drawing.entities().size());
}

long Items(Shape shape, long n) {
    return shape == Shape::Vertices ? 1 : n;
}

void Read(benchmark::State& state, Shape shape, bool host) {
    const long n = state.range(0);
    const std::string& path = DrawingFile(shape, n);
    for (auto _ : state) {
        const long read = host ? ReadWithHost(path) : ReadWithDxflib(path);
        if (read != Items(shape, n)) {
            state.SkipWithError("the drawing was not read whole");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["per_case"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The most resident since the last ResetPeak, in bytes (0 where the system cannot tell).
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
long PeakBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) * 1024;
    return 0;
}

// Heap in use, the blocks the allocator maps on their own included.
double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

void Resident(benchmark::State& state) {
    const long n = state.range(0);
    const std::string& path = DrawingFile(Shape::Lines, n);
    double resident = 0, heap = 0, peak = 0;
    for (auto _ : state) {
        malloc_trim(0);
        ResetPeak();
        const long residentBefore = ResidentBytes();
        const auto heapBefore = HeapBytes();
        {
            zelsim::Drawing drawing;
            zelsim::ReadDxfFile(path, drawing);
            peak = static_cast<double>(PeakBytes() - residentBefore) / static_cast<double>(n);
            malloc_trim(0);
            resident =
                static_cast<double>(ResidentBytes() - residentBefore) / static_cast<double>(n);
            heap = static_cast<double>(HeapBytes() - heapBefore) / static_cast<double>(n);
        }
    }
    state.counters["per_case"] = resident * 1e-9;
    state.counters["heap_per_entity"] = heap;
    state.counters["resident_per_entity"] = resident;
    state.counters["peak_per_entity"] = peak;
}

extern "C" char** environ;

// A fresh process of program on the drawing: its wall time in seconds, negative when it
// failed.
double Fresh(const char* program, const std::string& path, long entities) {
    const std::string count = std::to_string(entities);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(path.c_str()),
                    const_cast<char*>(count.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return took.count();
}

void Process(benchmark::State& state, bool host) {
    const long n = state.range(0);
    const std::string& path = DrawingFile(Shape::Lines, n);
    for (auto _ : state) {
        const double seconds = Fresh(host ? ZELSIM_READ_DRAWING : ZELSIM_DXFLIB_PARSE, path, n);
        if (seconds < 0) {
            state.SkipWithError("the drawing was not read whole");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["per_case"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void Unit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::ClobberMemory();
    state.counters["per_case"] = 1e-9;
}

const int kRegistered = [] {
    for (const Shape shape : {Shape::Lines, Shape::Layers, Shape::Vertices}) {
        for (const bool host : {true, false}) {
            const std::string name =
                std::string("HostReading/") + (host ? "zelsim/" : "dxflib/") + Name(shape);
            auto* b = benchmark::RegisterBenchmark(
                name.c_str(), [shape, host](benchmark::State& s) { Read(s, shape, host); });
            b->Unit(benchmark::kMillisecond);
            for (long n = 1000; n <= (shape == Shape::Layers ? 100000 : 1000000); n *= 10)
                b->Arg(n);
        }
    }
    for (const bool host : {true, false}) {
        const std::string name =
            std::string("HostReading/process/") + (host ? "zelsim" : "dxflib") + "/lines";
        benchmark::RegisterBenchmark(name.c_str(),
                                     [host](benchmark::State& s) { Process(s, host); })
            ->Arg(100000)
            ->Arg(1000000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("HostReading/resident/lines", Resident)
        ->Arg(100000)
        ->Arg(1000000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HostReading/unit", Unit);
    return 0;
}();

// Both readers find every entity of every generated drawing.
const int kChecked = zelgeo_bench::AddCheck("host reading", [] {
    for (const Shape shape : {Shape::Lines, Shape::Layers, Shape::Vertices}) {
        const std::string& path = DrawingFile(shape, 1000);
        long host = 0;
        try {
            host = ReadWithHost(path);
        } catch (const std::exception& e) {
            return std::string(Name(shape)) + ": " + e.what();
        }
        const long alone = ReadWithDxflib(path);
        if (host != Items(shape, 1000) || alone != host)
            return std::string(Name(shape)) + ": zelsim read " + std::to_string(host) +
                   " entities, dxflib " + std::to_string(alone);
    }
    return std::string();
});

}  // namespace
