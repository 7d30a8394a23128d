// Snapping and drawing in zelora-sim at 10^3 to 10^6 entities, each against its limit in
// the same run: a snap query (the nearest point of the mode within the radius, through the
// drawing store's spatial index) against a scan of every entity's pieces for the same answer
// (SnapScan); the first snap after a drawing was loaded and indexed (SnapFirst, caches cold
// as after a load) against the later ones; a full repaint of the drawing window's view with
// the whole drawing fitted against a plain loop drawing the same lines with one QPainter
// call (PlainRepaint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "DrawingView.h"
#include "drawing/Drawing.h"
#include "drawing/SnapIndex.h"

namespace {

using zelsim::Drawing;
using zelsim::Entity;
using zelsim::EntityKind;
using zelsim::Point2;

// Short lines (about 1 m) spread over a square site whose side grows with the count, so
// that the density of entities stays that of a real drawing.
const Drawing& Lines(int count) {
    static std::vector<std::pair<int, std::unique_ptr<Drawing>>> made;
    for (auto& [n, d] : made)
        if (n == count) return *d;
    auto d = std::make_unique<Drawing>();
    std::mt19937 rng(18);
    const double side = 1000.0 * std::sqrt(static_cast<double>(count));
    std::uniform_real_distribution<double> at(0, side), step(-1000, 1000);
    for (int i = 0; i < count; ++i) {
        Entity e;
        e.kind = EntityKind::Line;
        const Point2 a{at(rng), at(rng)};
        e.points = {a, {a.x + step(rng), a.y + step(rng)}};
        d->AddUnderlay(std::move(e));
    }
    d->IndexForSnapping();  // as a drawing is loaded
    made.emplace_back(count, std::move(d));
    return *made.back().second;
}

// The same lines in a store of their own, freshly indexed.
std::unique_ptr<Drawing> Fresh(const Drawing& from) {
    auto d = std::make_unique<Drawing>();
    d->Reserve(from.entities().size());
    for (const Entity& e : from.entities())
        d->AddUnderlay(e);
    d->IndexForSnapping();
    return d;
}

std::vector<Point2> Queries(int count) {
    const double side = 1000.0 * std::sqrt(static_cast<double>(count));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0, side);
    std::vector<Point2> queries(4096);
    for (Point2& q : queries)
        q = {at(rng), at(rng)};
    return queries;
}

// 8 pixels at a zoom where the view spans about 50 m.
constexpr double kRadius = 400;

template <bool Indexed>
void Snapping(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto mode = static_cast<zelsim::SnapMode>(state.range(1));
    const Drawing& d = Lines(count);
    const std::vector<Point2> queries = Queries(count);
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const Point2& q = queries[i++ % queries.size()];
        auto p = Indexed ? d.Snap(q.x, q.y, kRadius, mode)
                         : zelsim::ScanSnap(d.entities(), q.x, q.y, kRadius, mode);
        found += p.has_value();
        benchmark::DoNotOptimize(p);
    }
    // The share of queries that found a point: the radius is a real one, not empty space.
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}

void SnapArgs(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        b->Args({n, static_cast<int>(zelsim::SnapMode::Endpoint)});
    for (const zelsim::SnapModeInfo& m : zelsim::kSnapModes)
        if (m.mode != zelsim::SnapMode::Endpoint) b->Args({1000000, static_cast<int>(m.mode)});
    b->ArgNames({"", "mode"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(Snapping<true>)->Name("SnapQuery")->Apply(SnapArgs);
BENCHMARK(Snapping<false>)->Name("SnapScan")->Apply(SnapArgs);

// The first snap once a drawing has been loaded and indexed: its caches are those a load
// leaves, the index never asked before.
void SnapFirst(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Point2> queries = Queries(count);
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Drawing> d = Fresh(Lines(count));
        const Point2& q = queries[i++ % queries.size()];
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto p = d->Snap(q.x, q.y, kRadius);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        // The store goes outside the timing.
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(SnapFirst)->Arg(100000)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

// A later snap timed as the first one is, one query a measurement, each at a place of its
// own (never one asked before, so that it finds what it reads no warmer than a new place
// would be).
void SnapLater(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Drawing& d = Lines(count);
    const double side = 1000.0 * std::sqrt(static_cast<double>(count));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(0, side);
    for (auto _ : state) {
        const Point2 q{at(rng), at(rng)};
        const auto start = std::chrono::steady_clock::now();
        auto p = d.Snap(q.x, q.y, kRadius);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(SnapLater)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole drawing fitted into a 1000 x 700 view.
void Show(zelsim::gui::DrawingView& view, const Drawing& d) {
    view.resize(1000, 700);
    view.SetDrawing(&d);
    view.Fit();
}

// The whole drawing fitted into a 1000 x 700 view, rendered as a paint event renders it.
void FullRepaint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Drawing& d = Lines(count);
    zelsim::gui::DrawingView view;
    Show(view, d);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        view.RenderDrawing(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FullRepaint)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// The limit of a repaint: the same lines of the same drawing, already in a list as the
// view keeps them, moved into the view and drawn with one QPainter call without smoothing.
void PlainRepaint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Drawing& d = Lines(count);
    zelsim::gui::DrawingView view;
    Show(view, d);
    std::vector<std::array<float, 4>> list;
    for (const Entity& e : d.entities())
        list.push_back({static_cast<float>(e.points[0].x), static_cast<float>(e.points[0].y),
                        static_cast<float>(e.points[1].x), static_cast<float>(e.points[1].y)});
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<QLineF> lines(list.size());
    for (auto _ : state) {
        image.fill(Qt::white);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& [x0, y0, x1, y1] = list[i];
            lines[i] = QLineF(view.ToScreen({x0, y0}), view.ToScreen({x1, y1}));
        }
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(144, 144, 144), 0));
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PlainRepaint)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// The first repaint after a drawing is opened also builds the view's list of its lines.
void RepaintAfterOpening(benchmark::State& state) {
    const Drawing& d = Lines(static_cast<int>(state.range(0)));
    zelsim::gui::DrawingView view;
    view.resize(1000, 700);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.SetDrawing(&d);
        view.Fit();
        image.fill(Qt::white);
        view.RenderDrawing(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RepaintAfterOpening)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
