// zelora-sim as a user starts it, each measurement a process of its own:
//  - HostProcess/run_read/1000000: `zelora-sim run` reading a generated drawing of 10^6 short
//    lines with a script that only cancels the start dialog, wall time of the process.
//  - HostGui/<what>/1000000: `zelora-sim gui` opening the same drawing under the virtual
//    display (xvfb-run), measured by the window's own hook (ZELSIM_GUI_MEASURE): the time
//    from the process's start to the first paint of the drawing (first_paint), the first
//    snap after the load (first_snap), the median of later snaps at other places
//    (later_snap), the repaint after a zoom (zoom_repaint), and the most memory resident
//    (peak_resident, in units of 1e-9 as memory; HostProcess/unit is one byte).
//  - HostProcess/session_resident/30000: the most memory resident of `zelora-sim run` on a
//    session of 3*10^4 snapped points (as HostSession/wall) above that of the same session of
//    10 points, per point added (in units of 1e-9; bytes).
// Every row of a repetition comes from the repetition's own processes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "session_inputs.h"

namespace zelgeo_bench {
namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "zelsim-process-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = Folder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// n short lines (about 1 m) over a square site whose side grows with the count.
const fs::path& LargeDrawing() {
    static const fs::path path = [] {
        constexpr int n = 1000000;
        std::mt19937 rng(18);
        const double side = 1000.0 * std::sqrt(static_cast<double>(n));
        std::uniform_real_distribution<double> at(0, side), step(-1000, 1000);
        std::string t = "0\nSECTION\n2\nENTITIES\n";
        char line[200];
        for (int i = 0; i < n; ++i) {
            const double x = at(rng), y = at(rng);
            std::snprintf(line, sizeof line,
                          "0\nLINE\n8\nL%d\n10\n%.3f\n20\n%.3f\n11\n%.3f\n21\n%.3f\n", i % 8, x, y,
                          x + step(rng), y + step(rng));
            t += line;
        }
        return Write("large.dxf", t + "0\nENDSEC\n0\nEOF\n");
    }();
    return path;
}

struct Outcome {
    double seconds = 0;
    long long maxResident = 0;  // bytes
    std::string output;
    int status = -1;
};

// Runs the program with these arguments and extra environment, its stdout captured.
Outcome Launch(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Outcome o;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        o.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.maxResident = static_cast<long long>(usage.ru_maxrss) * 1024;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

std::vector<std::string> Run(const fs::path& script, const fs::path& drawing) {
    return {ZELSIM_PROGRAM,
            "run",
            script.string(),
            "--drawing",
            drawing.string(),
            "--out",
            (Folder() / "out").string(),
            "--force",
            "--quiet"};
}

// The window's measures, one process per repetition.
std::map<std::string, double> GuiMeasures(std::size_t repetition) {
    static std::vector<std::map<std::string, double>> launched;
    while (launched.size() <= repetition) {
        const Outcome o = Launch({"xvfb-run", "-a", ZELSIM_PROGRAM, "gui", LargeDrawing().string()},
                                 {"ZELSIM_GUI_MEASURE=1"});
        std::map<std::string, double> m;
        std::istringstream lines(o.output);
        for (std::string name; lines >> name;)
            lines >> m[name];
        if (o.status != 0 || m.size() < 5) m.clear();
        launched.push_back(m);
    }
    return launched[repetition];
}

void RunRead(benchmark::State& state) {
    const fs::path script = Write("cancel.zsim", "click Cancel\n");
    for (auto _ : state) {
        const Outcome o = Launch(Run(script, LargeDrawing()), {});
        if (o.status != 0) state.SkipWithError("zelora-sim run failed");
        state.SetIterationTime(o.seconds);
    }
}
BENCHMARK(RunRead)->Name("HostProcess/run_read/1000000")->Iterations(1)->UseManualTime();

void Gui(benchmark::State& state, const char* measure) {
    static std::map<std::string, std::size_t> calls;
    const std::size_t repetition = calls[measure]++;
    for (auto _ : state) {
        const auto m = GuiMeasures(repetition);
        const auto it = m.find(measure);
        if (it == m.end()) {
            state.SkipWithError("the window's measuring hook answered nothing");
            return;
        }
        const bool memory = std::string(measure) == "peak_resident_bytes";
        state.SetIterationTime(memory ? 1 : it->second);
        if (memory) state.counters["per_case"] = it->second * 1e-9;
    }
}

// The window's measures, each a row of its own: its name and the hook's key.
const int gui_rows = [] {
    static constexpr std::pair<const char*, const char*> kMeasures[] = {
        {"first_paint", "first_paint_s"},
        {"first_snap", "first_snap_s"},
        {"later_snap", "later_snap_s"},
        {"zoom_repaint", "zoom_repaint_s"},
        {"peak_resident", "peak_resident_bytes"}};
    for (const auto& [name, key] : kMeasures)
        benchmark::RegisterBenchmark(("HostGui/" + std::string(name) + "/1000000").c_str(), Gui,
                                     key)
            ->Iterations(1)
            ->UseManualTime();
    return 0;
}();

void SessionResident(benchmark::State& state) {
    const int64_t points = state.range(0);
    const fs::path small = Write("small.zsim", SnappedScript(10));
    const fs::path large = Write("large.zsim", SnappedScript(points));
    const fs::path drawing = Write("grid.dxf", SnappedDrawing(points));
    double perPoint = 0;
    for (auto _ : state) {
        const Outcome a = Launch(Run(small, drawing), {});
        const Outcome b = Launch(Run(large, drawing), {});
        if (a.status != 0 || b.status != 0) state.SkipWithError("zelora-sim run failed");
        perPoint =
            static_cast<double>(b.maxResident - a.maxResident) / static_cast<double>(points - 10);
    }
    state.counters["bytes_per_point"] = perPoint;
    state.counters["per_case"] = perPoint * 1e-9;
}
BENCHMARK(SessionResident)->Name("HostProcess/session_resident")->Arg(30000)->Iterations(1);

void Unit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    state.counters["per_case"] = 1e-9;
}
BENCHMARK(Unit)->Name("HostProcess/unit");

}  // namespace
}  // namespace zelgeo_bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(zelgeo_bench::Folder());
    return 0;
}
