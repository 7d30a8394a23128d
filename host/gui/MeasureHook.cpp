#include "MeasureHook.h"

#include "drawing/DrawingScale.h"

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zelsim::gui {
namespace {

// Seconds since the process started, from the kernel's start time of the process (in clock
// ticks since boot) and the boot-time clock.
double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name in parentheses; the start time is the 22nd field.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

long long PeakResident() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
    return -1;
}

template <typename F>
double Seconds(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool MeasureHookRequested() {
    return !qEnvironmentVariableIsEmpty("ZELSIM_GUI_MEASURE");
}

int RunMeasureHook(MainWindow& window) {
    DrawingView& view = window.view();
    QApplication::processEvents();
    // The drawing painted: the view renders it now, as its next paint event would.
    view.repaint();
    const double firstPaint = SinceProcessStart();
    // Snapped as the view snaps a pick at that place, with the radius and the mode it uses,
    // at places over the middle of the drawing: the first at its centre, then each later one
    // at a place of its own. How many found a point is printed too.
    const Drawing& drawing = window.session().drawing();
    const Box box = Extents(drawing).value_or(Box{});
    const auto place = [&](double fx, double fy) {
        return Point2{box.minX + box.width() * fx, box.minY + box.height() * fy};
    };
    int found = 0;
    const auto snap = [&](Point2 at) {
        found += drawing.Snap(at.x, at.y, DrawingView::kSnapPixels / view.scale(), view.snapMode())
                     .has_value();
    };
    const double firstSnap = Seconds([&] { snap(place(0.5, 0.5)); });
    std::vector<double> later;
    for (int i = 0; i < 20; ++i)
        later.push_back(Seconds([&] { snap(place(0.2 + 0.15 * (i % 5), 0.2 + 0.2 * (i / 5))); }));
    const QPointF centre = view.ToScreen(place(0.5, 0.5));
    std::nth_element(later.begin(), later.begin() + 9, later.end());
    view.ZoomBy(1.25, centre);
    const double zoomRepaint = Seconds([&] { view.repaint(); });
    std::printf(
        "first_paint_s %.6f\nfirst_snap_s %.9f\nlater_snap_s %.9f\nzoom_repaint_s "
        "%.6f\npeak_resident_bytes %lld\nsnaps_found %d\n",
        firstPaint, firstSnap, later[9], zoomRepaint, PeakResident(), found);
    std::fflush(stdout);
    return 0;
}

}  // namespace zelsim::gui
